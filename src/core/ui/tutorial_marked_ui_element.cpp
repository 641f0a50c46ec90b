/*
 * Ties an interface element or map object to the tutorial by its text id. It registers with the
 * tutorial gates, and both signals and direct calls end in SetIsInteractable and
 * SetHighlightEnabled. Turning the light on starts the enableHighlight coroutine, which waits,
 * lifts the element through a canvas sorting override and creates the pointer. highlightRequest_
 * numbers these requests, so a later request or a cancel makes an older coroutine stop at its next
 * check. Disabling the component undoes the lift and the pointer, and delayedEnabling restores
 * them from the gates' current state.
 */
#include "core/ui/tutorial_marked_ui_element.hpp"

#include <algorithm>

#include "core/app_info.hpp"
#include "core/inject_service.hpp"
#include "core/popups/tutorial_popup_close_blocker.hpp"
#include "core/signals/tutorial_signals.hpp"
#include "core/tutorial_gates.hpp"
#include "core/tutorial_step_config.hpp"
#include "core/ui/toolkit.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace quorbel::qarn::tutorial {

namespace {

/// The tutorial's answers whether it runs or not; null when it is not made.
TutorialGates* anyTutorial() { return AppInfo::conf() ? app::InjectService::Get<TutorialGates>() : nullptr; }

/// The tutorial while it runs; null while it is disabled, finished or not made.
TutorialGates* liveTutorial() {
    auto* gates = anyTutorial();
    return gates && !gates->TutorialIsDisabled() ? gates : nullptr;
}

/// The configs of the running steps (none while the tutorial is off).
std::vector<TutorialStepConfig*> activeStepConfigs() {
    auto* gates = liveTutorial();
    return gates ? gates->GetActiveTutorialStepConfigs() : std::vector<TutorialStepConfig*>{};
}

std::vector<std::string> activeStepIds() {
    std::vector<std::string> ids;
    for (const auto* config : activeStepConfigs()) ids.push_back(config->textID);
    return ids;
}

bool metaActionsBusy() {
    auto* gates = anyTutorial();
    return gates && gates->metaActionsBusy();
}

}  // namespace

void TutorialMarkedUIElement::load(const eng::Props& props) {
    // Each setting passes its present value as the fallback, so a key that is not authored leaves
    // the default in place.
    elementTextId = props.get("id", elementTextId);
    isTaskPopupCompleteButton = props.get("isTaskPopupCompleteButton", isTaskPopupCompleteButton);
    pointerAnimationDelay = props.get("pointerAnimationDelay", pointerAnimationDelay);
    highlightCanvasOverrideSortingOrder = props.get("sortingOrder", highlightCanvasOverrideSortingOrder);
    isShopOffer = props.get("isShopOffer", isShopOffer);
    pointerAnimationTemplate = props.get("pointerTemplate", pointerAnimationTemplate);
    pivotPath_ = props.get("pointerPivot", pivotPath_);
    liftPath_ = props.get("lift", liftPath_);
    widgetPositionPath_ = props.get("shopOfferWidgetPosition", widgetPositionPath_);
    reportClicks_ = props.get("reportClicks", reportClicks_);
}

void TutorialMarkedUIElement::onCreate() {
    if (elementTextId.empty()) elementTextId = node().name();
    button = node().component<eng::Button>();
    // Without an authored path the pointer hangs on this node. An authored path that is not found
    // leaves the handle null, and an interface element then gets no pointer.
    tutorialPointerPivotTransform = pivotPath_.empty() ? &node() : node().find(pivotPath_);
    gameObjectToOverlayHighlight = liftPath_.empty() ? nullptr : node().find(liftPath_);
    shopOfferStepWidgetPosition = widgetPositionPath_.empty() ? nullptr : node().find(widgetPositionPath_);
    // Walks up from the parent and stops at the nearest ancestor that carries a close blocker.
    for (eng::Node* n = node().parent(); n && !tutorialPopupCloseBlocker; n = n->parent())
        tutorialPopupCloseBlocker = n->component<TutorialPopupCloseBlocker>();
    // Neither a RectTransform here nor a Canvas on the way up means the object lives in the map's
    // world. Such objects are not lifted, and their pointer sits on the finger layer.
    worldObject_ = !node().component<eng::RectTransform>() && !node().componentInParent<eng::Canvas>();
    register_();
}

