#pragma once
// The performer of the story task's hint action, beside the floating hints' `TextHintPanel`: it
// takes the action, shows the task's hint, and ends the action when the hint has faded (or at
// once when nothing can be shown). Only the panel the game keeps performs; it listens from its
// creation to its destruction.

#include <any>
#include <vector>

#include "core/meta_action_type.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::mg {

class TaskTextHintPerformer : public eng::Component {
protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void onMetaActionStart(MetaActionType type, const std::any& data);

    std::vector<eng::Connection> conns_;
};

}  // namespace quorbel::qarn::mg
