/*
 * Puts a task's icon on its own node and passes positions and taps to it, until the first Hide
 * destroys the node, at once or when a fade ends.
 */
#include "map/task_view.hpp"

#include "engine/anim/tweens.hpp"
#include "engine/render/group_alpha.hpp"
#include "engine/scene/node.hpp"
#include "map/task_icon.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::map {

void TaskView::Init(const db::propSO::Task& task, glm::vec2 position, MapCameraController* camera) {
    task_ = &task;
    auto* icon = node().component<TaskIcon>();
    if (!icon) icon = &node().addComponent<TaskIcon>();
    icon_ = icon;
    icon->Init(task, position, camera);
}

void TaskView::SetPosition(glm::vec2 position) {
    if (auto* icon = icon_.get()) icon->SetPosition(position);
}

const std::string& TaskView::TextId() const {
    static const std::string none;
    return task_ ? task_->name : none;
}

bool TaskView::TryClick(glm::vec2 world) {
    auto* icon = icon_.get();
    return !hiding_ && icon && icon->isActiveAndEnabled() && icon->TryClick(world);
}

void TaskView::Hide(bool withAnim, std::function<void()> callbackHideComplete) {
    // A repeated call returns here, and its own callback does not run.
    if (hiding_) return;
    hiding_ = true;
    auto* group = node().component<eng::GroupAlpha>();
    // With no fade to wait for, the node goes and the callback runs before Hide returns. An
    // inactive marker takes this path too.
    if (!withAnim || !group || !isActiveAndEnabled()) {
        node().destroy();
        if (callbackHideComplete) callbackHideComplete();
        return;
    }
    // A fade already running on this group would fight the new one over its alpha.
    eng::tweens().killTweensOf(group);
    eng::Handle<eng::Node> self(&node());
    eng::tween::fade(*group, 0.0f, HIDE_SECONDS)
        .link(node())
        .onComplete([self, done = std::move(callbackHideComplete)] {
            if (auto* n = self.get()) n->destroy();
            if (done) done();
        });
}

}  // namespace quorbel::qarn::map
