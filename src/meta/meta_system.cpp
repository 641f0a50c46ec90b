/*
 * Wires the task, chapter, time order, dialogue and action systems together and takes them through
 * initialisation. configure connects them, InitMapComplete brings them up to date once the map
 * stands, and a replaced save or a developer jump repeats that with a reset and a map rebuild
 * first. All these paths share the in-progress flag: while it is up, MetaActionsSystem stores new
 * actions without starting them, so a path that runs during play must start the queue itself at
 * the end.
 */
#include "meta/meta_system.hpp"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/inject_service.hpp"
#include "core/meta_init_progress.hpp"
#include "engine/assets/assets.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "meta/story_map_port.hpp"
#include "state/config/config_store.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::mg {
namespace {

// One per engine context, so a second game in one process starts initialising again.
app::MetaInitProgress& initState() { return app::metaInitProgress(); }

}  // namespace

// Defined here because the header only forward-declares MetaActionsSystem, and its unique_ptr
// needs the complete type to delete it.
MetaSystem::MetaSystem() = default;
MetaSystem::~MetaSystem() = default;

std::vector<MetaActionConfig> MetaSystem::loadActionConfigs(const std::filesystem::path& file) {
    std::vector<MetaActionConfig> out;
    std::ifstream in(file);
    if (!in) {
        eng::logError("MetaSystem: no meta action configurations in {}", file.string());
        return out;
    }
    try {
        const auto doc = nlohmann::json::parse(in);
        for (const auto& item : doc) {
            // An unknown name skips that entry alone.
            const auto type = metaActionTypeByName(item.value("name", std::string()));
            if (!type) {
                eng::logError("MetaSystem: {} names no meta action type", item.value("name", std::string()));
                continue;
            }
            // Missing fields fall back to priority 0, no touch lock and no duplicates.
            out.push_back({*type, item.value("Priority", 0), item.value("LockedTouches", false),
                           item.value("AddedDuplicate", false)});
        }
    } catch (const std::exception& e) {
        // Broken JSON yields an empty list, but a wrongly typed field stops the loop midway and
        // the entries read before it are kept.
        eng::logError("MetaSystem: {} is unreadable: {}", file.string(), e.what());
    }
    return out;
}

void MetaSystem::configure(db::GameState* gameState, TimeSystem* timeSystem) {
    auto* conf = AppInfo::conf();
    const auto config = eng::assets().contentRoot() / "config";
    // Without an app configuration the content is null, and the overload below then has no first
    // time order to pass on.
    configure(gameState, conf ? conf->content : nullptr, loadActionConfigs(config / "metaActions.json"), timeSystem);
    dialogs_.configure(DialogsSystem::load(config / "dialogs.json"));
}

void MetaSystem::configure(db::GameState* gameState, const db::ConfigStore* content,
                           const std::vector<MetaActionConfig>& actions, TimeSystem* timeSystem) {
    gs_ = gameState;
    // The queue comes first, so actions queued by the steps below already have a receiver.
    actions_ = std::make_unique<MetaActionsSystem>(actions);
    const db::propSO::Task* firstTimeOrder = nullptr;
    if (content && !content->timeOrderCycles.empty())
        firstTimeOrder = content->timeOrderCycles.all().front()->firstTimeOrder;
    // The chapters are configured only further down; this merely hands over the member's address.
    timeOrders_.configure(timeSystem, &chapters_, firstTimeOrder);
    tasks_.configure(gameState, content, &timeOrders_);
    chapters_.configure(gameState, content);
    chapterScreens_ = std::make_unique<ChapterScreens>(chapters_);
    characters_.Init();
    saveReplaced_ = signals::GameStateReinitializedSignal::connect([this] { ReloadAfterSaveReplaced(); });
    // Left to the end because a scheduled job calls into tasks_, which must be configured by then.
    processConfigSchedules();
}

void MetaSystem::processConfigSchedules() {
    if (!gs_) return;
    using db::orm::Schedule;
    for (const auto& row : gs_->getSchedules(Schedule::ACTORS::MetaSystem, Schedule::ACTIVATORS::Configure)) {
        const auto action = row.knownAction();
        if (!action) {
            eng::logError("Don't know about Schedule.action({})", row.action);
        } else if (*action == Schedule::ACTIONS::BuildStorehouseIfPartiallyBuilded) {
            eng::logInfo("MARK: the storehouse left half built is finished");
            tasks_.CheckStorehouseMigration();
            // Deleting the row makes the job run once. Rows with an unknown or unhandled action
            // stay and are logged again at the next configure.
            gs_->deleteSchedule(row);
        } else {
            eng::logError("Don't know how to process Schedule.action({})", row.action);
        }
    }
}

void MetaSystem::InitMapComplete(bool needRefresh) {
    initState().inProgress = true;
    // Read before the systems below initialise: a save without chapters marks a first launch.
    const bool firstLaunch = gs_ && gs_->getAllChapters().empty();
    tasks_.Init(needRefresh, firstLaunch);
    chapters_.InitCurrentChapter();
    // Lowered before the signal, so an action queued by one of its listeners can start right away.
    initState().inProgress = false;
    signals::InitMapCompleteSignal::dispatch();
}

void MetaSystem::rebuildMap(bool fromLayout) {
    // Does nothing when no map is registered.
    if (auto* map = app::InjectService::Get<StoryMapPort>()) map->Rebuild(fromLayout);
}

void MetaSystem::ReloadAfterSaveReplaced() {
    // Raised here already, so that actions queued during the reset and the rebuild wait as well;
    // InitMapComplete lowers it.
    initState().inProgress = true;
    tasks_.Reset(false);
    timeOrders_.Rederive(gs_);
    // The old save's buildings and markers leave the map; the new save's take their place.
    rebuildMap(false);
    InitMapComplete();
    // Starts what was queued while the flag was up, since toQueue did not.
    if (actions_) actions_->StartNextAction(false);
}

// The id is taken by value, so the coroutine owns its copy whenever the body runs.
eng::Task<> MetaSystem::GoToTaskForCheats(std::string textId) {
    if (!gs_ || !tasks_.GetTaskSO(textId)) {
        eng::logError("MetaSystem: no task {} to jump to", textId);
        co_return;
    }
    const auto* start = AppInfo::conf() ? AppInfo::conf()->startConfig : nullptr;
    // A task from the start configuration needs no inserted row; it is passed to tasks_.Init below
    // in the place of the first-launch flag.
    const bool inStart = start && std::find(start->tasks.begin(), start->tasks.end(), textId) != start->tasks.end();
    initState().inProgress = true;
    tasks_.Reset(true);
    timeOrders_.DeleteTimeOrderTimer();
    timeOrders_.Rederive(gs_);
    chapters_.GoToChapterForCheats(textId);
    if (!inStart) {
        tasks_.InsertTaskToDB(textId);
        tasks_.InsertTaskForCheats(textId);
    }
    // The in-progress flag stays up across this frame, so actions queued meanwhile are held back.
    co_await eng::nextFrame();
    // Everything before the task counts as done, and the map shows what those tasks built; what
    // the task opens is current.
    rebuildMap(true);
    // Called directly, not through InitMapComplete, which would work out the first-launch flag
    // from the saved chapters.
    tasks_.Init(true, inStart);
    chapters_.InitCurrentChapter();
    initState().inProgress = false;
    signals::InitMapCompleteSignal::dispatch();
    if (actions_) actions_->StartNextAction(false);
}

bool MetaSystem::IsInitProgress() { return initState().inProgress; }

void MetaSystem::resetInitProgress() { initState().inProgress = true; }

}  // namespace quorbel::qarn::mg
