/*
 * Turns the lock and unlock signals into a flag and the active state of one blocker node, and
 * tells the tutorial after each change.
 */
#include "core/popups/locked_touches_view.hpp"

#include "core/popups/locked_touches_signals.hpp"
#include "core/popups/popup_signals.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/world.hpp"

namespace quorbel::qarn::ui {

void LockedTouchesView::load(const eng::Props& props) {
    blockerPath_ = props.get<std::string>("disabledTouchesObject", blockerPath_);
    _disabledTouchesObject = &eng::bindNode(node(), blockerPath_);
}

// Hides the blocker even if the template left it active; this also sends the finished signal once
// at creation.
void LockedTouchesView::onCreate() { unlock(); }

bool LockedTouchesView::SceneIsLocked() {
    // Only the first view found is asked.
    std::vector<LockedTouchesView*> views;
    eng::world().root().componentsInChildren(views, true);
    return !views.empty() && views.front()->IsLocked();
}

void LockedTouchesView::onEnable() {
    listen<signals::LockedTouchesSignal>([this] { lock(); });
    listen<signals::UnlockedTouchesSignal>([this] { unlock(); });
}

// The flag changes before the dispatch, so a listener already reads the new state. A repeated lock
// sends the started signal again.
void LockedTouchesView::lock() {
    isLocked_ = true;
    if (auto* n = _disabledTouchesObject.get()) n->setActive(true);
    signals::StartedMetaActionTutorialSignal::dispatch();
}

void LockedTouchesView::unlock() {
    isLocked_ = false;
    if (auto* n = _disabledTouchesObject.get()) n->setActive(false);
    signals::FinishedMetaActionTutorialSignal::dispatch();
}

}  // namespace quorbel::qarn::ui
