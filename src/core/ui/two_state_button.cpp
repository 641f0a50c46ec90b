/*
 * Asks the caller's query for the state at each render and keeps no copy of it. The component
 * handles are taken in onCreate() and the two functions arrive through config(); a missing query
 * counts as off, so enabling the button before config() just shows the OFF picture. Clicks are
 * heard from onEnable() to onDisable().
 */
#include "core/ui/two_state_button.hpp"

#include "core/sound_system.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"

namespace quorbel::qarn::ui {

void TwoStateButton::load(const eng::Props& props) {
    spriteON = props.require<std::string>("spriteON");
    spriteOFF = props.require<std::string>("spriteOFF");
}

void TwoStateButton::onCreate() {
    myButton = node().component<eng::Button>();
    image_ = node().component<eng::Image>();
}

void TwoStateButton::config(std::function<bool()> query, std::function<void(bool)> action) {
    switchStateFunc = std::move(query);
    onSwitchAction = std::move(action);
    render();
}

void TwoStateButton::onEnable() {
    render();
    if (auto* b = myButton.get()) click_ = b->onClick.connect([this] { switchState(); });
}

void TwoStateButton::onDisable() { click_.reset(); }

void TwoStateButton::render() {
    const bool on = switchStateFunc && switchStateFunc();
    if (auto* img = image_.get()) img->setSprite(on ? spriteON : spriteOFF);
}

const std::string& TwoStateButton::shownSprite() const {
    static const std::string none;
    return image_ ? image_->spriteName() : none;
}

void TwoStateButton::switchState() {
    // render() asks the query again after the action, so an action that leaves the state alone
    // leaves the picture alone too.
    if (onSwitchAction) onSwitchAction(!(switchStateFunc && switchStateFunc()));
    SoundSystem::PlaySound("common_Click_Sound");
    render();
}

}  // namespace quorbel::qarn::ui
