#include "core/title/title_screen.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"

namespace quorbel::qarn::app {

void TitleScreen::load(const eng::Props&) { play_ = &eng::bindChild<eng::Button>(node(), "PlayButton"); }

void TitleScreen::onEnable() {
    click_ = play_->onClick.connect([] {
        eng::logInfo("{}", playPressedLine);
        // Until the start routine shows the board behind the loading screen, play opens it.
        if (eng::templates().has(eng::SceneManager::templateName("board"))) eng::scenes().loadAsync("board");
    });
}

void TitleScreen::onDisable() { click_.reset(); }

}  // namespace quorbel::qarn::app
