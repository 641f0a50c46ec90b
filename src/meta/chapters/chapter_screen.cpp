/*
 * Runs the common life of a chapter screen. Loading binds the children, Init stores the chapter
 * and the lease, enabling raises the blackout and connects the button, and starting runs the
 * derived class's Open. Init has to come before onStart, which skips Open while no chapter is set.
 */
#include "meta/chapters/chapter_screen.hpp"

#include "engine/anim/timeline_player.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "meta/chapters/chapter_screen_canvas_controller.hpp"

namespace quorbel::qarn::mg {

void ChapterScreen::load(const eng::Props& props) {
    PopupClosing::load(props);
    // The member's own value is the fallback, so without the property the delay stays at 1 second.
    startEffectsDelay = props.get("startEffectsDelay", startEffectsDelay);
    chapterNumberLabel = &eng::bindChild<eng::Label>(node(), "Container/Number");
    chapterNameLabel = &eng::bindChild<eng::Label>(node(), "Container/Name");
    closeButton = &eng::bindChild<eng::Button>(node(), "Container/OkButton");
    timeline = node().component<eng::TimelinePlayer>();
}

void ChapterScreen::Init(const db::propSO::Chapter& chapter, MetaActionLease lease) {
    chapter_ = &chapter;
    lease_ = std::move(lease);
}

void ChapterScreen::onEnable() {
    PopupClosing::onEnable();
    canvasController_ = node().componentInParent<ChapterScreenCanvasController>();
    if (auto* c = canvasController_.get()) c->SetBlackoutImage(true);
    if (auto* b = closeButton.get())
        click_ = b->onClick.connect([this] {
            if (closed_) return;
            // Set before OnClose runs, so another click during the hide does nothing.
            closed_ = true;
            if (auto* button = closeButton.get()) button->interactable = false;
            OnClose();
        });
}

void ChapterScreen::onStart() {
    if (chapter_) startRoutine(Open());
}

void ChapterScreen::onDisable() {
    PopupClosing::onDisable();
    click_ = {};
    if (auto* c = canvasController_.get()) c->SetBlackoutImage(false);
    lease_.finish();
}

eng::Task<> ChapterScreen::PlayEffectsAfterDelay() {
    co_await eng::delay(startEffectsDelay);
    // The timeline is fetched after the wait, so one destroyed meanwhile is skipped.
    if (auto* t = timeline.get()) t->play();
}

void ChapterScreen::Hide() {
    if (auto* t = timeline.get()) t->stop();
    if (auto* b = closeButton.get()) b->interactable = false;
    if (auto* popup = node().component<eng::Popup>()) eng::popups().hide(*popup, false);
}

}  // namespace quorbel::qarn::mg
