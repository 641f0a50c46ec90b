#pragma once
// A line from a task's cell to one of its prerequisites' cells. Each frame, once either cell
// has moved, it starts again at the task's cell, reaches the other and turns to face it.

#include <glm/vec2.hpp>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::devtools {

class TaskTreeCell;

class LinkCells : public eng::Component {
public:
    void Init(TaskTreeCell& task, TaskTreeCell& prerequisite);
    void load(const eng::Props& props) override;

protected:
    void onUpdate(float dt) override;

private:
    void follow();

    eng::Handle<eng::RectTransform> rt_;
    eng::Handle<TaskTreeCell> view1_, view2_;
    glm::vec2 positionView1_{1e9f, 1e9f}, positionView2_{1e9f, 1e9f};
};

}  // namespace quorbel::qarn::devtools
