#pragma once
// A box the player types into. A tap gives it the keyboard focus (a tap elsewhere takes it
// away); typed text is appended up to the character limit, Backspace removes the last
// letter, Return submits and Escape gives the focus up. Its label shows the text, or the
// placeholder while empty, with a blinking caret while focused.

#include <string>

#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/event.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/pointer_listener.hpp"

namespace eng {

class Label;

class TextField : public Component, public PointerListener, public TextListener {
public:
    Event<std::string> onValueChanged;
    Event<std::string> onSubmit;
    std::string placeholder;
    std::size_t characterLimit = 0;  // 0: no limit
    bool interactable = true;
    Handle<Label> label;

    const std::string& text() const { return text_; }
    void setText(std::string text, bool notify = true);
    bool focused() const;
    void focus();

    bool onPointerDown(const PointerData& data) override;
    bool onPointerClick(const PointerData& data) override;
    void onText(std::string_view utf8) override;
    bool onKey(const KeyEvent& key) override;
    void onFocusLost() override { render(); }

    void load(const eng::Props& props) override;

protected:
    void onEnable() override { render(); }
    void onStart() override { render(); }
    void onDisable() override;
    void onUpdate(float dt) override;

private:
    void render();
    Label* shownLabel();

    std::string text_;
    std::string labelName_;
    float blink_ = 0;
};

}  // namespace eng
