/*
 * Moves tasks from locked to open to completed, keeping the save's rows, the configuration records
 * and the lists of open tasks in step. configure wires the state and the signals and comes first;
 * Init then repairs the save against the configuration and opens what is due. A completion signal
 * changes the row, takes chips or coins and pays rewards inside one save action, queues the map's
 * show, and then walks the unlocks again. The row map, open lists, completed-order count and chip
 * counts are caches over the save, so a change to rows or chips has to reach them too.
 */
#include "meta/tasks_system.hpp"

#include <algorithm>

#include "board/rules/merge_system.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/const.hpp"
#include "core/game_play_statistics.hpp"
#include "core/hud/coins_widget.hpp"
#include "core/hud/top_panel_mb.hpp"
#include "core/inject_service.hpp"
#include "core/rewarded_adverts.hpp"
#include "core/shop_port.hpp"
#include "core/signals/app_signals.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/async/task.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "engine/core/random.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "meta/story_map_port.hpp"
#include "meta/time_orders_system.hpp"
#include "state/config/config_store.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::mg {
namespace {

using propSO = db::propSO::Task;

// Lives in the engine context as a service and not in the system, so the static autoPlayActive can
// read it without an instance.
struct Switches {
    bool autoPlay = false;
};
Switches& switches() { return eng::Context::current().service<Switches>(); }

// A receiver gets the payload back with std::any_cast, which matches the exact type, so the type
// passed here is part of the contract: a std::string for a dialogue, a const task pointer for a
// text hint.
void enqueue(MetaActionType type, const std::any& data = {}) { MetaActionsSystem::AddedMetaAction(type, data); }

/// Whether the task's place on the map has a camera step of its own; without a map, none.
bool hasEnabledCameraStep(const std::string& taskName) {
    auto* map = app::InjectService::Get<StoryMapPort>();
    if (!map) {
        eng::logInfo("TasksSystem: no map to move the camera to {}", taskName);
        return false;
    }
    return map->HasEnabledCameraStep(taskName);
}

}  // namespace

TasksSystem::TasksSystem() = default;
TasksSystem::~TasksSystem() = default;

bool TasksSystem::autoPlayActive() { return switches().autoPlay; }

void TasksSystem::PrintStringsList(std::string_view prefix, const std::vector<std::string>& list) {
    std::string line(prefix);
    for (const auto& name : list) line.append(name).append("    ");
    eng::log(eng::LogLevel::Error, line);
}

void TasksSystem::PrintTasksORMList(std::string_view prefix, const std::vector<db::orm::Task>& rows) {
    std::string line(prefix);
    for (const auto& row : rows) line.append(row.textID).append("    ");
    eng::log(eng::LogLevel::Error, line);
}

// The steps depend on each other. The name map is filled before loadRows, which skips rows it
// cannot find there, and the rows are loaded before the time orders receive this system. Calling
// it again replaces the maps and the connections. The records are kept as raw pointers, so the
// configuration must outlive this system.
void TasksSystem::configure(db::GameState* gs, const db::ConfigStore* content, TimeOrdersSystem* timeOrders) {
    gameState = gs;
    content_ = content;
    timeOrders_ = timeOrders;
    order_.clear();
    tasksSO_.clear();
    if (content_)
        for (const auto& t : content_->tasks.all()) {
            order_.push_back(t.get());
            tasksSO_[t->name] = t.get();
        }
    loadRows();
    using namespace signals;
    conns_.clear();
    if (timeOrders_) {
        std::vector<db::TimeOrderCycle> cycles;
        // The first cycle record is the one used; with no record the time orders start with an
        // empty cycle list.
        if (content_ && !content_->timeOrderCycles.empty())
            cycles = content_->timeOrderCycles.all().front()->timeOrderCyclesList;
        timeOrders_->Init(this, std::move(cycles), gs);
    }
    conns_.push_back(
        CompleteTaskSignal::connect([this](const propSO* const& t) { CompleteTaskSignalHandler(t, false); }));
    conns_.push_back(SetOrdersCompleteSignal::connect([this](const bool& v) { cheatOrdersComplete_ = v; }));
    conns_.push_back(SetTaskFastCompleteSignal::connect([this](const bool& v) { cheatTaskFastComplete_ = v; }));
    conns_.push_back(SetAutoPlaySignal::connect([](const bool& v) { switches().autoPlay = v; }));
    // No order coins are flying on this path, hence false: a grant is then paid straight to the
    // profile.
    conns_.push_back(CheckIsProgressBlockedSignal::connect([this] { progressBlockedGrant(false); }));
    conns_.push_back(
        TimeOrderTimerCompleteSignal::connect([this](const db::orm::QarnTimer&) { onTimeOrderTimerComplete(); }));
    // Heard before any view's reaction to the same change, so none of them reads an old count.
    conns_.push_back(
        FieldCellWasChangedSignal::connect([this](const std::vector<db::orm::FieldCellView>&) { ForgetChipCounts(); }));
    conns_.push_back(RefreshGameStateSignal::connect([this](db::GameState*) { ForgetChipCounts(); }));
    conns_.push_back(GameStateReinitializedSignal::connect([this] { ForgetChipCounts(); }));
}

// Rebuilds the row cache and the completed-order count from the save. A row without a
// configuration stays in the save but is kept out of the cache, so GetTaskORM does not see it;
// CheckStorehouseMigration reads such rows from the game state directly.
void TasksSystem::loadRows() {
    tasksORM_.clear();
    currentCompleteOrders_ = 0;
    if (!gameState) return;
    for (auto row : gameState->getAllTasks()) {
        const auto* so = GetTaskSO(row.textID);
        if (!so) {
            eng::logError("TasksSystem: the save names task {}, which no configuration has; it is skipped", row.textID);
            continue;
        }
        // Every open row gets its giver back, story tasks too: saves from before the givers were
        // stored have none, and an empty name is no giver either.
        if (row.isAvailable && !row.isCompleted && (!row.characterTextID || row.characterTextID->empty())) {
            row.characterTextID = GetOrderUniqueCharacter(*so);
            gameState->updateTask(row);
        }
        if (row.isCompleted && so->isOrder()) ++currentCompleteOrders_;
        tasksORM_[row.textID] = row;
    }
}

