/*
 * Puts the game together: loads the content tables, builds the systems in an order that lets later
 * ones take earlier ones, and joins them through one AppConf, by which scene components reach them
 * from the App. Work that needs an App is handed over as functions or signal handlers, since no
 * scene exists while the systems are made. checkContent makes many of the same reads beforehand
 * without building a system, and turns content errors into one line of text. start prepares the
 * process-wide services, makes the systems and loads the first scene last; the destructor takes
 * the scene down before the systems.
 */
#include "game/game.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <type_traits>

#include "board/rules/merge_system.hpp"
#include "board/view/merge_field_mb.hpp"
#include "board/view/register_board_view.hpp"
#include "board/view/storehouse_qarn_popup.hpp"
#include "core/app/app.hpp"
#include "core/app_conf.hpp"
#include "core/camera_binder.hpp"
#include "core/const.hpp"
#include "core/game_mode_selector.hpp"
#include "core/game_play_statistics.hpp"
#include "core/inject_service.hpp"
#include "core/popups/service_popups.hpp"
#include "core/popups/terms_of_service_popup.hpp"
#include "core/preloader/preloader.hpp"
#include "core/restore_energy_time_consumer.hpp"
#include "core/signals/app_signals.hpp"
#include "core/sound/sound_effect.hpp"
#include "core/sound_system.hpp"
#include "core/time_system.hpp"
#include "core/ui/register_core_ui.hpp"
#include "core/ui/safe_area_pinner.hpp"
#include "devtools/register_devtools.hpp"
#include "engine/anim/anim_components.hpp"
#include "engine/app/lifecycle.hpp"
#include "engine/assets/assets.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/render/render_components.hpp"
#include "engine/scene/component_registry.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/register_ui.hpp"
#include "events/register_event_views.hpp"
#include "events/special_events_active.hpp"
#include "events/special_events_system.hpp"
#include "game/start_steps.hpp"
#include "map/buildings/buildings_system.hpp"
#include "map/camera/map_camera_action.hpp"
#include "map/card_game/match_card_controller.hpp"
#include "map/card_game/match_cards_game.hpp"
#include "map/card_game/match_game_exit_popup.hpp"
#include "map/card_game/match_game_out_of_moves_popup.hpp"
#include "map/card_game/match_game_recharge_popup.hpp"
#include "map/card_game/minigames_system.hpp"
#include "map/cutscenes/cutscene_steps.hpp"
#include "map/cutscenes/cutscenes_system.hpp"
#include "map/cutscenes/map_lights.hpp"
#include "map/idols/idol_popup.hpp"
#include "map/map.hpp"
#include "map/map_config.hpp"
#include "map/popups/storehouse_popup.hpp"
#include "map/register_map_components.hpp"
#include "map/walkers/walker.hpp"
#include "map/walkers/waypoint.hpp"
#include "meta/meta_system.hpp"
#include "meta/register_meta_components.hpp"
#include "platform/local/local_services.hpp"
#include "platform/local/service_sheet.hpp"
#include "platform/services.hpp"
#include "services/backend_ads_switch.hpp"
#include "services/backend_auth_sign_in.hpp"
#include "services/backend_auth_system.hpp"
#include "services/backend_test_panel.hpp"
#include "services/push_notifications_manager.hpp"
#include "services/service_popups.hpp"
#include "services/social_controller_mb.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/shop_system.hpp"
#include "shop/shop_system_port.hpp"
#include "shop/workers/ads_manager.hpp"
#include "shop/workers/mediation_ads_worker.hpp"
#include "shop/workers/purchase_manager.hpp"
#include "state/config/config_store.hpp"
#include "state/db_manager.hpp"
#include "state/game_state.hpp"
#include "tutorial/tutorial_content.hpp"
#include "tutorial/tutorial_system.hpp"
#include "tutorial/tutorial_system_gates.hpp"
#include "tutorial/view/register_tutorial_views.hpp"

