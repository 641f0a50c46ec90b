/*
 * Shows the chapter start and finish screens on request of the meta action queue. ChapterScreens
 * listens for the two chapter actions, finds the popup, shows it and passes Init the chapter
 * together with the action's lease. Init fills the labels and switches the sound. The button only
 * hides the popup; onDisable restores the sound and finishes the lease, so every way of closing
 * ends the action.
 */
#include "meta/chapters/chapter_popup.hpp"

#include <fmt/format.h>

#include "core/app_info.hpp"
#include "core/sound_system.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "meta/chapters_system.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"

namespace quorbel::qarn::mg {

void ChapterPopup::load(const eng::Props&) {
    heading_ = &eng::bindChild<eng::Label>(node(), "Container/Heading");
    title_ = &eng::bindChild<eng::Label>(node(), "Container/Title");
    reward_ = &eng::bindChild<eng::Label>(node(), "Container/Reward");
    ok_ = &eng::bindChild<eng::Button>(node(), "Container/OkButton");
}

void ChapterPopup::onEnable() {
    // The label and button pointers are used unchecked, so load must have run before the popup is
    // enabled or filled.
    click_ = ok_->onClick.connect([this] {
        SoundSystem::PlaySound("common_Click_Sound");
        if (auto* popup = node().component<eng::Popup>()) eng::popups().hide(*popup, false);
    });
}

void ChapterPopup::onDisable() {
    click_ = {};
    // Whatever closed the screen, the sound goes back to the game's; a following screen dims it again.
    if (auto* sound = AppInfo::soundSystem()) sound->SetAudioMixerSnapshot("general", 1.0f);
    // Comes after the sound is restored: if finishing the action opens another chapter screen
    // straight away, that screen's own sound setting is then the last one made.
    lease_.finish();
}

void ChapterPopup::Init(const db::propSO::Chapter& chapter, bool finished, bool isLast, MetaActionLease lease) {
    // Held as a member so the action stays open until onDisable; the chapter itself is only read
    // during this call.
    lease_ = std::move(lease);
    auto& loc = eng::localisation();
    const auto number = chapter.chapterNumber();
    heading_->setText(
        fmt::format(fmt::runtime(loc.text(finished ? "label_ChapterComplete" : "label_Chapter")), number));
    title_->setText(loc.text(chapter.name + "_name"));
    std::string reward;
    // The order of cases matters: a last chapter that pays 20 energy shows "to be continued", not
    // the amount. A started chapter, or a finished one with zero energy that is not the last, gets
    // an empty text.
    if (finished && isLast)
        reward = loc.text("label_ToBeContinued");
    else if (finished && chapter.EnergyReward > 0)
        reward = fmt::format(fmt::runtime(loc.text("label_ChapterEnergy")), chapter.EnergyReward);
    else if (finished && chapter.EnergyReward < 0)
        reward = loc.text("label_ChapterEnergyFull");
    // Set even when empty, which wipes the text of an earlier showing.
    reward_->setText(reward);
    if (auto* sound = AppInfo::soundSystem()) sound->SetAudioMixerSnapshot("chapterScreen", 0.5f);
    SoundSystem::PlaySound(finished ? "common_ChapterComplete_Sound" : "common_ChapterStart_Sound");
}

ChapterScreens::ChapterScreens(const ChaptersSystem& chapters) {
    // The system is captured by reference, so it must outlive this subscription.
    start_ = signals::MetaActionStart::connect([&chapters](const MetaActionType& type, const std::any& data) {
        const bool finished = type == MetaActionType::SHOW_CHAPTER_FINISHED_SCREEN;
        if (!finished && type != MetaActionType::SHOW_CHAPTER_STARTED_SCREEN) return;
        // The pointer form of any_cast gives null on a type mismatch instead of throwing. The data
        // must hold exactly a pointer to a const Chapter, and that pointer may itself be null,
        // hence the two checks.
        const auto* chapter = std::any_cast<const db::propSO::Chapter*>(&data);
        if (!chapter || !*chapter || !eng::popups().has("ChapterPopup")) return;
        auto* popup = eng::popups().get("ChapterPopup");
        auto* view = popup ? popup->node().component<ChapterPopup>() : nullptr;
        if (!view) return;
        eng::popups().show(*popup, false);
        // The lease is taken only here, once the chapter and the view are known to exist, so the
        // early returns above never take it.
        view->Init(**chapter, finished, chapters.IsLast(**chapter), MetaActionsSystem::TakeCurrentAction(type));
    });
}

}  // namespace quorbel::qarn::mg
