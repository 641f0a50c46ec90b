#pragma once
// The chips a story task asks for, floating in a row over the place the task changes. The first
// chip's show ends the preview after a short look: the row goes and the callback runs once. A
// task that asks for no chips ends its preview at once.

#include <functional>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::db::propSO {
struct Task;
}

namespace quorbel::qarn::map {

class TaskPropView;

class TaskPropsView : public eng::Component {
public:
    static constexpr float SPACING = 1.5f;

    void Show(const db::propSO::Task& task, std::function<void()> callbackShowComplete);
    std::size_t propsCount() const { return props_.size(); }

protected:
    void onDestroy() override;

private:
    void finish();

    std::function<void()> _callbackComplete;
    std::vector<eng::Handle<TaskPropView>> props_;
};

}  // namespace quorbel::qarn::map