namespace quorbel::qarn::app {

namespace fs = std::filesystem;

/// Every long-lived system of a run, owned here and reached through the hub. Destroyed in
/// reverse order of declaration, after the scene's nodes.
struct Game::Systems {
    // The conf and the shop hold raw pointers into these tables, so the tables are declared first
    // and destroyed last.
    std::unique_ptr<db::ConfigStore> content;
    TimeSystem timeSystem;
    SpecialEventsSystem specialEvents;
    // Takes a system in its constructor, so it stays empty until makeSystems emplaces it; the
    // other optional members here work the same way.
    std::optional<SpecialEventsActive> activeEvents;
    std::unique_ptr<mergeSystem::MergeSystem> mergeSystem;
    mg::MetaSystem metaSystem;
    tutorial::TutorialSystem tutorialSystem;
    std::optional<tutorial::TutorialSystemGates> tutorialGates;
    map::MinigamesSystem minigamesSystem;
    map::BuildingsSystem buildingsSystem;
    map::CutscenesSystem cutscenesSystem;
    shop::ShopSystem shopSystem;
    std::optional<shop::ShopSystemPort> shopPort;
    SoundSystem soundSystem;
    services::BackendAuthSystem backendAuth;
    std::optional<services::BackendAdsSwitch> adsSwitch;
    std::optional<services::BackendAuthSignIn> signIn;
    services::PushNotificationsConfig pushNotificationsConfig;
    // Holds the signal connections, one of which captures this whole record by reference; declared
    // after the systems, so it is destroyed before them.
    std::vector<eng::Connection> wiring;
    AppConf conf;  // last: disabled first
};

namespace {

/// The shop's store service on the App's node, handed to the shop.
void addPurchaseService(App& app) {
    // The node owns the component and the shop gets only its address. With no conf, or no shop in
    // it, the component is still added and the hand-over is skipped.
    auto& purchases = app.node().addComponent<shop::PurchaseManager>();
    if (app.conf && app.conf->shopSystem) app.conf->shopSystem->purchaseManager = &purchases;
}

/// The shop's advert service on the App's node, handed to the App and the shop.
void addAdvertService(App& app) {
    // The App's own handle is set even when there is no conf; only the shop's copy depends on it.
    app.adsManager = &app.node().addComponent<shop::AdsManager>();
    if (app.conf && app.conf->shopSystem) app.conf->shopSystem->adsManager = app.adsManager.get();
}

/// Settings of the run that no record kind holds: content labels and the two timer settings.
nlohmann::json readAppSettings(const fs::path& content) {
    // The file is optional: without it an empty object comes back, and each value() lookup in
    // makeSystems then gives its default.
    const auto file = content / "config/app.json";
    if (!fs::exists(file)) return nlohmann::json::object();
    return eng::assets().readJson("config/app.json");
}

/// The outside services' keys and ids from content: each key, when given, of its own type, or a
/// ContentError naming the file and the key.
struct ServiceSettings {
    static constexpr const char* FILE = "config/services.json";
    // Stays an empty object when the file is missing, so every lookup takes its fallback.
    nlohmann::json values = nlohmann::json::object();

    // The text keys to check up front. A key that configureServices reads but this list lacks
    // would pass checkContent with a wrong type and throw only at the start.
    static constexpr const char* TEXTS[] = {
        "applicationVersion", "titleId",          "storePageUrl",      "storePublicKey",  "socialNetworkName",
        "attributionDevKey",  "attributionAppId", "attributionApiKey", "analyticsApiKey", "mediationAppKey"};

