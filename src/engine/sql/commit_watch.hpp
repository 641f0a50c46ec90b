#pragma once
// An observer of outermost commits on every connection of the current context. A crash test
// installs one to stop the process at an exact commit, before or after it reaches the file.

#include <functional>

namespace eng::sql {

struct CommitWatch {
    /// Called on the committing thread just before COMMIT runs.
    std::function<void()> beforeCommit;
    /// Called just after COMMIT has returned.
    std::function<void()> afterCommit;
};

}  // namespace eng::sql
