#pragma once
// A pressable element. A press shows the pressed look (a tint of its graphic and a smaller
// scale); releasing over it clicks, then the scale springs back over clickSeconds. Holding
// it for longTapSeconds instead fires the long tap when anyone listens to it, and then that
// release does not click: tap and long tap exclude each other. While not interactable (its
// own flag or a canvas group's) it takes presses but does nothing. Handlers may remove
// themselves, or destroy the button, while they run.

#include "engine/render/color.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/event.hpp"
#include "engine/ui/pointer_listener.hpp"

namespace eng {

class Graphic;
class Props;

class Button : public Component, public PointerListener {
public:
    Event<> onClick;
    Event<> onLongTap;

    bool interactable = true;
    float pressedScale = 0.92f;
    float clickSeconds = 0.12f;
    float longTapSeconds = 0.5f;
    Color normalTint = Color::white();
    Color pressedTint = {0.8f, 0.8f, 0.8f, 1};
    Color disabledTint = {0.7f, 0.7f, 0.7f, 0.6f};

    /// Interactable itself and under every canvas group that applies.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }
    /// How long the click look takes, for callers that wait for it before acting.
    float clickAnimationSeconds() const { return clickSeconds; }
    /// Clicks as a release over it would (the harness and keyboard use it).
    void click();

    bool onPointerDown(const PointerData& data) override;
    void onPointerUp(const PointerData& data) override;
    bool onPointerClick(const PointerData& data) override;

    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void onUpdate(float dt) override;
    /// What a click does; a toggle flips before the click event.
    virtual void clicked();

private:
    Graphic* target() const;
    void applyLook();

    bool pressed_ = false;
    bool longFired_ = false;
    float pressedFor_ = 0;
    float release_ = 1;  // 0 just released .. 1 back at rest
    glm::vec2 restScale_{1, 1};
    bool scaled_ = false;
};

}  // namespace eng
