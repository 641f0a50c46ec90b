/*
 * Presents a finished chapter and plays its rewards out on closing. load gathers the reward places
 * and hides them, and Open fills the texts, waits for the opening effects, then reveals rewards
 * and energy. OnClose starts FlyRewardsAndHide, which animates only the places that are visible
 * and hides the screen after the longest flight. The order of chapterRewards ties these steps
 * together, since a reward's index picks its place.
 */
#include "meta/chapters/chapter_finished_popup.hpp"

#include <fmt/format.h>

#include "core/app_info.hpp"
#include "core/sound_system.hpp"
#include "core/util/util.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/label.hpp"
#include "meta/chapters/chapter_reward_widget.hpp"

namespace quorbel::qarn::mg {

void ChapterFinishedPopup::load(const eng::Props& props) {
    ChapterScreen::load(props);
    auto& rewards = eng::bindNode(node(), "Container/Rewards");
    for (const auto& child : rewards.children())
        if (auto* w = child->component<ChapterRewardWidget>()) {
            // Places are kept in child order, so moving a child in the template changes which
            // reward it shows.
            chapterRewards.emplace_back(w);
            child->setActive(false);
        }
    energyRewardGO = &eng::bindNode(node(), "Container/EnergyReward");
    energyRewardLabel = &eng::bindChild<eng::Label>(node(), "Container/EnergyReward/Label");
    giftWidgetGO = &eng::bindNode(node(), "Container/Gift");
    toBeContinuedGO = &eng::bindNode(node(), "Container/ToBeContinued");
    // Hidden until Open knows whether the chapter paid energy and whether it is the last.
    energyRewardGO->setActive(false);
    toBeContinuedGO->setActive(false);
}

eng::Task<> ChapterFinishedPopup::Open() {
    if (auto* sound = AppInfo::soundSystem()) sound->SetAudioMixerSnapshot("chapterScreen", 0.5f);
    // chapter_ must be set before Open runs, as it is read without a check.
    const auto rewards = chapter_->RewardsTextID;
    SoundSystem::PlaySound("common_ChapterComplete_Sound");
    if (auto* l = chapterNumberLabel.get())
        l->setText(fmt::format(fmt::runtime(util::localizeOrSrc("label_ChapterComplete")), chapter_->chapterNumber()));
    if (auto* l = chapterNameLabel.get()) l->setText(util::localizeOrSrc(chapter_->name + "_name"));
    if (auto* n = toBeContinuedGO.get()) n->setActive(isLast_);
    // The texts above are visible during the effects; the rewards and energy appear only after
    // this wait.
    co_await PlayEffectsAfterDelay();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        // An empty entry still uses up its place: with the second of three rewards empty, places 0
        // and 2 are shown and 1 stays hidden.
        if (rewards[i].empty()) continue;
        auto* widget = i < chapterRewards.size() ? chapterRewards[i].get() : nullptr;
        if (!widget) {
            eng::logError("ChapterFinishedPopup: {} has more rewards than the screen has places", chapter_->name);
            // Ends only the reward loop; the gift and the energy below are still set.
            break;
        }
        widget->Init(rewards[i], std::nullopt);
        widget->node().setActive(true);
    }
    if (auto* gift = giftWidgetGO.get()) gift->setActive(rewards.empty());
    // Zero leaves the energy block hidden, a positive value is shown as an amount, and a negative
    // one selects the "full" text without a number.
    if (chapter_->EnergyReward != 0) {
        if (auto* l = energyRewardLabel.get())
            l->setText(
                chapter_->EnergyReward > 0
                    ? fmt::format(fmt::runtime(util::localizeOrSrc("label_ChapterEnergy")), chapter_->EnergyReward)
                    : util::localizeOrSrc("label_ChapterEnergyFull"));
        if (auto* n = energyRewardGO.get()) n->setActive(true);
    }
}

void ChapterFinishedPopup::OnClose() {
    SoundSystem::PlaySound("common_Click_Sound");
    if (isLast_)
        if (auto* sound = AppInfo::soundSystem()) sound->SetAudioMixerSnapshot("general", 1.0f);
    startRoutine(FlyRewardsAndHide());
}

eng::Task<> ChapterFinishedPopup::FlyRewardsAndHide() {
    float longest = 0;
    for (auto& handle : chapterRewards)
        if (auto* w = handle.get(); w && w->node().activeInHierarchy()) {
            w->AnimateRewardCollect();
            // The flights run side by side, so the wait is the longest and not the sum: 0.6 and
            // 0.9 seconds give 0.9. With no visible reward it stays 0 and the screen hides at
            // once.
            longest = std::max(longest, w->flightAnimationDuration);
        }
    // The pictures fly from this screen, so it stays until they have landed.
    if (longest > 0) co_await eng::delay(longest);
    Hide();
}

}  // namespace quorbel::qarn::mg
