#pragma once
// One story task's marker on the map: it makes the task's icon at the layout's icon position,
// answers whether a tap at a world point was its own, and goes away when the task leaves the map.
// A hidden marker's completion runs exactly once, after the marker is gone.

#include <glm/vec2.hpp>

#include <functional>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::db::propSO {
struct Task;
}

namespace quorbel::qarn::map {

class MapCameraController;
class TaskIcon;

/// The marker of a task that waits on the map.
class TaskView : public eng::Component {
public:
    static constexpr float HIDE_SECONDS = 0.25f;

    void Init(const db::propSO::Task& task, glm::vec2 position, MapCameraController* camera);
    void SetPosition(glm::vec2 position);
    /// Removes the marker, fading it out first when animated.
    void Hide(bool withAnim, std::function<void()> callbackHideComplete = nullptr);
    /// Whether the tap was the marker's (then its task popup opens).
    bool TryClick(glm::vec2 world);
    /// The task's name; empty before Init.
    const std::string& TextId() const;
    TaskIcon* icon() const { return icon_.get(); }
    const db::propSO::Task* task() const { return task_; }

private:
    const db::propSO::Task* task_ = nullptr;
    eng::Handle<TaskIcon> icon_;
    bool hiding_ = false;
};

}  // namespace quorbel::qarn::map
