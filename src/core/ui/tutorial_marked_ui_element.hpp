#pragma once
// The mark on a button, icon or view that tutorial steps block, hide and light by its id.
// A caller may rely on this: a lit element is lifted above the tutorial's dimmed screen and
// stays tappable, and shows a pointing finger once meta actions and the dialogue are out of the
// way; every step end makes it usable again and ends its light unless the next step lights the
// same first element; a request to end a light also cancels one still waiting. With the
// tutorial off it registers nowhere, blocks nothing and shows nothing. It stands below every view
// that carries it and asks the tutorial through its gates (`core/tutorial_gates.hpp`).

#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/marked_element.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::tutorial {

class TutorialPopupCloseBlocker;
struct TutorialStepConfig;

class TutorialMarkedUIElement : public eng::Component, public MarkedElement {
public:
    static constexpr const char* DialogPopupNameString = "DialogPopup";
    static constexpr const char* CART_BUTTON = "CartButton";

    /// The element's id; the object's name when none is authored.
    std::string elementTextId;
    bool isTaskPopupCompleteButton = false;
    float pointerAnimationDelay = 0.3f;
    int highlightCanvasOverrideSortingOrder = 12;
    bool isShopOffer = false;
    std::string pointerAnimationTemplate = "tutorial/pointer_finger";

    // ---- state others read
    bool highlightIsActive = false;
    bool highlightIsPending = false;
    bool interactionIsBlocked = false;
    bool isHidden = false;
    /// The pointing finger exists and shows.
    bool animationGOIsActive() const;
    /// The object is lifted above the dimmed screen now.
    bool isLifted() const { return static_cast<bool>(addedCanvas_) || canvasSortingChanged_; }

    const std::string& markedUIElementTextId() const override { return elementTextId; }
    void SetIsInteractable(bool value) override;
    void SetIsHidden(bool value) override;
    eng::Node* markedNode() const override { return &node(); }

    /// Renames the mark and applies the current block and light of that id.
    void SetTextID(const std::string& textID);
    /// Reports a click of the element to the tutorial.
    void OnButtonClickHandler();
    void SetHighlightEnabled(bool enable);
    void Show();
    void Hide();

    void load(const eng::Props& props) override;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate(float dt) override;
    void onDestroy() override;

private:
    void followWorldObject();
    eng::Task<> delayedEnabling();
    eng::Task<> enableHighlight(std::uint64_t request);
    void register_();
    void onStepEnded(const TutorialStepConfig* config);
    void onHighlightRequest(bool enable, const std::string& id);
    void onBlockRequest(bool blocked, const std::string& id);
    void SetCanvasOverrideOrder(bool enable);
    void RemoveAddedHighlightComponents();
    void destroyPointer();
    eng::Node& liftTarget() const;
    static bool IsHintBlockedByActivePopup();

    eng::Handle<eng::Button> button;
    eng::Handle<eng::Node> tutorialPointerPivotTransform;
    eng::Handle<eng::Node> gameObjectToOverlayHighlight;
    eng::Handle<eng::Node> shopOfferStepWidgetPosition;
    eng::Handle<TutorialPopupCloseBlocker> tutorialPopupCloseBlocker;
    eng::Handle<eng::Node> animationGO;
    eng::Handle<eng::Canvas> addedCanvas_;
    eng::Handle<eng::Canvas> ownCanvas_;
    bool canvasSortingChanged_ = false;
    bool ownOverrideSorting_ = false;
    int ownSortingOrder_ = 0;
    std::string pivotPath_, liftPath_, widgetPositionPath_;
    bool reportClicks_ = true;
    bool worldObject_ = false;  // a map object, not an interface element
    bool enabledOnce_ = false;
    bool metaListening_ = false;
    std::uint64_t highlightRequest_ = 0;
    std::vector<eng::Connection> untilDestroyed_;
    eng::Connection click_;
};

}  // namespace quorbel::qarn::tutorial