// ---- rows

std::optional<db::orm::Task> TasksSystem::InsertTaskToDB(const std::string& textId, bool available, bool completed) {
    // An existing row wins: it comes back unchanged and the two flags are ignored. Callers that
    // want to change a row must use UpdateTaskInDB, and callers that insert must look at the
    // returned row's isCompleted.
    if (!gameState) return std::nullopt;
    if (auto it = tasksORM_.find(textId); it != tasksORM_.end()) return it->second;
    if (auto existing = gameState->getTask(textId)) return existing;
    db::orm::Task row{textId, available, completed, std::nullopt};
    // The giver is drawn once and stored with the row, so the same islander is shown after a
    // restart.
    if (const auto* so = GetTaskSO(textId); so && (so->isOrder() || so->IsTimeOrder()))
        row.characterTextID = GetOrderUniqueCharacter(*so);
    gameState->insertTask(row);
    tasksORM_[textId] = row;
    return row;
}

// Takes the row by value and replaces just the two flags, so the stored giver survives. An empty
// row is accepted and does nothing, which lets callers pass the result of GetTaskORM unchecked.
// The open lists are left as they are.
void TasksSystem::UpdateTaskInDB(std::optional<db::orm::Task> row, bool available, bool completed) {
    if (!row || !gameState) return;
    row->isAvailable = available;
    row->isCompleted = completed;
    gameState->updateTask(*row);
    tasksORM_[row->textID] = *row;
}

// Drops the row from the save and the cache but not from the open lists; a caller removing an open
// task has to call RemoveFromCurrentTasks as well.
void TasksSystem::DeleteTaskFromDB(std::optional<db::orm::Task> row) {
    if (!row || !gameState) return;
    gameState->deleteTask(*row);
    tasksORM_.erase(row->textID);
}

std::optional<db::orm::Task> TasksSystem::GetTaskORM(const std::string& taskTextID) const {
    auto it = tasksORM_.find(taskTextID);
    if (it != tasksORM_.end()) return it->second;
    return std::nullopt;
}

const db::propSO::Task* TasksSystem::GetTaskSO(const std::string& taskTextID) const {
    auto it = tasksSO_.find(taskTextID);
    return it == tasksSO_.end() ? nullptr : it->second;
}

bool TasksSystem::IsTaskCompleted(const std::string& taskTextID) const {
    // A task with no row counts as not completed, which keeps its followers locked.
    auto row = GetTaskORM(taskTextID);
    return row && row->isCompleted;
}

bool TasksSystem::IsAvailable(const std::string& taskTextID) const {
    auto row = GetTaskORM(taskTextID);
    return row && row->isAvailable;
}

// ---- current lists

std::vector<const db::propSO::Task*>& TasksSystem::listOf(const db::propSO::Task& task) {
    if (task.isOrder()) return currentOrders_;
    if (task.isOrdinaryTask()) return currentTasks_;
    if (task.IsTimeOrder()) return currentTimeOrders_;
    // A task of no listed kind lands in a throwaway list, so callers can append without a check;
    // rebuildLists and GetCurrentTasks empty it.
    return none_;
}

// Derives the three lists from the rows by walking the configuration order, so a rebuild also
// undoes the order left by GetCurrentTasksWithSorting. A task is open when its row is available
// and not completed.
void TasksSystem::rebuildLists() {
    currentTasks_.clear();
    currentOrders_.clear();
    currentTimeOrders_.clear();
    for (const auto* so : order_) {
        auto row = GetTaskORM(so->name);
        if (!row || !row->isAvailable || row->isCompleted) continue;
        if (so->isActivator()) continue;
        listOf(*so).push_back(so);
    }
    none_.clear();
}

const std::vector<const db::propSO::Task*>& TasksSystem::GetCurrentTasks(TaskType type) {
    // An empty story or order list is taken as not built yet. The rebuild clears and refills the
    // vectors, so a reference from an earlier call may change under its holder: copy the list
    // before a loop that can unlock or complete tasks.
    if (currentTasks_.empty() || currentOrders_.empty()) rebuildLists();
    switch (type) {
        case TaskType::TimeOrder:
            return currentTimeOrders_;
        case TaskType::Task:
            return currentTasks_;
        case TaskType::Order:
            return currentOrders_;
        default:
            none_.clear();
            return none_;
    }
}

// Sorts the live list in place, so later GetCurrentTasks calls see the same order until a rebuild.
// With readiness no, yes, yes for A, B, C, the first pass gives B, A, C and the second B, C, A:
// ready tasks move ahead and B stays before C.
const std::vector<const db::propSO::Task*>& TasksSystem::GetCurrentTasksWithSorting(TaskType type) {
    // Called for its possible rebuild; the list itself is picked again below because it must be
    // writable.
    GetCurrentTasks(type);
    auto& list = type == TaskType::Task        ? currentTasks_
                 : type == TaskType::Order     ? currentOrders_
                 : type == TaskType::TimeOrder ? currentTimeOrders_
                                               : none_;
    // A stable insertion sort: the lists hold a handful of tasks, and alike ones keep their turn.
    for (std::size_t i = 1; i < list.size(); ++i)
        for (std::size_t j = i; j > 0 && CompareTasks(*list[j], *list[j - 1]); --j) std::swap(list[j], list[j - 1]);
    return list;
}

bool TasksSystem::CompareTasks(const db::propSO::Task& a, const db::propSO::Task& b) const {
    // True just when a is ready and b is not. Two tasks of equal readiness compare false both
    // ways, which is what keeps the insertion sort stable.
    return IsTaskTargetsAvailableStatic(a) && !IsTaskTargetsAvailableStatic(b);
}

