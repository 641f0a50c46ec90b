#pragma once
// One story task's marker on the map: it makes the task's icon at the layout's icon position,
// answers whether a tap at a world point was its own, and goes away when the task leaves the map.
// A hidden marker's completion runs exactly once, after the marker is gone. A task may bring an
// object of its own onto the map (its `onMapTemplate`, say a stack of planks where the work
// waits): it stands on the ground at the task's place while the marker lives, and leaves with
// its "hide" clip when it has one, at once otherwise or when the marker is simply destroyed.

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
    /// Makes the task's icon and shows it with its "show" clip; `callbackShowComplete` runs once,
    /// when that clip ends (at once where it cannot play, or when the marker goes first).
    void Init(const db::propSO::Task& task, glm::vec2 position, MapCameraController* camera,
              std::function<void()> callbackShowComplete = nullptr);
    void SetPosition(glm::vec2 position);
    /// Puts the task's on-map object, when it has one, under `ground` at a world position, and
    /// moves the marker by the task's `iconOffset` so it stands clear of the object.
    void PlaceViewOnMap(eng::Node& ground, glm::vec2 position);
    eng::Node* viewOnMap() const { return viewOnMap_.get(); }
    /// How long an on-map object with a "hide" clip stays to play it after its marker went.
    static constexpr float VIEW_ON_MAP_HIDE_SECONDS = 0.5f;
    /// Removes the marker, with the icon's "hide" clip first when animated.
    void Hide(bool withAnim, std::function<void()> callbackHideComplete = nullptr);
    /// Whether the tap was the marker's (then its task popup opens).
    bool TryClick(glm::vec2 world);
    /// The task's name; empty before Init.
    const std::string& TextId() const;
    TaskIcon* icon() const { return icon_.get(); }
    const db::propSO::Task* task() const { return task_; }

protected:
    void onDestroy() override;

private:
    void HideViewOnMap();

    const db::propSO::Task* task_ = nullptr;
    eng::Handle<eng::Node> viewOnMap_;
    eng::Handle<TaskIcon> icon_;
    bool hiding_ = false;
};

}  // namespace quorbel::qarn::map