void TutorialMarkedUIElement::register_() {
    if (auto* system = liveTutorial()) system->AddMarkedUIElementToList(*this, lifetime());
}

void TutorialMarkedUIElement::onEnable() {
    // Registers again because the tutorial may not have been running when the element was created.
    register_();
    listen<signals::SetHighlightMarkedUIElement>(&TutorialMarkedUIElement::onHighlightRequest);
    listen<signals::SetBlockMarkedUIElement>(&TutorialMarkedUIElement::onBlockRequest);
    // These connections last until onDestroy, so a step end also reaches an element that is
    // disabled at the time. Without the flag, each re-enabling would add another pair of handlers.
    if (!enabledOnce_) {
        enabledOnce_ = true;
        untilDestroyed_.push_back(signals::TutorialStepDeactivatedTutorialSignal::connect(
            [this](const TutorialStepConfig* config) { onStepEnded(config); }));
        // Switching the tutorial off leaves nothing blocked or lit.
        untilDestroyed_.push_back(signals::DeactivateTutorialSignal::connect([this] {
            SetIsInteractable(true);
            SetHighlightEnabled(false);
        }));
    }
    // The click connection, in contrast, is dropped in onDisable and made anew here.
    if (auto* b = button.get(); b && reportClicks_) click_ = b->onClick.connect([this] { OnButtonClickHandler(); });
    if (node().activeInHierarchy()) startRoutine(delayedEnabling());
}

void TutorialMarkedUIElement::onDisable() {
    click_.reset();
    highlightIsActive = false;
    RemoveAddedHighlightComponents();
    destroyPointer();
}

void TutorialMarkedUIElement::onLateUpdate(float) {
    if (worldObject_ && animationGO) followWorldObject();
}

// Takes the node's place on screen through the camera that draws it, then converts that point into
// the space of the pointer's parent layer. Without a layer or a camera the pointer stays where it
// was.
void TutorialMarkedUIElement::followWorldObject() {
    auto* pointer = animationGO.get();
    auto* layer = pointer ? pointer->parent() : nullptr;
    auto* camera = eng::Camera::drawing(node());
    if (!layer || !camera) return;
    ui::placeAt(*pointer, layer->worldToLocalPoint(camera->worldToScreen(node().worldPosition())));
}

void TutorialMarkedUIElement::onDestroy() {
    destroyPointer();
    untilDestroyed_.clear();
    // Uses anyTutorial because the element must also leave the list when the tutorial has been
    // disabled or finished since it registered.
    if (auto* system = anyTutorial()) system->RemoveMarkedUIElement(*this);
}

// Brings a freshly enabled element in line with the running steps. The tutorial can end during the
// awaited frame, so it is looked up again afterwards.
eng::Task<> TutorialMarkedUIElement::delayedEnabling() {
    if (activeStepConfigs().empty()) co_return;
    interactionIsBlocked = false;
    co_await eng::nextFrame();
    auto* system = liveTutorial();
    if (!system) co_return;
    register_();
    SetIsInteractable(!system->GetIsMarkedElementInteractionBlocked(elementTextId));
    SetHighlightEnabled(system->GetIsMarkedElementHighlightEnabled(elementTextId));
    // The meta action callbacks are connected once per element, since they too last until
    // onDestroy.
    if (!metaListening_) {
        metaListening_ = true;
        for (auto& connection : system->followMetaActions([this] { Hide(); }, [this] { Show(); }))
            untilDestroyed_.push_back(std::move(connection));
    }
    // Picks up a light that was asked for while the element was inactive. If the call above
    // already started one that is still waiting, the newer request number makes that one stop.
    if (highlightIsPending && !highlightIsActive) SetHighlightEnabled(true);
}

// With the tutorial off just the id changes; the block and light of the new id are then read on a
// later enabling.
void TutorialMarkedUIElement::SetTextID(const std::string& textID) {
    elementTextId = textID;
    auto* system = liveTutorial();
    if (!system) return;
    register_();
    SetIsInteractable(!system->GetIsMarkedElementInteractionBlocked(textID));
    SetHighlightEnabled(system->GetIsMarkedElementHighlightEnabled(textID));
}