std::vector<const db::propSO::Task*> TasksSystem::GetNotCompletedTasks() const {
    std::vector<const propSO*> out;
    // Tasks that have no row yet are included, not just the open ones.
    for (const auto* so : order_)
        if (!IsTaskCompleted(so->name)) out.push_back(so);
    return out;
}

const db::propSO::Task* TasksSystem::GetTaskByChipTextID(const std::string& chipTextID) {
    // Searches open orders alone, in list order, and returns the first that asks for the chip,
    // whatever amount it wants or the board already holds.
    for (const auto* t : GetCurrentTasks(TaskType::Order))
        for (const auto& target : t->collectTargets)
            if (target.chipTextID == chipTextID) return t;
    return nullptr;
}

bool TasksSystem::isChipRequiredForTask(const std::string& chipTextID) {
    return GetTaskByChipTextID(chipTextID) != nullptr;
}

bool TasksSystem::IsTaskTargetsAvailable(const std::string& textId) const {
    const auto* so = GetTaskSO(textId);
    return so && IsTaskTargetsAvailableStatic(*so);
}

// Counting chips means a query of the game state, and sorting and readiness checks ask for the
// same chip repeatedly, so counts are kept for one frame. Zero is cached like other counts. A
// board change within the frame must go through ForgetChipCounts, which the signals connected in
// configure do, or readiness would be judged on old numbers.
std::int32_t TasksSystem::AccessibleChipCount(const std::string& chipTextID) const {
    if (!gameState) return 0;
    if (const auto frame = eng::Context::current().clock.frameCount(); frame != chipCountsFrame_) {
        chipCounts_.clear();
        chipCountsFrame_ = frame;
    }
    if (auto it = chipCounts_.find(chipTextID); it != chipCounts_.end()) return it->second;
    const auto count = static_cast<std::int32_t>(gameState->getAccessableChipsByTextID(chipTextID).size());
    chipCounts_.emplace(chipTextID, count);
    return count;
}

bool TasksSystem::IsTaskTargetsAvailableStatic(const db::propSO::Task& task) const {
    // Without a game state nothing is ready; with one, a task that has no targets is ready at
    // once.
    if (!gameState) return false;
    for (const auto& target : task.collectTargets)
        if (AccessibleChipCount(target.chipTextID) < target.amount) return false;
    return true;
}

bool TasksSystem::IsAbleToComplete(const db::propSO::Task& task) const {
    if (!gameState) return false;
    // A target asking for no chip is met already; the hand-in takes nothing for it.
    if (task.isOrder() || task.IsTimeOrder()) return IsTaskTargetsAvailableStatic(task);
    // Story tasks are judged by price alone, and an exact match is enough: 50 coins pay for a task
    // costing 50.
    return gameState->coins() >= task.costCoins;
}

// Counts the affordable story tasks and remembers them, so a task is announced when it becomes
// affordable and not on each call. One that stops being affordable is forgotten and can be
// announced again later. One signal at most goes out per call, for the last newcomer: if A was
// known and B and C are new, the result is 3 and the signal names C.
std::int32_t TasksSystem::GetCountTaskTargetsAvailable() {
    std::int32_t count = 0;
    const propSO* fresh = nullptr;
    const auto tasks = GetCurrentTasks(TaskType::Task);
    for (const auto* t : tasks) {
        auto at = std::find(readyToCompleteTasks_.begin(), readyToCompleteTasks_.end(), t);
        if (!IsAbleToComplete(*t)) {
            if (at != readyToCompleteTasks_.end()) readyToCompleteTasks_.erase(at);
            continue;
        }
        ++count;
        if (at == readyToCompleteTasks_.end()) {
            readyToCompleteTasks_.push_back(t);
            fresh = t;
        }
    }
    // Sent after the loop, because a listener that completes a task erases from
    // readyToCompleteTasks_ and would invalidate the iterators used above.
    if (fresh) signals::OnTaskReadyToComplete::dispatch(fresh);
    return count;
}

// Open orders come first, then uncompleted ones in configuration order, whether or not their
// prerequisites are met. With three open orders and a depth of 5, two following orders are added
// before the early return.
std::vector<const db::propSO::Task*> TasksSystem::GetActiveAndFollowingOrdersList(std::size_t depth) {
    std::vector<const propSO*> list;
    for (const auto* t : GetCurrentTasks(TaskType::Order))
        if (!IsTaskCompleted(t->name)) list.push_back(t);
    for (const auto* so : order_) {
        if (!so->isOrder() || std::find(list.begin(), list.end(), so) != list.end()) continue;
        if (IsTaskCompleted(so->name)) continue;
        list.push_back(so);
        if (list.size() == depth) return list;
    }
    return list;
}

// Picks a giver at random from the task's character set, leaving out those already used by open
// orders. With a set of A, B and C, and A and C busy, B is certain; with all three busy the whole
// set is used again and a giver repeats. Without a set, or with an empty one, the task's own icon
// character stands in.
std::string TasksSystem::GetOrderUniqueCharacter(const db::propSO::Task& task) {
    const db::OrderCharacter* set = content_ ? content_->orderCharacters.find(task.orderCharactersTextID) : nullptr;
    if (!set) {
        eng::logError("Not find orderCharacter for id = {}", task.name);
        return task.characterIconTextID;
    }
    auto candidates = set->Characters;
    for (const auto* t : currentOrders_) {
        auto row = GetTaskORM(t->name);
        if (!row || !row->characterTextID) continue;
        if (auto at = std::find(candidates.begin(), candidates.end(), *row->characterTextID); at != candidates.end())
            candidates.erase(at);
    }
    const auto& pool = candidates.empty() ? set->Characters : candidates;
    if (pool.empty()) return task.characterIconTextID;
    // The pool is known to be non-empty here, so the upper bound cannot fall below 0.
    return pool[static_cast<std::size_t>(eng::random().range(0, static_cast<int>(pool.size()) - 1))];
}

