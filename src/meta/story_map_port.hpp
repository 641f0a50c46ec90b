#pragma once
// What the meta game asks of the story map above it. The map answers while it lives (it binds
// itself as `StoryMapPort` beside its own binding), the buildings system for its whole life
// (`app::Registration<TaskBuildingsPort>`). A caller may rely on this: with nothing bound there is
// no map to ask, and a task's buildings are left as they stand.

#include <string>

#include "engine/fwd.hpp"
#include "engine/signals/signal.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::mg {

class StoryMapPort {
public:
    virtual ~StoryMapPort() = default;

    /// The node the map's elements and characters stand under.
    virtual eng::Node& MapRoot() = 0;

    /// Whether the task's place on the map has a camera step of its own; without one, none.
    virtual bool HasEnabledCameraStep(const std::string& taskName) const = 0;
    /// Taps the task's marker as a player would; nothing when the task has no marker.
    virtual void ClickTaskIcon(const std::string& taskName) = 0;
    /// Empties the map and builds its elements again, fresh from the layout or from the saved rows;
    /// nothing without a buildings system.
    virtual void Rebuild(bool fromLayout) = 0;
};

class TaskBuildingsPort {
public:
    virtual ~TaskBuildingsPort() = default;

    /// Re-applies a completed task's saved changes and shows them without animation.
    virtual void UpdateTaskBuildings(const db::propSO::Task& task) = 0;
};

}  // namespace quorbel::qarn::mg

namespace quorbel::qarn::signals {

/// The map started and asks to be built; the characters on it are looked for now.
struct InitMap : eng::Signal<InitMap, mg::StoryMapPort*> {};

}  // namespace quorbel::qarn::signals
