#pragma once
// A button with an on/off state. A click flips it and reports the new state; the "on" look
// is a node (a check mark) shown only while on, and optional sprites for the button's own
// image. setOn with notify false changes the state without an event (when restoring it).

#include <string>

#include "engine/core/handle.hpp"
#include "engine/ui/button.hpp"

namespace eng {

class Node;

class Toggle : public Button {
public:
    Event<bool> onValueChanged;
    /// Shown while on (optional).
    Handle<Node> onMark;
    /// Sprites for the image on this node, while on and off (optional).
    std::string spriteOn, spriteOff;

    bool isOn() const { return on_; }
    void setOn(bool on, bool notify = true);

    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
    void onStart() override { render(); }
    void clicked() override;

private:
    void render();

    bool on_ = false;
    std::string markName_;
};

}  // namespace eng
