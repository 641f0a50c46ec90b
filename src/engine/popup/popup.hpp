#pragma once
// The component on the root of every popup template. It knows the popup's overlay and
// container, whether a click on the overlay hides it, and announces the stages of its show
// and hide. A caller may rely on this: hideCompleted fires exactly once per hide, also for an
// instant one, after the popup's disable hooks ran and before its node is destroyed at the
// end of the frame.
//
//   { "name": "SettingsPopup", "active": false, "components": [{ "type": "Popup",
//     "canvas": "PopupsCanvas", "overlay": "Overlay", "container": "Container" }], ... }

#include <string>

#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/event.hpp"

namespace eng {

class Node;

class Popup : public Component {
public:
    enum class State { Made, Showing, Shown, Hiding, Hidden };

    void load(const Props& props) override;

    const std::string& popupName() const { return name_; }
    State state() const { return state_; }
    /// Showing or shown: on screen and not on its way out.
    bool visible() const { return state_ == State::Showing || state_ == State::Shown; }

    /// The canvas node the template names; the popup is made under it.
    const std::string& canvasName() const { return canvas_; }

    bool hideOnOverlayClick() const { return hideOnOverlayClick_; }
    void setHideOnOverlayClick(bool on) { hideOnOverlayClick_ = on; }
    /// A click on the overlay: hides the popup, animated, when the flag allows it.
    void clickOverlay();

    Node* overlay() const { return overlay_.get(); }
    Node* container() const { return container_.get(); }
    /// Swaps the overlay and container (views that lay a popup out in their own frame).
    void setOverlayAndContainer(Node* overlay, Node* container);

    Event<> showStarted, showFinished, hideStarted, hideCompleted;

private:
    friend class PopupManager;
    void onCreate() override;
    void beginShow(bool instant);
    void beginHide(bool instant);
    Task<> animate(bool showing);
    void finishShow();
    void finishHide();

    std::string name_;
    std::string canvas_ = "PopupsCanvas";
    std::string overlayName_ = "Overlay", containerName_ = "Container";
    Handle<Node> overlay_, container_;
    bool hideOnOverlayClick_ = false;
    float showSeconds_ = 0.2f, hideSeconds_ = 0.15f;
    State state_ = State::Made;
};

/// Registers "Popup" for templates; called once at start-up.
void registerPopupComponents();

}  // namespace eng
