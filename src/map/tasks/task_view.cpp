/*
 * Joins a task's icon, which shares this node, with an optional object that stands under another
 * node. Init comes first, because placing the object does nothing without a task. Hide lets the
 * two leave separately: the object on its own timer, the icon through its hide, which ends the
 * marker. onDestroy removes an object that Hide has not already let go.
 */
#include "map/tasks/task_view.hpp"

#include "engine/anim/animator.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/async/task.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/template_library.hpp"
#include "map/tasks/task_icon.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::map {

void TaskView::Init(const db::propSO::Task& task, glm::vec2 position, MapCameraController* camera,
                    std::function<void()> callbackShowComplete) {
    task_ = &task;
    auto* icon = node().component<TaskIcon>();
    if (!icon) icon = &node().addComponent<TaskIcon>();
    icon_ = icon;
    icon->Init(task, position, camera);
    // Shown last, since the icon's Init adds the animator that plays this clip.
    icon->Show("show", "", std::move(callbackShowComplete));
}

// Callers pass the place without the offset. With an iconOffset of (0, 1), the position (3, 2)
// becomes (3, 3) while the object stands and stays (3, 2) without one.
void TaskView::SetPosition(glm::vec2 position) {
    // Over its on-map object the marker keeps the task's offset from its place.
    if (task_ && viewOnMap_) position += glm::vec2(task_->iconOffset[0], task_->iconOffset[1]);
    if (auto* icon = icon_.get()) icon->SetPosition(position);
}

void TaskView::PlaceViewOnMap(eng::Node& ground, glm::vec2 position) {
    // Returning while an object stands also keeps the offset below from being added twice.
    if (!task_ || task_->onMapTemplate.empty() || viewOnMap_) return;
    if (!eng::templates().has(task_->onMapTemplate)) {
        eng::logError("TaskView: no template '{}' for the on-map object of task {}", task_->onMapTemplate, task_->name);
        return;
    }
    auto& object = eng::templates().instantiate(task_->onMapTemplate, ground);
    object.setName("ViewOnMap_" + task_->name);
    object.setActive(true);
    object.setWorldPosition(position);
    // It stands among the map's elements, drawn over what is behind it as they are.
    object.setDepth(-position.y);
    if (!object.component<eng::SortingGroup>()) object.addComponent<eng::SortingGroup>();
    viewOnMap_ = &object;
    // The offset is added to where the marker already stands, not to `position`, so the marker
    // must have its place before this call.
    node().setPosition(node().position() + glm::vec2(task_->iconOffset[0], task_->iconOffset[1]));
}

namespace {

// A free coroutine with its own handle: it needs nothing from the TaskView, which may be destroyed
// before the wait ends.
eng::Task<> destroyAfter(eng::Handle<eng::Node> object, float seconds) {
    co_await eng::delay(seconds);
    if (auto* n = object.get()) n->destroy();
}

}  // namespace

void TaskView::HideViewOnMap() {
    auto* object = viewOnMap_.get();
    // Let go first, so that onDestroy finds no object and cannot cut its "hide" clip short.
    viewOnMap_ = {};
    if (!object || object->destroyed()) return;
    auto* animator = object->component<eng::Animator>();
    if (animator && object->activeInHierarchy() && animator->hasParameter("hide")) {
        animator->setTrigger("hide");
        eng::spawn(destroyAfter(eng::Handle<eng::Node>(object), VIEW_ON_MAP_HIDE_SECONDS));
        return;
    }
    object->destroy();
}

void TaskView::onDestroy() {
    // Gone without a hide (the map cleared, its building replaced): the object goes along at once.
    if (auto* object = viewOnMap_.get()) object->destroy();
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
    // A second call is dropped together with its callback. The flag also makes TryClick refuse
    // taps while the icon's clip still plays.
    if (hiding_) return;
    hiding_ = true;
    HideViewOnMap();
    auto* icon = icon_.get();
    if (!icon) {
        node().destroy();
        if (callbackHideComplete) callbackHideComplete();
        return;
    }
    // The icon is the marker: once hidden it goes, and its completion runs after.
    icon->destroyAfterHide = true;
    icon->Hide(withAnim ? "hide" : "", "", std::move(callbackHideComplete));
}

}  // namespace quorbel::qarn::map
