#pragma once
// What the HUD's task buttons ask of the meta layer: the list of open story tasks, a story task's
// popup, whether the meta action queue is idle (a task popup the tutorial asks for waits for it),
// and whether a button carries the meta layer's own tap handler (then the button answers its tap
// alone). The meta system answers while its registration (`app::Registration<TaskButtons>`)
// lives, so the HUD includes nothing of the meta layer. A caller may rely on this: with nothing
// registered no popup opens, the queue reads as idle and no button has a handler of its own.

#include <string>

#include "engine/fwd.hpp"

namespace quorbel::qarn {

class TaskButtons {
public:
    virtual ~TaskButtons() = default;

    /// Shows the tasks aggregator popup filled with the current story tasks.
    virtual void ShowAggregator() = 0;
    /// Shows the task popup for the first current story task named `taskTextID` (none: nothing).
    virtual void Show(const std::string& taskTextID) = 0;
    virtual bool isQueueEmpty() const = 0;
    virtual bool handlesItsOwnTap(const eng::Node& button) const = 0;
};

}  // namespace quorbel::qarn
