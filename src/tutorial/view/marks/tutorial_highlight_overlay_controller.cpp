/*
 * Dims the screen for tutorial steps that ask for it. A step's activation starts a coroutine that
 * waits for meta actions and then sets one of two pending flags. evaluate() turns those flags and
 * the screen now showing into the overlay's active state, and the screen-switch signals run it
 * again. A step's end or the tutorial's deactivation clears both flags and hides the node.
 */
#include "tutorial/view/marks/tutorial_highlight_overlay_controller.hpp"

#include <algorithm>

#include "board/rules/merge_signals.hpp"
#include "core/game_mode_selector.hpp"
#include "core/tutorial_step_config.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "meta/meta_signals.hpp"
#include "tutorial/tutorial_signals.hpp"
#include "tutorial/tutorial_system.hpp"
#include "tutorial/view/marks/tutorial_info_widget.hpp"
#include "tutorial/view/tutorial_view_access.hpp"

namespace quorbel::qarn::tutorial {

void TutorialHighlightOverlayController::load(const eng::Props& props) {
    overlayPath_ = props.get("overlay", overlayPath_);
    fingersPath_ = props.get("fingers", fingersPath_);
}

void TutorialHighlightOverlayController::onCreate() {
    overlayImageGO = node().find(overlayPath_);
    // The pointers of the map's objects have a layer of their own: the board's finger layer is
    // switched off while the map shows.
    if (auto* fingers = node().find(fingersPath_)) setTutorialFingerLayer(fingers);
    // The overlay starts hidden, whatever state its template gives it.
    hide();
    using namespace signals;
    // The coroutine gets a handle instead of this, because the component may be gone by the time
    // its wait ends.
    conns_.push_back(StepActivatedTutorialSignal::connect([this](const TutorialStepConfig* config) {
        eng::spawn(placeOverlay(eng::Handle<TutorialHighlightOverlayController>(this), config));
    }));
    conns_.push_back(StepDeactivatedTutorialSignal::connect([this](const TutorialStepConfig*) {
        // The flags are cleared along with hiding; if one stayed set, the next screen switch would
        // bring the dimming back through evaluate().
        showIsPendingOnMerge = showIsPendingOnMeta = false;
        hide();
    }));
    conns_.push_back(DeactivateTutorialSignal::connect([this] {
        showIsPendingOnMerge = showIsPendingOnMeta = false;
        hide();
    }));
    conns_.push_back(MergeIsActiveSignal::connect([this] { evaluate(); }));
    conns_.push_back(MetaIsActiveSignal::connect([this] { evaluate(); }));
    // The steps' messages are made from their templates under the parent of their step.
    if (auto* system = anyTutorial())
        system->setInfoWidgetFactory([](const std::string& templateName, eng::Node& parent) -> InfoMessage* {
            // A step without a template name gets no message.
            if (templateName.empty()) return nullptr;
            auto& widget = eng::templates().instantiate(templateName, parent);
            widget.setPosition({0, 0});
            return widget.component<TutorialInfoWidget>();
        });
}

void TutorialHighlightOverlayController::onDestroy() { conns_.clear(); }

// Static, so that the component is reached through the handle alone, which is tested after the
// wait. The running steps are also read after it: if none of them asks for the overlay by then,
// the flags stay as they are.
eng::Task<> TutorialHighlightOverlayController::placeOverlay(eng::Handle<TutorialHighlightOverlayController> self,
                                                             const TutorialStepConfig* config) {
    while (metaActionsBusy()) co_await eng::nextFrame();
    if (!self || !config) co_return;
    const auto active = activeStepConfigs();
    if (!std::any_of(active.begin(), active.end(),
                     [](const TutorialStepConfig* c) { return c && c->highlightWithOverlay; }))
        co_return;
    // Both flags are written so that one replaces the other. A map step gives merge false and meta
    // true, so evaluate() shows the overlay with the map and hides it with the board.
    self->showIsPendingOnMerge = !config->isMeta();
    self->showIsPendingOnMeta = config->isMeta();
    self->evaluate();
}

// The flags are read but not used up, so leaving the step's screen hides the overlay and coming
// back shows it again.
void TutorialHighlightOverlayController::evaluate() {
    auto* overlay = overlayImageGO.get();
    if (!overlay) return;
    const bool show = (GameModeSelector::IsShowMeta() && showIsPendingOnMeta) ||
                      (GameModeSelector::IsShowMerge() && showIsPendingOnMerge);
    overlay->setActive(show);
}

void TutorialHighlightOverlayController::hide() {
    if (auto* overlay = overlayImageGO.get()) overlay->setActive(false);
}

// Also false when the overlay node was not found or no longer exists.
bool TutorialHighlightOverlayController::overlayShown() const {
    const auto* overlay = overlayImageGO.get();
    return overlay && overlay->activeSelf();
}

}  // namespace quorbel::qarn::tutorial