std::optional<std::string> TasksSystem::GetOrderCharacter(const std::string& textId) const {
    auto row = GetTaskORM(textId);
    return row ? row->characterTextID : std::nullopt;
}

// ---- unlocking

bool TasksSystem::prerequisitesMet(const db::propSO::Task& task) const {
    // A null prerequisite blocks the task, while an empty list lets it through.
    for (const auto* pre : task.requiredCompletedTasks)
        if (!pre || !IsTaskCompleted(pre->name)) return false;
    return true;
}

// One walk in configuration order that opens whatever has become due. The first flag holds back
// opening dialogues, the second lets newly inserted tasks ask for a map marker.
void TasksSystem::UnlockNextTasks(bool silenceUnlock, bool needAddedTaskIconOnMap) {
    // A copy: completion of an autocomplete task inserts while the walk goes on.
    const auto walk = order_;
    for (const auto* so : walk) {
        // The row is read afresh at each step: an autocomplete task inserted earlier in the walk
        // may complete at once and run a nested walk, which has by then opened or completed later
        // tasks.
        auto row = GetTaskORM(so->name);
        if (row && row->isCompleted) continue;
        const auto* cap =
            content_ ? (content_->ordersAvailable.empty() ? nullptr : content_->ordersAvailable.all().front().get())
                     : nullptr;
        // Worked out inside the loop because a completion during the walk can raise the completed
        // count. With no configuration record the cap is 0, so the walk opens no orders.
        const std::int32_t allowed = cap ? cap->GetCountAvailableOrders(currentCompleteOrders_) : 0;
        if (!prerequisitesMet(*so)) continue;
        if (gameState && gameState->expLevel() < so->requiredLevelXP) continue;
        // The cap counts orders open at the same time. If 2 are allowed and 2 are open, a third
        // waits until one is completed and the walk runs again.
        if (so->isOrder() && static_cast<std::int32_t>(GetCurrentTasks(TaskType::Order).size()) >= allowed) continue;
        // Time orders are opened through AskToStartTimeOrder instead.
        if (so->IsTimeOrder()) continue;
        if (!row) {
            InsertTask(so->name, true, silenceUnlock, false, needAddedTaskIconOnMap);
        } else if (!row->isAvailable) {
            UpdateTaskInDB(row, true, false);
        }
    }
}

// Opens a task and tells the rest of the game, in a fixed sequence: row, list, dialogue, marker,
// task bar, then autocompletion. Null comes back just for an unknown name; a completed task
// returns its record without any signal.
const db::propSO::Task* TasksSystem::InsertTask(const std::string& textId, bool onPreviousTaskCompleted,
                                                bool silenceUnlock, bool ignoreAutocomplete, bool addedIconToMap) {
    const auto* so = GetTaskSO(textId);
    if (!so) {
        eng::logError("TasksSystem: no configuration for task {}; it is not inserted", textId);
        return nullptr;
    }
    auto row = InsertTaskToDB(textId, true, false);
    if (!row || row->isCompleted) return so;
    eng::logInfo("InsertTask = {}", textId);
    auto& list = listOf(*so);
    // The task may already be listed, for instance after a rebuild that read its row, and a second
    // entry would count twice against the order cap.
    if (std::find(list.begin(), list.end(), so) == list.end()) list.push_back(so);
    if (!silenceUnlock && !so->dialogStartTextID.empty()) {
        // The three actions belong together: markers are hidden for the dialogue and brought back
        // after it.
        enqueue(MetaActionType::VISIBLE_MAP_ICONS, false);
        enqueue(MetaActionType::SHOW_DIALOG, so->dialogStartTextID);
        enqueue(MetaActionType::VISIBLE_MAP_ICONS, true);
    }
    // A story task gets its map marker first; an order, timed or not, then joins the task bar.
    if (addedIconToMap && !so->isOrder()) signals::InsertTaskSignal::dispatch(so, true);
    if (so->isOrder() || so->IsTimeOrder()) signals::InsertOrderSignal::dispatch(so);
    if (onPreviousTaskCompleted) signals::InsertTaskOnPreviousCompletedSignal::dispatch(so);
    // Last on purpose: completion needs the row and the list entry made above, and may itself
    // unlock further tasks. Silence is passed on, so a silent unlock also completes silently.
    if (!ignoreAutocomplete && so->IsAutoComplete()) CompleteTaskSignalHandler(so, silenceUnlock);
    return so;
}

void TasksSystem::RemoveFromCurrentTasks(const db::propSO::Task* task) {
    if (!task) return;
    for (auto* list : {&currentTasks_, &currentOrders_, &currentTimeOrders_})
        list->erase(std::remove(list->begin(), list->end(), task), list->end());
}

void TasksSystem::AskToStartTimeOrder(const std::string& textId) {
    // Comes before InsertTask, which leaves an existing row as it is and stops at a completed one.
    // Clearing the flag here lets a time order run again; with no row this does nothing and
    // InsertTask creates it.
    UpdateTaskInDB(GetTaskORM(textId), true, false);
    InsertTask(textId, false, false, false, true);
}

void TasksSystem::DeleteTimeOrder(std::optional<db::orm::Task> row) {
    if (!row) return;
    RemoveFromCurrentTasks(GetTaskSO(row->textID));
    DeleteTaskFromDB(row);
}

void TasksSystem::onTimeOrderTimerComplete() {
    // A copy: each removal erases from the live list.
    const auto expired = currentTimeOrders_;
    for (const auto* order : expired) {
        auto row = GetTaskORM(order->name);
        if (!row) continue;
        eng::logInfo("TasksSystem: time order {} expired", order->name);
        // The order is gone from the list and the save before the signal, so a listener already
        // sees the state without it.
        DeleteTimeOrder(row);
        signals::TimeOrderDeletedOnTimerCompletedSignal::dispatch(order);
    }
}