    /// Read and checked whole, so that the content check finds what the start would trip on.
    explicit ServiceSettings(const fs::path& content) {
        if (fs::exists(content / FILE)) values = eng::assets().readJson(FILE);
        // Must come before the lookups: find() on a JSON array or number simply returns end(), so
        // a file of the wrong shape would read as all defaults.
        if (!values.is_object()) throw eng::ContentError(fmt::format("{}: must be an object of settings", FILE));
        (void)get("isDbLoadingSystemAllowed", true);
        // The values are thrown away; the calls are made for the ContentError they raise on a
        // wrong type.
        for (const auto* key : TEXTS) (void)text(key);
    }
    // Works for bool and std::string: every T other than bool is checked as JSON text. A missing
    // key gives the fallback, but a present one is never converted: "isDbLoadingSystemAllowed":
    // "true" is a text, so it throws, and so does null.
    template <class T>
    T get(const char* key, T fallback) const {
        const auto it = values.find(key);
        if (it == values.end()) return fallback;
        const bool fits = std::is_same_v<T, bool> ? it->is_boolean() : it->is_string();
        if (!fits)
            throw eng::ContentError(fmt::format("{}: key '{}' must be {}", FILE, key,
                                                std::is_same_v<T, bool> ? "true or false" : "a text"));
        return it->template get<T>();
    }
    // A missing key and a key given as an empty text look the same to the caller.
    std::string text(const char* key) const { return get<std::string>(key, {}); }
};

/// Keys and ids of the outside services, and the reminders, from content.
void configureServices(services::BackendAuthSystem& auth, services::PushNotificationsConfig& reminders,
                       const fs::path& content) {
    // The constructor checks all keys before the first assignment below, so a ContentError leaves
    // the backend and the static settings as they were.
    const ServiceSettings settings(content);
    auth.dbLoading().isDbLoadingSystemAllowed = settings.get("isDbLoadingSystemAllowed", true);
    // Has a fallback of its own, where the other texts fall back to empty.
    auth.remoteConfig().applicationVersion = settings.get<std::string>("applicationVersion", "1.0.0");
    auth.titleId = settings.text("titleId");
    services::UpdateRequiredPopup::storePageUrl = settings.text("storePageUrl");
    // These settings are static, like storePageUrl and applicationKey, so they belong to the
    // process and not to one Systems record.
    auto& stats = services::GamePlayStatistics::settings;
    stats.storePublicKey = settings.text("storePublicKey");
    stats.socialNetworkName = settings.text("socialNetworkName");
    stats.attributionDevKey = settings.text("attributionDevKey");
    stats.attributionAppId = settings.text("attributionAppId");
    stats.attributionApiKey = settings.text("attributionApiKey");
    stats.analyticsApiKey = settings.text("analyticsApiKey");
    shop::MediationAdsWorker::applicationKey = settings.text("mediationAppKey");
    // Without this file the reminders keep the values they came with. fromJson takes text, so the
    // parsed JSON is dumped back into a string for it.
    if (fs::exists(content / "config/pushNotifications.json"))
        reminders =
            services::PushNotificationsConfig::fromJson(eng::assets().readJson("config/pushNotifications.json").dump());
}

/// The social sign-in lives on the game scene's App from its creation.
void addSocialController(App& app) { app.node().addComponent<services::SocialControllerMB>(); }

/// The reminders join the App at their start step, with the configuration read at the start.
void addPushNotifications(App& app) {
    auto& push = app.node().addComponent<services::PushNotificationsManager>();
    app.pushNotificationsManager = &push;
    // Reads conf without a null check, unlike the purchase and advert functions, so the App must
    // have its conf before this step runs.
    push._config = app.conf->pushNotificationsConfig;
}

}  // namespace

Game::Game(Folders folders, Options options) : folders_(std::move(folders)), options_(std::move(options)) {}

// Also handles a Game that never started: systems_ is then null, and the world is shut down only
// if a context with a world exists.
Game::~Game() {
    // The scene's components refer to the systems: they go first, without hooks, as at any exit.
    if (eng::Context::exists() && eng::Context::current().world) eng::world().shutdown();
    // The hook captures the backend inside systems_ by reference, so it has to be cleared before
    // the systems are destroyed.
    db::propSO::Generator::remoteSkipRebootPrice = nullptr;
    systems_.reset();
    // Static state outlives this object; left alone, a later Game in the same process would begin
    // with it.
    services::GamePlayStatistics::reset();
    db::DBManager::resetClassState();
}

// The names are plain strings, separate from the C++ type names, so renaming a class doesn't
// change the name it is registered under. checkContent calls this before it builds templates;
// start doesn't call it.
void Game::registerComponents() {
    eng::registerRenderComponents();
    eng::registerPopupComponents();
    eng::registerUiComponents();
    eng::registerAnimComponents();
    platform::registerPlatformComponents();
    services::registerServiceComponents();
    eng::ComponentRegistry::add<Preloader>("Preloader");
    eng::ComponentRegistry::add<App>("App");
    eng::ComponentRegistry::add<GameModeSelector>("GameModeSelector");
    eng::ComponentRegistry::add<CameraBinder>("CameraBinder");
    eng::ComponentRegistry::add<SoundEffect>("SoundEffect");
    ui::registerCoreUiComponents();
    eng::ComponentRegistry::add<db::DBManager>("DBManager");
    registerBoardViewComponents();
    shop::registerShopComponents();
    registerEventViewComponents();
    mg::registerMetaComponents();
    tutorial::registerTutorialViewComponents();
    eng::ComponentRegistry::add<map::Map>("Map");
    eng::ComponentRegistry::add<map::IdolPopup>("IdolPopup");
    eng::ComponentRegistry::add<map::StorehousePopup>("StorehousePopup");
    eng::ComponentRegistry::add<map::MapLights>("MapLights");
    eng::ComponentRegistry::add<map::Waypoint>("Waypoint");
    eng::ComponentRegistry::add<map::Walker>("Walker");
    eng::ComponentRegistry::add<map::MapCameraAction>("MapCameraAction");
    eng::ComponentRegistry::add<map::CutsceneView>("CutsceneView");
    eng::ComponentRegistry::add<map::CutsceneCameraAction>("CutsceneCameraAction");
    eng::ComponentRegistry::add<map::CutsceneCameraShake>("CutsceneCameraShake");
    eng::ComponentRegistry::add<map::CutsceneChangeDecoration>("CutsceneChangeDecoration");
    eng::ComponentRegistry::add<map::CutsceneMapLight>("CutsceneMapLight");
    eng::ComponentRegistry::add<map::CutsceneCinematicCurtains>("CutsceneCinematicCurtains");
    eng::ComponentRegistry::add<map::CutsceneVignetteUI>("CutsceneVignetteUI");
    eng::ComponentRegistry::add<map::MatchCardsGame>("MatchCardsGame");
    eng::ComponentRegistry::add<map::MatchCardController>("MatchCardController");
    eng::ComponentRegistry::add<map::MatchGameOutOfMovesPopup>("MatchGameOutOfMovesPopup");
    eng::ComponentRegistry::add<map::MatchGameExitPopup>("MatchGameExitPopup");
    eng::ComponentRegistry::add<map::MatchGameRechargePopup>("MatchGameRechargePopup");
    map::registerMapComponents();
    devtools::registerDevtoolsComponents();
}

std::string Game::checkContent() {
    registerComponents();
    // Templates and assets each keep a root of their own, and both must be set before the builds
    // and reads below. They stay set afterwards: makeSystems reads its JSON files by relative path
    // and sets no root itself.
    eng::templates().setContentRoot(folders_.content);
    eng::assets().setContentRoot(folders_.content);
    try {
        (void)eng::templates().build(eng::SceneManager::templateName(firstScene));
        (void)eng::templates().build(eng::SceneManager::templateName(Const::MAIN_SCENE_NAME));
        // Checked only for a developer run, so a broken panel template doesn't stop an ordinary
        // one.
        if (options_.dev) (void)eng::templates().build(devToolsTemplate);
        // A content folder without texts/ is accepted.
        if (fs::exists(folders_.content / "texts")) {
            eng::localisation().open(folders_.content / "texts");
            eng::localisation().setLanguage(eng::Localisation::fallbackLanguage);
        }
        // A store for this check alone, dropped on return; makeSystems loads its own. The calls
        // that discard their result are made for the exceptions they may throw.
        auto content = db::ConfigStore::load(folders_.content / "config");
        (void)content->startConfig();
        (void)content->field();
        (void)readAppSettings(folders_.content);
        (void)ServiceSettings(folders_.content);
        eng::assets().checkSliceTables();
        // The layout is checked against the loaded tables, so it has to come after them.
        map::MapConfig::load(map::Map::LAYOUT_FILE).validate(map::Map::LAYOUT_FILE, content.get());
        map::MinigamesSystem::ValidateLevels(*content);
        tutorial::validateTutorialContent();
    } catch (const map::LayoutError& e) {
        // The first error ends the check, so content with several faults shows them one run at a
        // time. Exceptions outside the three kinds caught here pass on to the caller.
        return fmt::format("bad content in {}: {}", folders_.content.string(), e.what());
    } catch (const eng::ContentError& e) {
        return fmt::format("bad content in {}: {}", folders_.content.string(), e.what());
    } catch (const db::ConfigError& e) {
        return fmt::format("bad content in {}: {}", folders_.content.string(), e.what());
    }
    return {};
}

// Works in stages: tables and settings, then timers and rules, then the conf's pointers, then the
// service keys and signal wiring, and last the enabling. Nothing is enabled until everything it
// may look up through the conf is in place.
void Game::makeSystems() {
    // The record is on the heap before anything points into it. The conf, the wiring and the price
    // hook keep addresses inside it, so it must not be replaced while they are in use.
    systems_ = std::make_unique<Systems>();
    auto& s = *systems_;
    s.content = db::ConfigStore::load(folders_.content / "config");
    const auto settings = readAppSettings(folders_.content);

    // With no app.json these lookups give their second argument: a tick delay of 1000 ms and 120
    // seconds for restoring energy.
    s.timeSystem.tickDelayMilliseconds = settings.value("tickDelayMilliseconds", 1000);
    auto restore = std::make_unique<RestoreEnergyTimeConsumer>("RestoreEnergyTimeConsumer",
                                                               settings.value("restoreEnergySeconds", 120));
    // Taken before the move below, which leaves restore null; the conf needs this address later.
    auto* restoreKind = restore.get();
    s.timeSystem.addTimeConsumer(std::move(restore));
    // The developer's test kind; nothing in play starts its timers.
    s.timeSystem.addTimeConsumer(
        std::make_unique<TimeConsumer>("TimeConsumer", settings.value("testTimerSeconds", 120),
                                       settings.value("testTimerView", std::string("hud/example_timer"))));
    // The rules register their own timer kinds; the merge tuning lives beside the other tables.
    s.mergeSystem = std::make_unique<mergeSystem::MergeSystem>(
        mergeSystem::MergeSystemContent::load(*s.content, (folders_.content / "config").string()), s.content->field(),
        s.timeSystem, s.specialEvents);
    auto& rules = *s.mergeSystem;
    // The storehouse opens from the board and the map alike; its window answers for the whole run.
    app::InjectService::Bind<mergeSystem::StorehouseWindow>(&StorehouseQarnPopup::window());
    s.specialEvents.configure(*s.content);
    // Passed by reference, not as unique_ptr like the two kinds above: the special events keep
    // ownership. The array holds base pointers so that one loop can serve all three.
    for (ATimeConsumer* kind : {&s.specialEvents.fallenStarTimeConsumer(), &s.specialEvents.preStartTimeConsumer(),
                                &s.specialEvents.eventTimeConsumer()})
        s.timeSystem.addTimeConsumer(*kind);
    s.timeSystem.addTimeConsumer(s.buildingsSystem.timeConsumer());
    s.timeSystem.addTimeConsumer(s.buildingsSystem.capacityTimeConsumer());

    // The sound file is optional; the sound system is enabled below either way.
    if (fs::exists(folders_.content / "sounds/soundConfig.json"))
        s.soundSystem.loadConfig(eng::assets().readJson("sounds/soundConfig.json"), "sounds/soundConfig.json");

    auto& conf = s.conf;
    // From here on the conf receives plain addresses and owns none of the systems or records
    // behind them.
    conf.content = s.content.get();
    for (const auto& l : s.content->expLevels.all()) conf.expLevels.push_back(l.get());
    conf.startConfig = &s.content->startConfig();
    // Only the first record counts: with three in the table the other two are ignored, and with
    // none the pointer is null.
    conf.rateUsConfig = s.content->rateUs.empty() ? nullptr : s.content->rateUs.all().front().get();
    conf.dbConfigVersion = settings.value("dbConfigVersion", std::string());
    conf.dbConfigLinkSource = settings.value("dbConfigLinkSource", std::string());
    conf.timeSystem = &s.timeSystem;
    conf.mergeSystem = s.mergeSystem.get();
    conf.soundSystem = &s.soundSystem;
    conf.specialEventsSystem = &s.specialEvents;
    s.activeEvents.emplace(s.specialEvents);
    conf.restoreEnergyTimeConsumer = restoreKind;
    conf.metaSystem = &s.metaSystem;
    conf.tutorialSystem = &s.tutorialSystem;
    s.tutorialGates.emplace(s.tutorialSystem);
    tutorial::loadTutorialContent(s.tutorialSystem);
    // The tutorial content is loaded in either case; the option only sets this flag.
    s.tutorialSystem.startSwitchedOff = options_.noTutorial;
    conf.minigamesSystem = &s.minigamesSystem;
    conf.buildingsSystem = &s.buildingsSystem;
    conf.shopSystem = &s.shopSystem;
    s.shopPort.emplace(s.shopSystem);
    // First record or null, as with rateUsConfig.
    s.shopSystem.shopConf = s.content->shops.empty() ? nullptr : s.content->shops.all().front().get();
    // The three hierarchies are looked up under fixed names, so renaming one in content means
    // changing it here too.
    s.shopSystem.coinsHierarchy = s.content->hierarchies.find("coins");
    s.shopSystem.gemsHierarchy = s.content->hierarchies.find("gems");
    s.shopSystem.energyHierarchy = s.content->hierarchies.find("energy");
    s.shopSystem.timeSystem = &s.timeSystem;
    for (const auto& offer : s.content->storehouseCellOffers.all())
        s.shopSystem.storehouseCellOffers.push_back(offer.get());
    // Takes no arguments, so the time system and the offers must already be in the shop's fields
    // when it is called.
    s.shopSystem.addTimeConsumers();
    // A second way to the shop beside the conf, for code that has the engine context but no App.
    eng::Context::current().service<shop::ShopRegistry>().system = &s.shopSystem;
    conf.backendAuthSystem = &s.backendAuth;
    s.adsSwitch.emplace(s.backendAuth);
    s.signIn.emplace(s.backendAuth);
    conf.pushNotificationsConfig = &s.pushNotificationsConfig;
    // There is no App yet to add components to, so the conf carries the steps and the four
    // functions below, each to be called later with the App.
    conf.startSteps = gameStartSteps();
    conf.addSocialController = addSocialController;
    conf.addPushNotifications = addPushNotifications;
    conf.addPurchaseService = addPurchaseService;
    conf.addAdvertService = addAdvertService;

    services::BackendTestPanel::shown = options_.dev;
    // Comes before the backend is enabled, so that its title id and application version are
    // already in place.
    configureServices(s.backendAuth, s.pushNotificationsConfig, folders_.content);
    // Turns the backend's pair into an optional, which keeps a price of zero apart from no price:
    // (true, 0) gives 0, while (false, 50) gives nullopt whatever the number.
    db::propSO::Generator::remoteSkipRebootPrice = [&auth = s.backendAuth](const std::string& id) {
        const auto [found, price] = auth.remoteConfig().SkipRebootForGenerator(id);
        return found ? std::optional<std::int32_t>(price) : std::nullopt;
    };

    // The cloud-save choice is the backend's; the game scene waits for it on App.
    s.backendAuth.onRemoteGSDBChecked = [] {
        // Looks the App up at the moment of the call, so a check that ends while no App exists
        // changes nothing.
        if (auto* app = App::I()) app->IsRemoteGSDBChecked = true;
    };
    // Captures the Systems record by reference and is stored inside that same record, so the
    // connection is not kept longer than what it refers to.
    s.wiring.push_back(signals::GSDBIsReadySignal::connect([&s] { s.backendAuth.GSDBIsReadyHandler(); }));
    // The handler is a static method, so the connection holds no pointer to this Game.
    if (options_.dev) s.wiring.push_back(signals::AppReadySignal::connect(&Game::addDeveloperTools));

    // The hub and the systems listen before any scene exists.
    s.backendAuth.enable();
    conf.enable();
    s.timeSystem.enable();
    s.content->field().enable();
    rules.enable();
    s.soundSystem.enable();
    s.buildingsSystem.Init();
    s.cutscenesSystem.Init();
    // By now the events have their tables and their three timer kinds are with the time system.
    s.specialEvents.enable();
}

// The panel can wreck a save and silences analytics: only a developer run has it. It joins the
// game scene once, then stays across scene loads.
void Game::addDeveloperTools() {
    auto* app = App::I();
    // Makes repeated signals harmless: the first finds no node of this name and adds the panel,
    // later ones find it and return. The template's root must therefore carry the name in
    // devToolsName.
    if (!app || eng::world().root().findTail(devToolsName)) return;
    eng::scenes().keepAcrossScenes(eng::templates().instantiate(devToolsTemplate, app->node()));
}

void Game::start(eng::Lifecycle& lifecycle) {
    eng::preferences().open(folders_.data / "preferences.json");
    eng::preferences().saveAtEveryFrameEnd();
    // A restart tears nothing down on the spot: it sets the flag and asks the loop to quit, and
    // the caller reads restartRequested() afterwards. The handler keeps this Game and the
    // lifecycle by reference, so both must outlive its use.
    platform::installLocalServices(platform::services(), folders_.services, [this, &lifecycle] {
        restartRequested_ = true;
        lifecycle.quit();
    });
    // The loading screen already keeps clear of a notch; the HUD's pinner follows later changes.
    ui::SafeAreaPinner::SyncScreenWithDevice();
    // Done before configure(), since a reset after it could wipe the folders just given.
    db::DBManager::resetClassState();
    mg::MetaSystem::resetInitProgress();
    db::DBManager::configure({folders_.data, folders_.resources, true});
    // A developer run reports nothing from its first line on, not only once the panel exists.
    if (options_.dev) services::GamePlayStatistics::skipStatistics = true;
    // Exceptions from loading content are not caught here and reach the caller. It has to run
    // before the scene loads, because the scene's components find the systems through the conf.
    makeSystems();
    // No frame of the game waits for the rasteriser: a picture new at its size arrives a frame
    // or two later, the same picture at another size standing in meanwhile.
    eng::assets().setDrawingAside(true);
    eng::popups().refresh();
    eng::scenes().loadNow(firstScene);
}

}  // namespace quorbel::qarn::app
