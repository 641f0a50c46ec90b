#pragma once
// The popup of one story task: what it costs, what it changes and its buy button. The popup
// framework finds it by its class name, "TaskPopup".

#include "engine/scene/component.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::mg {

class TaskPopup : public eng::Component {
public:
    static constexpr const char* NAME = "TaskPopup";

    /// The task shown; none before the popup is filled.
    const db::propSO::Task* task = nullptr;
};

}  // namespace quorbel::qarn::mg