// Folds two former tasks into task_2_007. If either half was completed, the new task is stored as
// completed without payment or dialogue; if the first half was merely open, the new one is opened
// silently. For example, 005 completed and 006 open gives 007 completed. Otherwise 007 is left
// untouched.
void TasksSystem::CheckStorehouseMigration() {
    if (!gameState) return;
    // Read from the save: the second half is in no configuration any more, so its row was never loaded.
    const auto halfA = gameState->getTask("task_2_005"), halfB = gameState->getTask("task_2_006");
    const auto finished = gameState->getTask("task_2_007");
    if ((halfA && halfA->isCompleted) || (halfB && halfB->isCompleted)) {
        if (!finished)
            InsertTaskToDB("task_2_007", false, true);
        else if (!finished->isCompleted)
            UpdateTaskInDB(finished, false, true);
    } else if (halfA && halfA->isAvailable) {
        InsertTask("task_2_007", false, true, false, true);
    }
    // With both old rows removed, a later run finds neither half and changes nothing.
    DeleteTaskFromDB(halfA);
    DeleteTaskFromDB(halfB);
}

// ---- map initialisation

void TasksSystem::Init(bool needRefresh, bool isFirstLaunch) {
    // The refresh goes in dependency order: map elements are put back, missing prerequisites
    // completed, then lists and order count rebuilt from the changed rows, since the unlock walk
    // reads both. That walk is silent and asks for no markers; the loop at the end announces the
    // open tasks.
    if (needRefresh) {
        reapplyCompletedTasks();
        completeImpliedPrerequisites();
        // Rows completed here leave the current lists and count towards the order cap.
        rebuildLists();
        countCompletedOrders();
        UnlockNextTasks(true, false);
    }
    // A quit between a completion and its unlock walk must not leave the player without tasks,
    // nor lose what the walk would have told: opening dialogues and the markers' show. A first
    // launch tells its start tasks below.
    UnlockNextTasks(isFirstLaunch, !isFirstLaunch);
    if (isFirstLaunch && content_ && !content_->startConfigs.empty()) {
        const auto& start = *content_->startConfigs.all().front();
        // Copied because completing a start task changes tasksORM_ during the loop.
        const auto rows = tasksORM_;
        for (const auto& [name, row] : rows) {
            const auto* so = GetTaskSO(name);
            if (!so || !row.isAvailable || row.isCompleted) continue;
            // Two kinds of first launch. Either the open tasks wait for the player, with the
            // chapter unlocked and the camera sent to them, or the configured start tasks are
            // completed at once, their opening dialogue being queued ahead of the completion.
            if (!start.firstTaskAutoComplete) {
                signals::UnlockFirstChapterSignal::dispatch();
                if (!so->dialogStartTextID.empty()) enqueue(MetaActionType::SHOW_DIALOG, so->dialogStartTextID);
                signals::MapCameraToElementSignal::dispatch(so->name);
            } else if (std::find(start.tasks.begin(), start.tasks.end(), name) != start.tasks.end()) {
                if (!so->dialogStartTextID.empty()) enqueue(MetaActionType::SHOW_DIALOG, so->dialogStartTextID);
                CompleteTaskSignalHandler(so, false);
            }
        }
    }
    // A fresh copy, since the start tasks above may have completed rows and opened others. It also
    // shields the loop from listeners that change the map.
    const auto rows = tasksORM_;
    for (const auto& [name, row] : rows)
        if (row.isAvailable && !row.isCompleted)
            if (const auto* so = GetTaskSO(name)) signals::InsertTaskSignal::dispatch(so, isFirstLaunch);
}

// A task that has a row must have been reached, so whatever it requires, directly or through other
// tasks, is marked completed. Nothing is paid and no dialogue is queued. This closes gaps that
// appear when the configuration gains a prerequisite behind the player's position.
void TasksSystem::completeImpliedPrerequisites() {
    std::vector<std::string> list;
    // Gathers prerequisites recursively, placing a new one before the task that needs it. If C
    // requires B and B requires A, the list grows from B to A, B, so A is handled first. Names
    // already listed are skipped, which also ends the recursion on a circular requirement.
    auto addFor = [&](auto&& self, const propSO& so) -> void {
        std::vector<const propSO*> added;
        for (const auto* pre : so.requiredCompletedTasks) {
            if (!pre || std::find(list.begin(), list.end(), pre->name) != list.end()) continue;
            auto at = std::find(list.begin(), list.end(), so.name);
            list.insert(at == list.end() ? list.begin() : at, pre->name);
            added.push_back(pre);
        }
        for (const auto* pre : added) self(self, *pre);
    };
    // Names are collected in full before a row is written, because the writes below change the map
    // being walked here.
    for (const auto& [name, row] : tasksORM_)
        if (const auto* so = GetTaskSO(name)) addFor(addFor, *so);
    auto* buildings = app::InjectService::Get<TaskBuildingsPort>();
    for (const auto& name : list) {
        auto row = GetTaskORM(name);
        if (row && row->isCompleted) continue;
        // InsertTaskToDB would hand back an existing row unchanged, so a row that is present has
        // to be updated instead.
        if (row)
            UpdateTaskInDB(row, false, true);
        else
            InsertTaskToDB(name, false, true);
        if (const auto* so = GetTaskSO(name); so && buildings) buildings->UpdateTaskBuildings(*so);
    }
}

