#pragma once
// The meta layer: tasks, dialogues, chapters, cutscenes and the meta action queue, built when
// the game scene configures it. IsInitProgress reads true from the start of a run (and during
// each re-initialisation) until the map has been built and the layer marked itself complete.

#include <memory>
#include <string>

#include "engine/async/task.hpp"

#include "meta/tasks_system.hpp"

namespace quorbel::qarn {
class TimeSystem;
}
namespace quorbel::qarn::db {
class GameState;
}

namespace quorbel::qarn::mg {

class MetaSystem {
public:
    /// Builds the task, dialogue, chapter, cutscene and action-queue systems.
    void configure(db::GameState* gameState, TimeSystem* timeSystem);
    /// The map has been built: the layer's initialisation is complete.
    void InitMapComplete();

    static bool IsInitProgress();
    /// A new run (or a test) starts with the layer initialising again.
    static void resetInitProgress();

    TasksSystem& tasksSystem() { return tasks_; }

    /// Developer jump: the saved tasks are reset and the map rebuilt with that task open;
    /// completes when the rebuild is done.
    eng::Task<> GoToTaskForCheats(std::string textId);

private:
    TasksSystem tasks_;
};

}  // namespace quorbel::qarn::mg
