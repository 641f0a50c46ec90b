#pragma once
// What every popup does alike, whatever its class: the close button, the close animation, inert
// buttons while hiding and StartNextAction(false) once hidden. BasePopup<T> adds the per-class
// statics on top; this part is shared so the behaviour exists once.

#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::ui {

class PopupClosing : public eng::Component {
public:
    /// The animator state that closes a popup, and the prefix of its clip's name.
    static constexpr std::string_view POPUP_CLOSE = "popUp_close";

    void load(const eng::Props& props) override;

    virtual void OnClickClose();
    virtual void Hide();
    virtual void InstantHide();
    void PlayHideAnimation();
    void BlockAllPopupInteractions();
    void UnsubscribeOnHideComplete();
    void ReInitOverlayAndContainer(eng::Node* overlay, eng::Node* container);

    /// The framework popup on the same node (also before the popup was first shown).
    eng::Popup* popUp() const;
    bool isHideAnimationPlaying() const { return _isHideAnimationPlaying; }
    /// On its way out by itself: its close has begun, or it has more to finish before it goes (a
    /// popup flying its rewards). A popup shown over it leaves it to end on its own.
    virtual bool IsClosing() const { return _isHideAnimationPlaying; }
    eng::Button* closeButton() const { return _closeButton.get(); }

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    virtual void OnPopUpHideCompletedHandler();
    virtual void SetButtonCallbacks();
    virtual void OnHideAnimationStarted();
    virtual void OnHideAnimationFinished() {}
    virtual void OnShowAnimationStarted();
    virtual void OnShowAnimationFinished();

    /// Sends the show announcement (the board listens).
    static void announce(eng::Popup* popup);

    eng::Handle<eng::Button> _closeButton;
    eng::Handle<eng::Animator> animator;
    std::vector<eng::Handle<eng::Button>> buttons;  // every button of the popup, made inert while it hides
    eng::Handle<eng::Popup> popUp_;
    eng::Handle<eng::CanvasGroup> _canvasGroup;
    bool closeOnOverlayBlockedByTutorial = false;
    bool _isHideAnimationPlaying = false;
    /// A popup that comes up hides any floating text hint; the curtain and the spinner, which
    /// only pass over the game, leave it.
    bool hidesTextHints_ = true;

private:
    eng::Task<> hideAfter(float seconds);
    std::string closeButtonPath_ = "CloseButton";
    bool overlayCloses_ = true;  // templates without an overlay close say so
    std::vector<eng::Connection> popupEvents_;
    eng::Connection closeClick_;
};

}  // namespace quorbel::qarn::ui
