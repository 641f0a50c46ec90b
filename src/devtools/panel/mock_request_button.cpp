/*
 * Serves many different panel buttons from one table, where a row holds a request name, a danger
 * flag, the action of a tap and, for some, a state colour. A button keeps only the name from its
 * template and looks up the row whenever it needs it. After a tap the colour is worked out from
 * the current state, and it is drawn again when the database reports its initialisation complete.
 */
#include "devtools/panel/mock_request_button.hpp"

#include <array>
#include <functional>

#include "core/app/app.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/example_timer_visualiser.hpp"
#include "core/game_play_statistics.hpp"
#include "core/inject_service.hpp"
#include "core/signals/dev_panel_signals.hpp"
#include "core/timer_signals.hpp"
#include "devtools/panel/fps_monitor.hpp"
#include "devtools/panel/show_cheats.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "map/map.hpp"
#include "map/map_config.hpp"
#include "meta/meta_signals.hpp"
#include "meta/task_popup.hpp"
#include "shop/workers/ads_manager.hpp"
#include "state/db_manager.hpp"
#include "state/db_signals.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"
#include "tutorial/tutorial_signals.hpp"

namespace quorbel::qarn::devtools {

namespace {

constexpr std::string_view mapTestScene = "map_test";
constexpr std::uint32_t GREEN = 0x6CC04A, GREY = 0xABA497, NEUTRAL = 0xFFFFFF;

// A coroutine of its own, because the advert has to be awaited and a tap handler cannot wait. If
// the manager is gone by the time it runs, nothing is shown.
eng::Task<> showAdvert(eng::Handle<shop::AdsManager> ads, shop::AdsPlacement placement) {
    if (auto* a = ads.get()) (void)co_await a->showADAsync(placement);
}

// The nearest ancestor with the component is used; the search from the world's root runs only when
// no ancestor has one.
void toggleCheats(const eng::Node& from) {
    for (auto* n = from.parent(); n; n = n->parent())
        if (auto* toggle = n->component<ShowCheats>()) {
            toggle->ToggleCheatsView();
            return;
        }
    if (auto* toggle = eng::world().root().componentInChildren<ShowCheats>(true)) toggle->ToggleCheatsView();
}

void openTasksTree(const eng::Node& from) {
    if (auto* tree = eng::world().root().findTail("TasksTree")) tree->setActive(true);
    toggleCheats(from);
}

// The task bar's two test switches, as the panel last set them.
struct Switches {
    bool ordersComplete = false, taskFastComplete = false;
};
// Held by the context and not by a button, so the values outlive the button that set them and are
// the same for each one.
Switches& switches() { return eng::Context::current().service<Switches>(); }
constexpr std::uint32_t SWITCH_ON = 0xFFCD3C;  // gold base

// Only while a task popup is the visible one: the task is taken before the popup goes.
void completeOpenTask(const eng::Node& from) {
    auto* popup = eng::popups().current();
    // With no popup, another popup or no task in it, nothing is sent and the panel is left as it
    // is.
    if (!popup || popup->popupName() != "TaskPopup") return;
    const auto* shown = popup->node().component<mg::TaskPopup>();
    const db::propSO::Task* task = shown ? shown->task() : nullptr;
    if (!task) return;
    signals::CompleteTaskSignal::dispatch(task);
    eng::popups().hide(*popup, false);
    toggleCheats(from);
}

// The layout file as it is now (a developer's export): the map takes it and moves what stands.
// A layout the game would refuse is logged and the old one kept.
void reloadMapLayout(const eng::Node& from) {
    auto* map = app::InjectService::Get<map::Map>();
    if (!map) return;
    try {
        // The new layout is loaded and validated apart from the map, so a LayoutError thrown by
        // either step skips SetMapConfig and the map keeps what it has.
        auto fresh = map::MapConfig::load(map->layoutFile);
        const auto* conf = AppInfo::conf();
        fresh.validate(map->layoutFile, conf ? conf->content : nullptr);
        // Counted before the move, because the content of fresh cannot be relied on after it.
        const auto count = fresh.Elements.size();
        map->SetMapConfig(std::move(fresh));
        map->UpdateMapElementsPositions();
        eng::logInfo("Map layout reloaded from {}: {} elements", map->layoutFile, count);
    } catch (const map::LayoutError& e) {
        eng::logError("Map layout not reloaded: {}", e.what());
    }
    // Runs after a success and after a refused layout alike; only a missing map returns earlier.
    toggleCheats(from);
}

// The story map alone, in its own scene: the game scene gives way to it, all but the open save,
// from which the map builds what stands on it.
void openMapTest(const eng::Node& from) {
    toggleCheats(from);
    // Has to come before loadAsync, so the save's node is already marked to be kept when the scene
    // change begins.
    if (auto* db = db::DBManager::instance()) eng::scenes().keepAcrossScenes(db->node());
    eng::scenes().loadAsync(std::string(mapTestScene));
}

// Searched for on each call, so no pointer to the monitor is kept across a scene change.
FpsMonitor* fpsMonitor() { return eng::world().root().componentInChildren<FpsMonitor>(true); }

}  // namespace

struct MockRequestButton::Request {
    std::string_view name;
    bool dangerous;
    // Receives the tapped button, so a row can use its node or settings such as targetFPS and
    // adsPlacement.
    std::function<void(MockRequestButton&)> send;
    /// The state colour, for buttons that show one.
    std::function<std::optional<std::uint32_t>()> state;
};

namespace {

using R = MockRequestButton::Request;
// Built on the first call and kept for the rest of the run, so the row pointers returned by entry
// stay valid. The names are what templates write in `request`, so renaming one makes load fail for
// templates with the old name. The size is part of the type: a new row needs the 20 raised in both
// places.
const std::array<R, 20>& requests() {
    static const std::array<R, 20> table{{
        {"timeForward", false, [](auto&) { signals::AskToTimeForwardSignal::dispatch(); }, {}},
        {"testTimer", false, [](MockRequestButton& b) { ExampleTimerVisualiser::StartTestTimer(b.node()); }, {}},
        {"dumpInfo", false, [](auto&) { signals::AskToDumpDBInfo::dispatch(); }, {}},
        {"randomProps", false, [](auto&) { signals::AskToCreateRandomChips::dispatch(); }, {}},
        {"initDB",
         false,
         [](auto&) {
             // The enabled request buttons listen to this same signal, so a tap here also redraws
             // their colours.
             eng::logInfo("Send DBInitialisationCompleteSignal");
             signals::DBInitialisationCompleteSignal::dispatch();
         },
         {}},
        {"disableTutorial", false, [](auto&) { signals::DeactivateTutorialSignal::dispatch(); }, {}},
        {"resetTutorial",
         false,
         [](auto&) {
             if (auto* gs = AppInfo::gameState()) gs->setTutorialIsDisabled(false);
         },
         {}},
        {"changeFps",
         false,
         [](MockRequestButton& b) {
             if (auto* app = App::I()) app->setTargetFrameRate(b.targetFPS);
             eng::logInfo("Application target frame rate set to {}", b.targetFPS);
         },
         {}},
        {"openTasksTree", false, [](MockRequestButton& b) { openTasksTree(b.node()); }, {}},
        {"completeOpenTask", false, [](MockRequestButton& b) { completeOpenTask(b.node()); }, {}},
        {"reloadMapLayout", false, [](MockRequestButton& b) { reloadMapLayout(b.node()); }, {}},
        {"mapTest", false, [](MockRequestButton& b) { openMapTest(b.node()); }, {}},
        {"fpsMonitor", false,
         [](auto&) {
             if (auto* m = fpsMonitor()) m->node().setActive(!m->node().activeSelf());
         },
         [] {
             // A monitor that cannot be found is shown grey, the same as one that is switched off.
             auto* m = fpsMonitor();
             return std::optional<std::uint32_t>(m && m->node().activeSelf() ? GREEN : GREY);
         }},
        {"ordersComplete", false,
         [](auto&) {
             // A reference into the shared service: the flip is stored first, so the signal and
             // the colour drawn after the tap both use the new value.
             auto& on = switches().ordersComplete;
             on = !on;
             signals::SetOrdersCompleteSignal::dispatch(on);
         },
         [] { return std::optional<std::uint32_t>(switches().ordersComplete ? SWITCH_ON : NEUTRAL); }},
        {"taskFastComplete", false,
         [](auto&) {
             auto& on = switches().taskFastComplete;
             on = !on;
             signals::SetTaskFastCompleteSignal::dispatch(on);
         },
         [] { return std::optional<std::uint32_t>(switches().taskFastComplete ? SWITCH_ON : NEUTRAL); }},
        {"initialField", true, [](auto&) { signals::AskToCreateInitialFieldSignal::dispatch(); }, {}},
        {"clearProps", true, [](auto&) { signals::AskToClearProps::dispatch(); }, {}},
        {"ad",
         true,
         [](MockRequestButton& b) {
             // The handle and the placement are passed by value, so the coroutine does not refer
             // to the button after the tap has returned.
             if (auto* app = App::I()) eng::spawn(showAdvert(app->adsManager, b.adsPlacement));
         },
         {}},
        {"switchDB", true, [](auto&) { signals::SwitchStoringPlaceOfGSDBSignal::dispatch(); },
         [] {
             // Green means that the database is in memory; grey covers both the file and no
             // database at all.
             const auto* db = db::DBManager::instance();
             return std::optional<std::uint32_t>(db && db->isInMemoryDBMode ? GREEN : GREY);
         }},
        {"stat", true,
         [](auto&) { services::GamePlayStatistics::skipStatistics = !services::GamePlayStatistics::skipStatistics; },
         [] { return std::optional<std::uint32_t>(services::GamePlayStatistics::skipStatistics ? GREY : GREEN); }},
    }};
    return table;
}

}  // namespace

void MockRequestButton::load(const eng::Props& props) {
    MockControl::load(props);
    request = props.require<std::string>("request");
    // Optional in the template: without the property the member keeps the value it already has.
    targetFPS = props.get("targetFPS", targetFPS);
    adsPlacement = static_cast<shop::AdsPlacement>(props.get("adsPlacement", static_cast<int>(adsPlacement)));
    // Has to follow the reading of request, because entry searches by that name.
    if (!entry()) props.fail("request", "names no panel request");
}

// Gives null for a name outside the table, which can also happen before load has set one, so the
// callers test the result.
const MockRequestButton::Request* MockRequestButton::entry() const {
    for (const auto& r : requests())
        if (r.name == request) return &r;
    return nullptr;
}

bool MockRequestButton::dangerous() const {
    const auto* r = entry();
    return r && r->dangerous;
}

void MockRequestButton::onEnable() {
    MockControl::onEnable();
    // The database's move back to its file ends frames after the tap: show where it ended up.
    listen<signals::DBInitialisationCompleteSignal>([this] { drawState(); });
    // The state can change while the button is disabled, so each enable draws it afresh.
    drawState();
}

// The action runs before the drawing, so the colour shows the state after the tap. When an action
// finishes later, as a database switch can, the listener set in onEnable draws again.
void MockRequestButton::onTap() {
    if (const auto* r = entry()) r->send(*this);
    drawState();
}

void MockRequestButton::drawState() {
    const auto* r = entry();
    // Rows whose last entry is {} hold an empty std::function, and calling that would throw
    // std::bad_function_call; their buttons keep the colour they have.
    if (!r || !r->state) return;
    paint(r->state().value_or(NEUTRAL));
}

}  // namespace quorbel::qarn::devtools
