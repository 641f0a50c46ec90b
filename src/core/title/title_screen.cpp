/*
 * Binds the play button at load and holds its click connection from enable to disable; the press
 * and the permission answer are only logged.
 */
#include "core/title/title_screen.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/bind.hpp"
#include "engine/ui/button.hpp"
#include "platform/services.hpp"

namespace quorbel::qarn::app {

void TitleScreen::load(const eng::Props&) { play_ = &eng::bindChild<eng::Button>(node(), "PlayButton"); }

void TitleScreen::onEnable() {
    click_ = play_->onClick.connect([] { eng::logInfo("{}", playPressedLine); });
}

void TitleScreen::onStart() {
    platform::services().notificationPermission().request(
        [](bool granted) { eng::logInfo("title: notifications {}", granted ? "allowed" : "not allowed"); });
}

// The next onEnable makes a new connection from the same bound button.
void TitleScreen::onDisable() { click_.reset(); }

}  // namespace quorbel::qarn::app