void TasksSystem::reapplyCompletedTasks() {
    // A map built afresh from its layout holds only its start elements: every finished task puts
    // its own back, in the order the tasks were finished.
    auto* buildings = app::InjectService::Get<TaskBuildingsPort>();
    if (!buildings || !gameState) return;
    // One save action spans the whole replay, as many tasks may each change several map elements.
    auto work = gameState->beginAction();
    for (const auto& row : gameState->getAllTasks()) {
        const auto* so = GetTaskSO(row.textID);
        if (!so || !row.isCompleted) continue;
        // A finished task's marker has no place on the map; its map elements do.
        signals::RemoveTaskFromMapForCheatsSignal::dispatch(row.textID);
        buildings->UpdateTaskBuildings(*so);
    }
    work.done();
}

// Counts anew from the rows, because completeImpliedPrerequisites completes tasks without passing
// through the completion handler that keeps the running count.
void TasksSystem::countCompletedOrders() {
    currentCompleteOrders_ = 0;
    for (const auto& [name, row] : tasksORM_)
        if (const auto* so = GetTaskSO(name); so && row.isCompleted && so->isOrder()) ++currentCompleteOrders_;
}

// Clears the cached tasks and their map markers. With the flag set the saved rows go too; without
// it they stay and are loaded again, and the emptied lists refill on the next GetCurrentTasks.
void TasksSystem::Reset(bool needRemoveFromDB) {
    if (gameState)
        for (const auto& row : gameState->getAllTasks()) {
            if (needRemoveFromDB) DeleteTaskFromDB(row);
            signals::RemoveTaskFromMapForCheatsSignal::dispatch(row.textID);
        }
    currentTasks_.clear();
    currentOrders_.clear();
    currentTimeOrders_.clear();
    readyToCompleteTasks_.clear();
    tasksORM_.clear();
    if (!needRemoveFromDB) loadRows();
}

// ---- completion

void TasksSystem::CompleteTaskSignalHandler(const db::propSO::Task* task, bool silenceComplete) {
    // The checks ahead of the save action make a repeated signal harmless. A second signal for a
    // story task or plain order meets a completed row; for a time order it finds no row, since
    // completion deletes it.
    if (!task) return;
    const bool isOrderKind = task->isOrder() || task->IsTimeOrder();
    auto row = GetTaskORM(task->name);
    if (!row) {
        eng::logInfo("TasksSystem: Fail complete task = {}. TaskORM is null", task->name);
        // Even with no row to complete, the player may be left with no order to earn from, so the
        // blocked check still runs.
        if (isOrderKind) progressBlockedGrant(false);
        return;
    }
    if (row->isCompleted) {
        eng::logInfo("TasksSystem: task {} is already completed; nothing is taken or paid again", task->name);
        return;
    }
    if (!gameState) return;
    eng::logInfo("CompleteTask = {}", task->name);
    {
        // The row, the chips and the payment change together or not at all.
        auto work = gameState->beginAction();
        // The row changes before the lists: a rebuild triggered by a listener further down reads
        // the rows and would otherwise bring the finished task back.
        UpdateTaskInDB(row, false, true);
        RemoveFromCurrentTasks(task);
        if (task->IsTimeOrder()) {
            const auto done = gameState->getVariableStr(db::GameState::DBVar::TimeOrdersCompletedCount);
            // The counter is stored as text, and a missing value counts as 0: "4" becomes "5".
            const int count = done ? std::atoi(done->c_str()) : 0;
            gameState->setVariableStr(db::GameState::DBVar::TimeOrdersCompletedCount, std::to_string(count + 1));
            DeleteTaskFromDB(GetTaskORM(task->name));
            signals::TimeOrderCompletedSignal::dispatch(task);
        }
        readyToCompleteTasks_.erase(std::remove(readyToCompleteTasks_.begin(), readyToCompleteTasks_.end(), task),
                                    readyToCompleteTasks_.end());
        if (isOrderKind) {
            ++currentCompleteOrders_;
        } else {
            // Markers stay hidden until finishStoryTask queues the matching true, under the same
            // silence flag. Both sides must test the flag alike, or the markers would stay hidden.
            if (!silenceComplete) enqueue(MetaActionType::VISIBLE_MAP_ICONS, false);
            if (!task->IsAutoComplete()) {
                // The chapter widget keeps the new progress and shows it as the marker leaves.
                signals::gamestate::VisualisationInfo progress;
                progress.type = signals::gamestate::VisInfoType::chapterProgress;
                signals::RequestPlayerProfileChangeVisualisationSignal::dispatch(db::PlayerProfileDiff{}, progress);
                // Queue order is show order: the marker leaves, the camera moves if the place has
                // its own step, and the decorations queued further down follow.
                enqueue(MetaActionType::REMOVE_TASK_FROM_MAP, task);
                if (hasEnabledCameraStep(task->name)) enqueue(MetaActionType::MOVE_CAMERA_TO_TASK, task->name);
            }
        }
        // Chips or price are taken before rewards are handed out. For orders this call also pays
        // the coins and artifacts, which is why TaskRewardCollect skips its resource part for
        // them.
        RemovePropsForTask(*task);
        UpdateMapDecorations(*task);
        TaskRewardCollect(*task);
        work.done();
    }
    // Sent after the save action is done, so listeners read the finished state.
    if (task->isOrder()) signals::OrderCompletedSignal::dispatch(task);
    if (!isOrderKind) {
        if (!silenceComplete && !task->dialogEndTextID.empty())
            enqueue(MetaActionType::SHOW_DIALOG, task->dialogEndTextID);
        if (!task->IsAutoComplete()) {
            // The camera lingers on the finished place before pulling back; the chapter check and
            // the unlock walk follow the pull-back. A quit meanwhile is caught up by the next map
            // initialisation.
            eng::spawn(afterZoomOutDelay(eng::Handle<TasksSystem>(this), task, silenceComplete));
            // The coroutine takes over both remaining steps; falling through would run the unlock
            // walk twice.
            return;
        }
        finishStoryTask(*task, silenceComplete);
    }
    afterCompletion(*task, silenceComplete);
}