void TutorialMarkedUIElement::OnButtonClickHandler() { signals::InteractWithUITutorialSignal::dispatch(elementTextId); }

void TutorialMarkedUIElement::onHighlightRequest(bool enable, const std::string& id) {
    if (id == elementTextId) SetHighlightEnabled(enable);
}

void TutorialMarkedUIElement::onBlockRequest(bool blocked, const std::string& id) {
    if (id == elementTextId) SetIsInteractable(!blocked);
}

// The light survives when the first follow-up step has the same first accent id. After a step
// lighting {"a", "b"}, a next step with {"a"} keeps it, while one with {"b", "a"} ends it. Without
// a config the element is unblocked and its light is left alone.
void TutorialMarkedUIElement::onStepEnded(const TutorialStepConfig* config) {
    SetIsInteractable(true);
    if (!config) return;
    const auto* next = config->openTutorialStepsOnComplete.empty() ? nullptr : config->openTutorialStepsOnComplete[0];
    const bool kept = next && !config->accentElementStringIDs.empty() && !next->accentElementStringIDs.empty() &&
                      next->accentElementStringIDs[0] == config->accentElementStringIDs[0];
    if (!kept) SetHighlightEnabled(false);
}

void TutorialMarkedUIElement::SetIsInteractable(bool value) {
    // This button ignores blocking and unblocking alike, so interactionIsBlocked does not change
    // here either.
    if (isTaskPopupCompleteButton) return;
    if (auto* b = button.get()) b->interactable = value;
    interactionIsBlocked = !value;
    // Runs for both values: making the element usable does not release the popup. While the
    // blocker's target step is active, closing stays blocked.
    if (auto* blocker = tutorialPopupCloseBlocker.get();
        blocker && blocker->GetIsTargetTutorialStepActive(activeStepIds()))
        blocker->SetPopupCloseBlocked(true);
}

void TutorialMarkedUIElement::SetIsHidden(bool value) {
    // The shop button comes back only when the tutorial is switched off.
    if (!value && elementTextId == CART_BUTTON) return;
    // A refused request to show the shop button returns before this, so isHidden stays true for
    // it.
    isHidden = value;
    node().setActive(!value);
}

bool TutorialMarkedUIElement::animationGOIsActive() const {
    const auto* pointer = animationGO.get();
    return pointer && pointer->activeInHierarchy();
}

void TutorialMarkedUIElement::SetHighlightEnabled(bool enable) {
    if (!enable) {
        // The number has to change even when nothing is lit yet, because a coroutine may still be
        // waiting in its delay.
        ++highlightRequest_;  // cancels one still waiting
        highlightIsPending = false;
        RemoveAddedHighlightComponents();
        destroyPointer();
        return;
    }
    // A light kept across steps lost its pointer with the old step: it comes back.
    if (highlightIsActive && animationGO) return;
    // An inactive element just remembers the request; delayedEnabling takes it up once the element
    // is enabled.
    if (!isActiveAndEnabled()) {
        highlightIsPending = true;
        return;
    }
    startRoutine(enableHighlight(++highlightRequest_));
}

// The order is: wait for meta actions, place the shop widget, lift the element, wait out the delay
// and the dialogue, then show the pointer. The element therefore rises before the pointer appears.
// highlightIsActive is set at the very end, so a light still on its way does not count as active.
eng::Task<> TutorialMarkedUIElement::enableHighlight(std::uint64_t request) {
    while (metaActionsBusy()) co_await eng::nextFrame();
    // The light may have been cancelled or asked for again during the wait, so the number is
    // compared before anything is changed.
    if (request != highlightRequest_) co_return;
    if (isShopOffer)
        if (auto* at = shopOfferStepWidgetPosition.get())
            if (auto* gates = anyTutorial()) gates->placeInfoWidget(glm::vec3(at->worldPosition(), 0));
    highlightIsPending = false;
    const auto active = activeStepConfigs();
    // One active step asking for the overlay or the raised order is enough to lift the element.
    if (!worldObject_ && std::any_of(active.begin(), active.end(), [](const TutorialStepConfig* c) {
            return c && (c->highlightWithOverlay || c->setSortingOrderWithoutOverlay);
        }))
        SetCanvasOverrideOrder(true);
    co_await eng::delay(pointerAnimationDelay);
    while (IsHintBlockedByActivePopup()) co_await eng::nextFrame();
    co_await eng::nextFrame();
    // Checked again after the later waits. A cancel has already removed the lift by now, and a
    // newer request keeps using it, so there is nothing to undo.
    if (request != highlightRequest_) co_return;
    // A pointer that is already there is reused, so the element does not get a second one.
    if (animationGO) {
        highlightIsActive = true;
        co_return;
    }
    // An object of the map's world gets its finger on the screen layer, following it.
    auto* gates = anyTutorial();
    auto* pivot = worldObject_ ? (gates ? gates->tutorialFingerLayer() : nullptr) : tutorialPointerPivotTransform.get();
    // Without a pivot or a template the element can stay lifted while highlightIsActive remains
    // false.
    if (!pivot || pointerAnimationTemplate.empty()) co_return;
    auto& pointer = eng::templates().instantiate(pointerAnimationTemplate, *pivot);
    pointer.setActive(true);
    animationGO = &pointer;
    // Places the pointer at once, so it does not depend on the next onLateUpdate for its first
    // position.
    if (worldObject_) followWorldObject();
    highlightIsActive = true;
}

