/*
 * Holds one flag and draws a mark node and a sprite from it; a click goes through setOn, while
 * load writes the flag directly and leaves the drawing to onEnable.
 */
#include "engine/ui/toggle.hpp"

#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/image.hpp"

namespace eng {

void Toggle::setOn(bool on, bool notify) {
    if (on == on_) return;
    on_ = on;
    render();
    if (notify) onValueChanged.dispatch(on_);
}

void Toggle::clicked() {
    // Flipped first, so the base click handling already runs with the new state.
    setOn(!on_);
    Button::clicked();
}

void Toggle::render() {
    if (!markName_.empty() && !onMark) onMark = node().find(markName_);
    if (Node* mark = onMark.get()) mark->setActive(on_);
    const std::string& sprite = on_ ? spriteOn : spriteOff;
    // An empty name leaves the image's sprite untouched.
    if (!sprite.empty())
        if (auto* image = node().component<Image>()) image->setSprite(sprite);
}

void Toggle::onEnable() {
    Button::onEnable();
    render();
}

void Toggle::load(const eng::Props& props) {
    Button::load(props);
    on_ = props.get("isOn", on_);
    markName_ = props.get("onMark", markName_);
    if (!markName_.empty() && !node().find(markName_)) props.fail("onMark", "names no child '" + markName_ + "'");
    spriteOn = props.get("spriteOn", spriteOn);
    spriteOff = props.get("spriteOff", spriteOff);
}

}  // namespace eng
