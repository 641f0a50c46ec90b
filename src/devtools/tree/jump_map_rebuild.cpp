/*
 * Rebuilds the story map from the saved task rows: clear, wait a frame, lay out the buildings,
 * replay the completed tasks, then place the markers of open ones.
 */
#include "devtools/tree/jump_map_rebuild.hpp"

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/world.hpp"
#include "map/buildings/buildings_system.hpp"
#include "map/map.hpp"
#include "meta/meta_system.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::devtools {

eng::Task<> JumpMapRebuild::Run() {
    auto* found = eng::world().root().componentInChildren<map::Map>(true);
    if (!found || !found->built()) co_return;
    // The map can be destroyed during the wait, so it is held by a handle and checked again
    // afterwards.
    eng::Handle<map::Map> map(found);
    // Deferred destruction: a new element made this frame under a parent on its way out would go too.
    found->Clear();
    co_await eng::nextFrame();
    auto* conf = AppInfo::conf();
    auto* gs = AppInfo::gameState();
    if (!map || !conf || !conf->buildingsSystem || !conf->metaSystem || !gs) co_return;
    auto& buildings = *conf->buildingsSystem;
    auto& tasks = conf->metaSystem->tasksSystem();
    // Comes before the loop, because the tasks' changes are applied on top of this layout.
    buildings.Init(*map, true);
    int applied = 0;
    for (const auto& row : gs->getAllTasks()) {
        if (!row.isCompleted) continue;
        const auto* task = tasks.GetTaskSO(row.textID);
        // A saved row whose task is not in the content is skipped and not counted.
        if (!task) continue;
        map->RemoveTaskFromMap(task->name);
        buildings.UpdateTaskBuildings(*task);
        ++applied;
    }
    map->CheckNewTasks();
    eng::logInfo("developer jump: map rebuilt with the changes of {} completed tasks", applied);
}

}  // namespace quorbel::qarn::devtools
