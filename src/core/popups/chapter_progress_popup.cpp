/*
 * Fills the chapter popup in two stages. Init writes the number, name and progress at once, then
 * starts a routine that waits, plays the timeline and reveals the rewards. Without a chapter no
 * routine runs and the "to be continued" part is shown instead. The query methods read the nodes'
 * own active switches, so during the delay they report no rewards.
 */
#include "core/popups/chapter_progress_popup.hpp"

#include <fmt/format.h>

#include "core/app_info.hpp"
#include "core/hud/reward_progress.hpp"
#include "core/hud/reward_widget.hpp"
#include "core/util/util.hpp"
#include "engine/anim/timeline_player.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::ui {

void ChapterProgressPopup::load(const eng::Props& props) {
    PopupClosing::load(props);
    startEffectsDelay = props.get<float>("startEffectsDelay", startEffectsDelay);
    chapterProgress = &eng::bindChild<eng::Slider>(node(), "Container/Bar");
    chapterNumberLabel = &eng::bindChild<eng::Label>(node(), "Container/Number");
    chapterNameLabel = &eng::bindChild<eng::Label>(node(), "Container/Name");
    rewardsCaption = &eng::bindNode(node(), "Container/RewardsCaption");
    // Widgets are kept in child order, which decides the place of each reward; children without a
    // widget are passed over.
    for (const auto& child : eng::bindNode(node(), "Container/Rewards").children())
        if (auto* w = child->component<RewardWidget>()) chapterRewards.emplace_back(w);
    if (chapterRewards.empty()) props.fail("Container/Rewards", "holds no reward widget");
    energyRewardGO = &eng::bindNode(node(), "Container/EnergyReward");
    energyRewardLabel = &eng::bindChild<eng::Label>(node(), "Container/EnergyReward/Label");
    giftWidgetGO = &eng::bindNode(node(), "Container/Gift");
    toBeContinuedGO = &eng::bindNode(node(), "Container/ToBeContinued");
    // The timeline may be absent, so each use tests the handle.
    timeline = node().component<eng::TimelinePlayer>();
    hideRewards();
}

// Called from load and again from Init, so a popup filled a second time shows nothing left over
// from the first.
void ChapterProgressPopup::hideRewards() {
    for (auto& w : chapterRewards)
        if (auto* widget = w.get()) widget->node().setActive(false);
    for (auto* n : {rewardsCaption.get(), energyRewardGO.get(), giftWidgetGO.get(), toBeContinuedGO.get()})
        if (n) n->setActive(false);
}

void ChapterProgressPopup::Init(const db::propSO::Chapter* chapter) {
    // With no open chapter, the number and name come from the last completed one. If there is none
    // either, the number is blank and the name reads as to be continued.
    const auto* named = chapter ? chapter : AppInfo::GetLastCompleteChapter();
    chapterNumberLabel->setText(
        named ? fmt::format(fmt::runtime(util::localizeOrSrc("label_Chapter")), named->chapterNumber()) : "");
    chapterNameLabel->setText(named ? util::localizeOrSrc(named->name + "_name")
                                    : util::localizeOrSrc("label_ToBeContinued"));
    // The value comes from AppInfo's current chapter, not from the argument, which just decides
    // between that value and zero.
    chapterProgress->setValue(chapter ? AppInfo::GetCurrentChapterProgress(false) : 0.f, false);
    hideRewards();
    // A routine from an earlier Init may still be in its delay; left running, it would switch on
    // the previous chapter's rewards after they were hidden.
    stopRoutines();
    if (auto* t = timeline.get()) t->stop();
    if (chapter)
        startRoutine(startEffects(chapter));
    else if (auto* more = toBeContinuedGO.get())
        more->setActive(true);  // no chapter is open: nothing to earn yet, the story goes on later
}

// The chapter is read after the delay, so the pointer must stay valid until the routine ends, not
// just during Init.
eng::Task<> ChapterProgressPopup::startEffects(const db::propSO::Chapter* chapter) {
    co_await eng::delay(startEffectsDelay);
    if (auto* t = timeline.get()) t->play();
    const auto& rewards = chapter->RewardsTextID;
    bool any = false;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        // An empty entry leaves its place unused: with "a", "", "b" the widgets 0 and 2 are shown
        // and 1 stays hidden.
        if (rewards[i].empty()) continue;
        auto* widget = i < chapterRewards.size() ? chapterRewards[i].get() : nullptr;
        // Covers both a reward beyond the last place and a widget that has since been destroyed.
        // The rewards after it are dropped, but the energy part and caption still follow.
        if (!widget) {
            eng::logError("ChapterProgressPopup: {} has more rewards than the popup has places", chapter->name);
            break;
        }
        widget->Init(rewards[i], std::nullopt);
        widget->node().setActive(true);
        any = true;
    }
    // The gift stands in when no reward widget was shown.
    if (auto* gift = giftWidgetGO.get()) gift->setActive(!any);
    // Zero means no energy reward, a positive number is put into the text, and a negative one
    // selects the "full" text: 20 shows 20, -1 shows no number.
    if (chapter->EnergyReward != 0) {
        if (auto* l = energyRewardLabel.get())
            l->setText(chapter->EnergyReward > 0 ? fmt::format(fmt::runtime(util::localizeOrSrc("label_ChapterEnergy")),
                                                               chapter->EnergyReward)
                                                 : util::localizeOrSrc("label_ChapterEnergyFull"));
        if (auto* n = energyRewardGO.get()) n->setActive(true);
    }
    if (auto* caption = rewardsCaption.get()) caption->setActive(true);
}

void ChapterProgressPopup::OnHideAnimationStarted() {
    PopupClosing::OnHideAnimationStarted();
    if (auto* t = timeline.get()) t->stop();
    if (auto* sparkles = node().componentInChildren<LevelXpEffect>(true)) sparkles->HideLevelXpEffect();
}

bool ChapterProgressPopup::showsToBeContinued() const {
    const auto* more = toBeContinuedGO.get();
    return more && more->activeSelf();
}

// Counts the widgets switched on, not the chapter's entries, so empty entries and rewards without
// a place are left out.
int ChapterProgressPopup::shownRewards() const {
    int n = 0;
    for (const auto& w : chapterRewards)
        if (auto* widget = w.get(); widget && widget->node().activeSelf()) ++n;
    return n;
}

bool ChapterProgressPopup::showsEnergyReward() const {
    auto* n = energyRewardGO.get();
    return n && n->activeSelf();
}

}  // namespace quorbel::qarn::ui
