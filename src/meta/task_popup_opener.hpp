#pragma once
// Opens the task popup of a current story task, and the list of open story tasks.

#include <string>

namespace quorbel::qarn::mg {

class TaskPopupOpener {
public:
    /// Shows the task popup for the first current story task named `taskTextID` (none: nothing).
    static void Show(const std::string& taskTextID);
    /// Shows the tasks aggregator popup filled with the current story tasks.
    static void ShowAggregator();
};

}  // namespace quorbel::qarn::mg
