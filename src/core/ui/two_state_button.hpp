#pragma once
// A button with an on and an off picture, showing a state that someone else owns. A caller may
// rely on this: config() renders at once, so the picture never shows OFF while the state is on;
// a click hands the negated state to the action, plays the click sound and renders again.

#include <functional>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::ui {

class TwoStateButton : public eng::Component {
public:
    std::string spriteON, spriteOFF;

    void load(const eng::Props& props) override;
    void config(std::function<bool()> query, std::function<void(bool)> action);
    void render();
    void switchState();
    /// The picture shown now (for tests and the harness).
    const std::string& shownSprite() const;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    eng::Handle<eng::Button> myButton;
    eng::Handle<eng::Image> image_;
    std::function<bool()> switchStateFunc;
    std::function<void(bool)> onSwitchAction;
    eng::Connection click_;
};

}  // namespace quorbel::qarn::ui
