#pragma once
// The story map after a developer jump. The jump rewrites the task rows but leaves the map as it
// was; this builds the map again from its start layout and applies the map changes of every task
// the jump left completed, in the order of their rows, as a run of real completions would have.
// A caller may rely on this: without a built map it changes nothing, and the markers of the open
// tasks are placed again at its end.

#include "engine/async/task.hpp"

namespace quorbel::qarn::devtools {

class JumpMapRebuild {
public:
    /// Runs over two frames: the old map objects are gone before the new ones are made.
    static eng::Task<> Run();
};

}  // namespace quorbel::qarn::devtools
