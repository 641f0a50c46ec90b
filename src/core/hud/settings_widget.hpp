#pragma once
// The settings button of the map's interface: shown 0.5 s after each switch to the map, hidden
// at once at each switch to the board; a click opens the settings popup.

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::ui {

class SettingsWidget : public eng::Component {
public:
    void ClickHandler();
    void renderButton(bool flag);

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    eng::Task<> showLater();
    eng::Handle<eng::Button> settingsButton;
    eng::Connection click_;
};

}  // namespace quorbel::qarn::ui
