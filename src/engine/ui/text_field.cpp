/*
 * Keeps one string and its drawn form in step. Typed text and Backspace both go through setText,
 * which applies the limit, ignores a write that changes nothing, redraws, and only then tells
 * listeners. Focus is not stored here but asked of the event system, so render, which builds the
 * label's string from text, focus and blink time, has to run after each change of any of them.
 */
#include "engine/ui/text_field.hpp"

#include <SDL2/SDL_keycode.h>

#include <cmath>

#include "engine/core/clock.hpp"
#include "engine/input/pointer.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/text/utf8.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/label.hpp"

namespace eng {

// A label set from outside wins. Otherwise it is looked up on first use and kept: by name, or, if
// that is empty or matches no node, the first Label among the children.
Label* TextField::shownLabel() {
    if (!label) {
        Node* n = labelName_.empty() ? nullptr : node().find(labelName_);
        label = n ? n->component<Label>() : node().componentInChildren<Label>();
    }
    return label.get();
}

void TextField::setText(std::string text, bool notify) {
    if (characterLimit > 0) {
        auto decoded = decodeUtf8(text);
        // The limit counts code points, not bytes: with a limit of 3, "añbc" is five bytes but
        // four code points, and becomes "añb".
        if (decoded.size() > characterLimit) text = encodeUtf8(decoded.substr(0, characterLimit));
    }
    if (text == text_) return;
    text_ = std::move(text);
    render();
    if (notify) onValueChanged.dispatch(text_);
}

bool TextField::focused() const { return eventSystem().focused() == this; }

void TextField::focus() {
    eventSystem().focus(this);
    // Restarts the blink in its visible half, so the caret shows at once.
    blink_ = 0;
    render();
}

bool TextField::onPointerDown(const PointerData&) { return interactable && CanvasGroup::interactableAt(node()); }

bool TextField::onPointerClick(const PointerData&) {
    if (interactable && CanvasGroup::interactableAt(node())) focus();
    return true;
}

void TextField::onText(std::string_view utf8) {
    // Control characters arrive as keys, never as text.
    std::string clean;
    // The cast matters where char is signed: the bytes of multi-byte letters would be negative
    // there and be dropped.
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20) clean += c;
    if (!clean.empty()) setText(text_ + clean);
}

bool TextField::onKey(const KeyEvent& key) {
    switch (key.key) {
        case SDLK_BACKSPACE:
            if (!text_.empty()) setText(text_.substr(0, utf8DropLast(text_)));
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (!key.repeat) onSubmit.dispatch(text_);
            return true;
        case SDLK_ESCAPE:
            eventSystem().focus(nullptr);
            return true;
        default:
            // Printable keys come again as text; swallow them so shortcuts don't fire.
            return key.key >= 0x20 && key.key < 0x7F;
    }
}

void TextField::render() {
    Label* l = shownLabel();
    if (!l) return;
    // Visible for the first half of each second: a blink_ of 2.3 shows the caret, 2.7 hides it.
    const bool caret = focused() && std::fmod(blink_, 1.f) < 0.5f;
    if (text_.empty() && !focused())
        l->setText(placeholder);
    else
        l->setText(text_ + (caret ? "|" : ""));
}

void TextField::onUpdate(float) {
    if (!focused()) return;
    // Unscaled time keeps the caret blinking while the game's time is slowed or stopped.
    blink_ += clock().unscaledDeltaTime();
    render();
}

void TextField::onDisable() {
    if (focused()) eventSystem().focus(nullptr);
}

void TextField::load(const eng::Props& props) {
    text_ = props.get("text", text_);
    placeholder = props.get("placeholder", placeholder);
    characterLimit = props.get("characterLimit", characterLimit);
    interactable = props.get("interactable", interactable);
    labelName_ = props.get("label", labelName_);
    if (!labelName_.empty() && !node().find(labelName_)) props.fail("label", "names no child '" + labelName_ + "'");
}

}  // namespace eng