// Parameters are held by value across the wait. The system is held by handle and checked again
// afterwards, as it may be gone or without a game state by then. The task pointer is not checked,
// so its configuration must outlive the delay.
eng::Task<> TasksSystem::afterZoomOutDelay(eng::Handle<TasksSystem> self, const db::propSO::Task* task,
                                           bool silenceComplete) {
    co_await eng::delay(task->delayBeforeZoomOut);
    auto* tasks = self.get();
    if (!tasks || !tasks->gameState) co_return;
    tasks->finishStoryTask(*task, silenceComplete);
    tasks->afterCompletion(*task, silenceComplete);
}

// The part of a completion that reaches beyond the task itself. The unlock walk precedes the
// blocked check because a newly opened order gives the player a way to earn coins, and then no
// grant is due.
void TasksSystem::afterCompletion(const db::propSO::Task& completed, bool silenceComplete) {
    const auto* task = &completed;
    const bool isOrderKind = task->isOrder() || task->IsTimeOrder();
    // A time order counts as no order here; its outcome with the time left is the time orders' report.
    if (!task->IsAutoComplete()) {
        services::GamePlayStatistics::TaskComplete(task->name, task->isOrder());
        services::GamePlayStatistics::TaskCompleteStats(task->name);
    }
    UnlockNextTasks(silenceComplete, true);
    signals::TaskCompleteTutorialSignal::dispatch(task->name);
    if (const auto* rateUs = content_ && !content_->rateUs.empty() ? content_->rateUs.all().front().get() : nullptr) {
        const auto& list = rateUs->tasksToShowRateUs;
        // Tasks are matched by pointer, so the rating list must refer to the same configuration
        // records. The preference is read here and not written.
        if (std::find(list.begin(), list.end(), task) != list.end() &&
            eng::preferences().getInt(app::Prefs::RATE_US_WAS_SHOWN, 0) == 0)
            enqueue(MetaActionType::SHOW_RATE_US_POPUP);
    }
    if (isOrderKind) {
        // True just for a plain order that pays coins, the case in which coins fly to the counter
        // and a grant can join them.
        progressBlockedGrant(task->isOrder() && task->rewardCoins > 0);
        offerDoubleCoins(*task);
    }
}

void TasksSystem::offerDoubleCoins(const db::propSO::Task& order) {
    // Needs both the order's own flag and the general permission for adverts; without a ready
    // advert or a shop, no offer is made.
    if (!order.adsDoubleEnable || !AppInfo::IsAdsAllowed()) return;
    auto* ads = app::InjectService::Get<RewardedAdverts>();
    if (!ads || !ads->isReady()) {
        eng::logInfo("TasksSystem: no advert ready to double the coins of {}", order.name);
        return;
    }
    if (auto* shop = app::InjectService::Get<ShopPort>()) shop->OfferDoubleCoins(order);
}

void TasksSystem::finishStoryTask(const db::propSO::Task& task, bool silenceComplete) {
    // Pulls the camera back to zoom 1 over one second without changing its position. Autocomplete
    // tasks skip this, having queued no camera move of their own.
    if (!task.IsAutoComplete() && task.ZoomOutAfterComplete) {
        map::MapCameraConfig zoomOut;
        zoomOut.NeedChangeZoom = true;
        zoomOut.NeedChangePos = false;
        zoomOut.Duration = 1.0f;
        zoomOut.Zoom = 1.0f;
        zoomOut.Enabled = false;
        // This action type carries two payloads: a camera configuration here and a task name in
        // CompleteTaskSignalHandler. Its receiver has to tell them apart by the type in the
        // std::any.
        enqueue(MetaActionType::MOVE_CAMERA_TO_TASK, zoomOut);
    }
    if (!silenceComplete) enqueue(MetaActionType::VISIBLE_MAP_ICONS, true);
    signals::TryToCompleteChapterSignal::dispatch();
}

// Settles what the task costs. Orders hand in chips and are paid here; other tasks have their coin
// price deducted.
void TasksSystem::RemovePropsForTask(const db::propSO::Task& task) {
    if (task.isOrder() || task.IsTimeOrder()) {
        std::vector<signals::gamestate::VisualisationInfo> taken;
        // The switch spares the chips but not the payout: with it on, the order still pays its
        // rewards.
        if (!cheatOrdersComplete_) {
            for (const auto& target : task.collectTargets) {
                auto chips = gameState->getAccessableChipsByTextID(target.chipTextID);
                // A target is taken in full or not at all: asked for 3 with 2 on the board,
                // nothing is removed for it.
                if (target.amount < 1 || static_cast<std::int32_t>(chips.size()) < target.amount) continue;
                for (std::int32_t i = 0; i < target.amount; ++i) {
                    auto cell = gameState->getFieldCellViewByPropID(chips[static_cast<std::size_t>(i)].ID);
                    if (!cell) continue;
                    signals::gamestate::VisualisationInfo info;
                    // Chip and tile are noted before the deletion, because the visualisation needs
                    // the place where the chip stood.
                    info.propTypeTextID = target.chipTextID;
                    info.tilePos = cell->tilePos();
                    taken.push_back(info);
                    auto* conf = AppInfo::conf();
                    // Deletion goes through the merge system when there is one; otherwise the game
                    // state is changed directly, so the hand-in also works without a board.
                    if (conf && conf->mergeSystem)
                        conf->mergeSystem->DeleteChipOnFieldAndReturnToPool(*cell, true);
                    else
                        gameState->deleteChipOnField(*cell, true);
                }
            }
            signals::RequestOrderCompleteVisualisationSignal::dispatch(taken);
        }
        db::PlayerProfileDiff pay;
        pay.coins = task.rewardCoins;
        pay.artifacts = task.rewardArtifacts;
        pay.GPS_isShouldLogThisChange = true;
        pay.GPS_changeSource = task.name;
        signals::RequestPlayerProfileChangeSignal::dispatch(pay, false);
        return;
    }
    db::PlayerProfileDiff price;
    // A price is a negative change: a cost of 120 is sent as -120 coins.
    price.coins = -task.costCoins;
    price.GPS_isShouldLogThisChange = true;
    price.GPS_changeSource = task.name;
    signals::RequestPlayerProfileChangeSignal::dispatch(price, true);
}