bool TutorialMarkedUIElement::IsHintBlockedByActivePopup() {
    auto* popup = eng::popups().current();
    return popup && popup->popupName() == DialogPopupNameString;
}

// The object that gets lifted may be a child named by the lift path; otherwise it is the marked
// node itself.
eng::Node& TutorialMarkedUIElement::liftTarget() const {
    auto* t = gameObjectToOverlayHighlight.get();
    return t ? *t : node();
}

void TutorialMarkedUIElement::SetCanvasOverrideOrder(bool enable) {
    if (!enable) {
        RemoveAddedHighlightComponents();
        return;
    }
    auto& target = liftTarget();
    // Lifting twice must not happen: a second pass would save the highlight's own sorting values
    // as the originals, and removal would then restore the wrong order.
    if (!target.activeInHierarchy() || addedCanvas_ || canvasSortingChanged_) return;
    if (auto* own = target.component<eng::Canvas>()) {
        if (own->isRoot()) return;  // already drawn on its own
        // A nested canvas of the target's own is borrowed: its two sorting values are saved here
        // and put back by RemoveAddedHighlightComponents. A target without a canvas gets a
        // temporary one below.
        ownCanvas_ = own;
        ownOverrideSorting_ = own->overrideSorting;
        ownSortingOrder_ = own->sortingOrder;
        canvasSortingChanged_ = true;
        own->overrideSorting = true;
        own->sortingOrder = highlightCanvasOverrideSortingOrder;
        return;
    }
    auto& canvas = target.addComponent<eng::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = highlightCanvasOverrideSortingOrder;
    addedCanvas_ = &canvas;
}

// Undoes whichever kind of lift was used, restoring a borrowed canvas or destroying an added one.
// Flags and handles are cleared as well, so calling it repeatedly or with nothing lifted is
// harmless.
void TutorialMarkedUIElement::RemoveAddedHighlightComponents() {
    if (auto* own = ownCanvas_.get(); own && canvasSortingChanged_) {
        own->overrideSorting = ownOverrideSorting_;
        own->sortingOrder = ownSortingOrder_;
    }
    canvasSortingChanged_ = false;
    ownCanvas_ = nullptr;
    if (auto* added = addedCanvas_.get()) {
        // Disabled first, so the raised order ends without depending on when the destruction takes
        // effect.
        added->setEnabled(false);
        added->destroy();
    }
    addedCanvas_ = nullptr;
    highlightIsActive = false;
}

void TutorialMarkedUIElement::destroyPointer() {
    if (auto* pointer = animationGO.get()) pointer->destroy();
    // Cleared at once, because SetHighlightEnabled and enableHighlight read a set handle as an
    // existing pointer.
    animationGO = nullptr;
}

// Puts away just the pointer while meta actions run. The lift and highlightIsActive stay, so Show
// can bring the same pointer back.
void TutorialMarkedUIElement::Hide() {
    if (auto* pointer = animationGO.get(); pointer && pointer->activeSelf()) pointer->setActive(false);
}

void TutorialMarkedUIElement::Show() {
    if (auto* pointer = animationGO.get()) pointer->setActive(true);
}

}  // namespace quorbel::qarn::tutorial
