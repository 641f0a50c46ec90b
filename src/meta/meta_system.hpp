#pragma once
// The meta layer: tasks, chapters and the meta action queue, built when the game scene configures
// it. IsInitProgress reads true from the start of a run (and during each re-initialisation) until
// the map has been built and the layer marked itself complete; actions queued meanwhile wait.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/meta_action_type.hpp"
#include "engine/async/task.hpp"
#include "meta/chapters/chapter_screens.hpp"
#include "meta/chapters_system.hpp"
#include "meta/characters/characters_system.hpp"
#include "meta/dialogs/dialogs_system.hpp"
#include "meta/meta_task_buttons.hpp"
#include "meta/meta_task_queries.hpp"
#include "meta/tasks_system.hpp"
#include "meta/time_orders_system.hpp"

namespace quorbel::qarn {
class TimeSystem;
}
namespace quorbel::qarn::db {
class GameState;
class ConfigStore;
}  // namespace quorbel::qarn::db

namespace quorbel::qarn::mg {

class MetaActionsSystem;

class MetaSystem {
public:
    MetaSystem();
    ~MetaSystem();

    /// Builds the queue, then the task and chapter systems, from the game's content.
    void configure(db::GameState* gameState, TimeSystem* timeSystem);
    /// The same from given content and action configurations (tests, tools).
    void configure(db::GameState* gameState, const db::ConfigStore* content,
                   const std::vector<MetaActionConfig>& actions, TimeSystem* timeSystem = nullptr);
    /// The map has been built: the tasks and the chapter are brought up to date and announced,
    /// then the layer's initialisation is complete. After a map built afresh from its layout
    /// (needRefresh) the finished tasks put their buildings back first.
    void InitMapComplete(bool needRefresh = false);
    /// The save was replaced during play: rows are reloaded and the map initialised again.
    void ReloadAfterSaveReplaced();

    static bool IsInitProgress();
    /// A new run (or a test) starts with the layer initialising again.
    static void resetInitProgress();
    /// The action configurations of a content folder's metaActions.json; empty when unreadable.
    static std::vector<MetaActionConfig> loadActionConfigs(const std::filesystem::path& file);

    TasksSystem& tasksSystem() { return tasks_; }
    ChaptersSystem& chaptersSystem() { return chapters_; }
    DialogsSystem& dialogsSystem() { return dialogs_; }
    TimeOrdersSystem& timeOrdersSystem() { return timeOrders_; }
    CharactersSystem& charactersSystem() { return characters_; }
    MetaActionsSystem* actionsSystem() { return actions_.get(); }

    /// Developer jump: the saved tasks are reset and the map rebuilt with that task open;
    /// completes when the rebuild is done.
    eng::Task<> GoToTaskForCheats(std::string textId);

private:
    /// One-shot jobs that save upgrades left for the meta layer.
    void processConfigSchedules();
    /// The map on screen drops its elements and markers and builds them again: from the layout,
    /// or from the stored buildings.
    void rebuildMap(bool fromLayout);

    db::GameState* gs_ = nullptr;
    std::unique_ptr<MetaActionsSystem> actions_;
    TimeOrdersSystem timeOrders_;
    TasksSystem tasks_;
    ChaptersSystem chapters_;
    DialogsSystem dialogs_;
    CharactersSystem characters_;
    std::unique_ptr<ChapterScreens> chapterScreens_;
    eng::Connection saveReplaced_;
    // Answers the game's task and chapter queries for as long as this meta layer lives.
    MetaTaskQueries taskQueries_{*this};
    // Answers the HUD's task buttons for as long as this meta layer lives.
    MetaTaskButtons taskButtons_;
};

}  // namespace quorbel::qarn::mg