// Splits each element's change in two. The map part is queued and plays in turn, while the saved
// part is signalled at once, inside the caller's save action. ToMap and ToDB are independent, so
// an element may ask for either or both.
void TasksSystem::UpdateMapDecorations(const db::propSO::Task& task) {
    const auto count = task.MapElements.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto& element = const_cast<db::TaskMapElement&>(task.MapElements[i]);
        using Op = db::TaskMapElement::OperationType;
        if (element.Operation == Op::ADDED) {
            // Set before the element is queued, because the std::any takes a copy and a later
            // change would not reach it.
            element.NeedWaitEndAnimation = true;
            if (element.ToMap) {
                // Queued ahead of the building so that the effect starts first.
                if (element.playBuildingEffect) enqueue(MetaActionType::SHOW_DECORATION_EFFECT, element.TextId);
                enqueue(MetaActionType::ADDED_BUILDING, element);
            }
            if (element.ToDB) signals::AddedBuildingFromGameStateSignal::dispatch(element.TextId);
            eng::logInfo("Show map decoration = {}", element.TextId);
        } else if (element.Operation == Op::REMOVE) {
            // A removal waits for its animation just when it is the task's last element. Of three
            // removals, the first two carry false and the third, where 2 + 1 equals 3, carries
            // true.
            element.NeedWaitEndAnimation = i + 1 == count;
            if (element.ToMap) enqueue(MetaActionType::DELETE_BUILDING, element);
            if (element.ToDB) signals::RemoveBuildingFromGameStateSignal::dispatch(element.TextId);
            eng::logInfo("Hide map decoration = {}", element.TextId);
        }
    }
    // The payload is a const task pointer, the very type TaskTextHintPerformer casts to; passing a
    // copy or a non-const pointer would make that cast fail and the hint would not show.
    if (!task.TextHintMessageType.empty() && task.TextHintMessageType != "NONE")
        enqueue(MetaActionType::SHOW_TEXT_HINT, &task);
}

void TasksSystem::TaskRewardCollect(const db::propSO::Task& task) {
    // Energy capacity and reward chips are granted for orders and story tasks alike; the resource
    // reward further down is for tasks that are not orders.
    if (task.capacityEnergyAddition > 0)
        signals::RequestEnergyCapacityChangeSignal::dispatch(task.capacityEnergyAddition, true);
    for (const auto* chip : {&task.reward1, &task.reward2})
        if (!chip->empty()) signals::AskToPutInPocketNewChipWithTextIDSignal::dispatch(*chip, true);
    if (task.isOrder() || task.IsTimeOrder()) return;
    using R = db::Resource::ResourceType;
    // OTHER marks a task without a resource reward, so no profile change is requested.
    if (task.rewardResource.resource == R::OTHER) return;
    db::PlayerProfileDiff diff;
    if (task.rewardResource.resource == R::COINS) diff.coins = task.rewardResource.amount;
    if (task.rewardResource.resource == R::GEMS) diff.gems = task.rewardResource.amount;
    if (task.rewardResource.resource == R::ENERGY) diff.energy = task.rewardResource.amount;
    signals::RequestPlayerProfileChangeSignal::dispatch(diff, true);
}

// The player is blocked when no order of either kind is open, at least one story task is, and none
// of those can be paid for. The result then lifts the balance to the dearest open price: with 30
// coins and prices of 50 and 80, the need is 80 and the grant 50. Otherwise the diff is empty.
db::PlayerProfileDiff TasksSystem::CheckIsProgressBlockedAndGetValue() {
    eng::logInfo("Checking is progress blocked");
    db::PlayerProfileDiff none;
    if (!gameState) return none;
    for (const auto* o : GetCurrentTasks(TaskType::Order))
        if (!IsTaskCompleted(o->name)) return none;
    if (!GetCurrentTasks(TaskType::TimeOrder).empty()) return none;
    // Asked separately because a time order can be current without standing in the open list.
    if (timeOrders_ && timeOrders_->IsCurrentTimeOrderExists()) return none;
    const auto& tasks = GetCurrentTasks(TaskType::Task);
    if (tasks.empty()) return none;
    std::int32_t need = 0;
    for (const auto* t : tasks) {
        // One affordable task is enough to go on, so the first one found ends the check.
        if (gameState->coins() >= t->costCoins) return none;
        need = std::max(need, t->costCoins);
    }
    const std::int32_t grant = gameState->coins() < need ? need - gameState->coins() : 0;
    eng::logInfo("Progress blocked: {} coins added to unblock", grant);
    db::PlayerProfileDiff diff;
    diff.coins = grant;
    return diff;
}

// Pays the unblocking coins in one of two ways. The profile receives them at once in both; the
// flag and the panel decide whether the counter shows them immediately or together with the
// order's flying coins.
void TasksSystem::progressBlockedGrant(bool withOrderCoinFlight) {
    auto diff = CheckIsProgressBlockedAndGetValue();
    if (diff.coins <= 0) return;
    services::GamePlayStatistics::BalanceGet(services::BalanceType::coins, diff.coins, "MOS");
    // Without a top panel there is no counter to hold the amount back for, so the plain path is
    // taken.
    auto* panel = withOrderCoinFlight ? AppInfo::topPanelMB() : nullptr;
    if (!panel) {
        signals::RequestPlayerProfileChangeSignal::dispatch(diff, true);
        return;
    }
    // The grant joins the coins counter when the order's coins land, not before.
    signals::RequestPlayerProfileChangeSignal::dispatch(diff, false);
    panel->GetCoinsWidget().SetAdditionalValue(diff);
}

}  // namespace quorbel::qarn::mg
