#pragma once
// The records the task bar shows, one per cell. A record's kind is also its rank from the left of
// the bar; its text ID names the cell's live view, its newly-added mark, its hide delay and its
// tutorial mark. Records are shared with the views bound to them, so a list may be rebuilt
// while its old records are still on screen.

#include <memory>
#include <string>
#include <vector>

#include "state/config/records.hpp"
#include "state/records/story.hpp"

namespace quorbel::qarn::mg {

struct TaskBarCellData {
    enum class TaskBarCellType {
        pocket = 0,
        readyToComplete = 1,
        specialEvent = 2,
        timeOrder = 3,
        order = 4,
        task = 5,
        noOrders = 6
    };

    static constexpr const char* READY_TO_COMPLETE_CELL_DATA_ID = "readyToComplete";
    static constexpr const char* POCKET_CELL_DATA_ID = "poketCellData";
    static constexpr const char* NO_ORDERS_CELL_DATA_ID = "noOrders";

    TaskBarCellData(TaskBarCellType type, std::string textID) : cellType(type), cellDataTextID(std::move(textID)) {}
    virtual ~TaskBarCellData() = default;

    TaskBarCellType cellType;
    std::string cellDataTextID;
};
using TaskBarCellType = TaskBarCellData::TaskBarCellType;
using TaskBarCellDataPtr = std::shared_ptr<TaskBarCellData>;

/// The pocket's cell: shown while the pocket holds a chip, its view shows the newest one.
struct PocketCellData : TaskBarCellData {
    PocketCellData() : TaskBarCellData(TaskBarCellType::pocket, POCKET_CELL_DATA_ID) {}
};

/// The affordable open story tasks; the cell opens the popup of the dearest.
struct ReadyToCompleteCellData : TaskBarCellData {
    explicit ReadyToCompleteCellData(std::vector<const db::propSO::Task*> tasks)
        : TaskBarCellData(TaskBarCellType::readyToComplete, READY_TO_COMPLETE_CELL_DATA_ID),
          readyToCompleteTaskList(std::move(tasks)) {}
    std::vector<const db::propSO::Task*> readyToCompleteTaskList;
};

/// A started, unfinished special event; its view shows the widget of the event's kind.
struct SpecialEventCellData : TaskBarCellData {
    explicit SpecialEventCellData(db::orm::SpecialEvent row)
        : TaskBarCellData(TaskBarCellType::specialEvent, row.textID), seORM(std::move(row)) {}
    db::orm::SpecialEvent seORM;
};

struct OrderCellData : TaskBarCellData {
    explicit OrderCellData(const db::propSO::Task& order)
        : TaskBarCellData(TaskBarCellType::order, order.name), orderSO(&order) {}
    const db::propSO::Task* orderSO;
};

struct TimeOrderCellData : TaskBarCellData {
    explicit TimeOrderCellData(const db::propSO::Task& order)
        : TaskBarCellData(TaskBarCellType::timeOrder, order.name), orderSO(&order) {}
    const db::propSO::Task* orderSO;
};

/// A current story task; kept by the bar's controller, never shown as a cell of its own.
struct TaskCellData : TaskBarCellData {
    explicit TaskCellData(const db::propSO::Task& task)
        : TaskBarCellData(TaskBarCellType::task, task.name), taskSO(&task) {}
    const db::propSO::Task* taskSO;
};

struct NoOrdersCellData : TaskBarCellData {
    NoOrdersCellData() : TaskBarCellData(TaskBarCellType::noOrders, NO_ORDERS_CELL_DATA_ID) {}
};

/// How long the bar holds back its reload after a cell starts to hide.
struct TaskBarAnimationDelay {
    float delay = 0;
    std::string textID;
};

}  // namespace quorbel::qarn::mg
