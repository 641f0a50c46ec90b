/*
 * Checks the game's content and then starts the game on shared engine services. checkContent
 * registers the components, points templates and assets at the content folder and opens the texts;
 * start opens the preferences, installs the local services, picks the language and loads the first
 * scene. start does none of checkContent's setup itself, so it relies on that having been done
 * first.
 */
#include "core/launch/game.hpp"

#include <fmt/format.h>

#include "core/title/title_screen.hpp"
#include "engine/anim/anim_components.hpp"
#include "engine/app/lifecycle.hpp"
#include "engine/assets/assets.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/render/render_components.hpp"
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
    // The built template is thrown away: what counts is whether building it raises a ContentError,
    // which becomes the returned message. Other exceptions pass through to the caller.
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
    // A stored language that the content no longer offers is treated like none stored, and the
    // device's language is matched instead. The fallback applies when that match is empty too.
    if (chosen.empty() || !l.offers(chosen)) chosen = l.match(platform::services().device().language());
    if (chosen.empty()) chosen = eng::Localisation::fallbackLanguage;
    l.setLanguage(chosen);
    l.rememberLanguage();
}

void Game::start(eng::Lifecycle& lifecycle) {
    eng::preferences().open(folders_.data / "preferences.json");
    eng::preferences().saveAtEveryFrameEnd();
    // The callback keeps this and a reference to lifecycle, so both must outlive its last call.
    // The flag is raised before quit so that it is already set when the quit is handled.
    platform::installLocalServices(platform::services(), folders_.services, [this, &lifecycle] {
        restartRequested_ = true;
        lifecycle.quit();
    });
    chooseLanguage();
    eng::popups().refresh();
    eng::scenes().loadNow(firstScene);
}

}  // namespace quorbel::qarn::app
