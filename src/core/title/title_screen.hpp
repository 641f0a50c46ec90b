#pragma once
// The placeholder title screen: shows the game's name over the loading picture and a play
// button that says so in the log, and asks once for the notification permission as the
// loading screen will. It stands where the loading screen will be, so the window loop and
// the harness have a real template to draw and real buttons to press.

#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class Button;
}

namespace quorbel::qarn::app {

class TitleScreen : public eng::Component {
public:
    static constexpr const char* playPressedLine = "title: play pressed";

    /// Children are bound when the template is built, so a missing one fails the content check.
    void load(const eng::Props& props) override;

private:
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

    eng::Handle<eng::Button> play_;
    eng::Connection click_;
};

}  // namespace quorbel::qarn::app
