#include "core/launch/game.hpp"

#include <fmt/format.h>

#include "core/title/title_screen.hpp"
#include "engine/anim/anim_components.hpp"
#include "engine/assets/assets.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "engine/input/input.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/render/render_components.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/component_registry.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/register_ui.hpp"
#include "platform/local/local_services.hpp"
#include "platform/local/service_sheet.hpp"
#include "platform/services.hpp"

namespace quorbel::qarn::app {

Game::Game(Folders folders, Options options) : folders_(std::move(folders)), options_(std::move(options)) {}

void Game::registerComponents() {
    eng::registerRenderComponents();
    eng::registerAnimComponents();
    eng::registerPopupComponents();
    eng::registerUiComponents();
    platform::registerPlatformComponents();
    eng::ComponentRegistry::add<TitleScreen>("TitleScreen");
}

std::string Game::checkContent() {
    registerComponents();
    eng::templates().setContentRoot(folders_.content);
    eng::assets().setContentRoot(folders_.content);
    try {
        (void)eng::templates().build(eng::SceneManager::templateName(firstScene));
        if (std::filesystem::exists(folders_.content / "texts")) {
            eng::localisation().open(folders_.content / "texts");
            eng::localisation().setLanguage(eng::Localisation::fallbackLanguage);
        }
    } catch (const eng::ContentError& e) {
        return fmt::format("bad content in {}: {}", folders_.content.string(), e.what());
    }
    return {};
}

void Game::chooseLanguage() {
    if (!std::filesystem::exists(folders_.content / "texts")) return;
    auto& l = eng::localisation();
    auto chosen = l.storedLanguage();
    if (chosen.empty() || !l.offers(chosen)) chosen = l.match(platform::services().device().language());
    if (chosen.empty()) chosen = eng::Localisation::fallbackLanguage;
    l.setLanguage(chosen);
    l.rememberLanguage();
}

void Game::start() {
    eng::preferences().open(folders_.data / "preferences.json");
    platform::installLocalServices(platform::services(), folders_.services, [this] {
        restartRequested_ = true;
        close();
    });
    chooseLanguage();
    eng::popups().refresh();
    eng::scenes().loadNow(firstScene);
}

void Game::frame(double seconds, bool draw) {
    auto& world = *eng::Context::current().world;
    eng::input().frame();
    world.update(seconds);
    if (draw) eng::renderer().renderFrame();
    world.endFrame();
    if (eng::preferences().dirty()) {
        try {
            eng::preferences().save();
        } catch (const std::exception& e) {
            eng::logError("preferences could not be saved: {}", e.what());
        }
    }
}

}  // namespace quorbel::qarn::app

namespace quorbel::qarn::app {

// PENDING
// These hand over to the engine's application lifecycle (focus, pause, quit signals) once the
// window loop's module lands; until then they keep the order and save what must survive.
void Game::focus(bool focused) {
    if (focused_ == focused || closed_) return;
    focused_ = focused;
    eng::logInfo("application {} the focus", focused ? "has" : "lost");
}

void Game::pause() {
    if (paused_ || closed_) return;
    paused_ = true;
    eng::logInfo("application paused");
    eng::preferences().save();
}

void Game::resume() {
    if (!paused_ || closed_) return;
    paused_ = false;
    eng::logInfo("application resumed");
}

void Game::close() {
    if (closed_) return;
    focus(false);
    pause();
    closed_ = true;
    eng::logInfo("application quits");
}

}  // namespace quorbel::qarn::app
