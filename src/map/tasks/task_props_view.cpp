#include "map/tasks/task_props_view.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/async/task.hpp"
#include "engine/scene/node.hpp"
#include "map/tasks/task_prop_view.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::map {

void TaskPropsView::Show(const db::propSO::Task& task, std::function<void()> callbackShowComplete) {
    _callbackComplete = std::move(callbackShowComplete);
    const auto& targets = task.collectTargets;
    if (targets.empty()) {
        finish();
        return;
    }
    const float left = -SPACING * static_cast<float>(targets.size() - 1) * 0.5f;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        auto& child = node().createChild("Prop");
        child.setPosition({left + SPACING * static_cast<float>(i), 0});
        auto& prop = child.addComponent<TaskPropView>();
        prop.Init(targets[i].chipTextID);
        props_.emplace_back(&prop);
        // Only the first chip's show is waited for (its clip holds the row for a look); the
        // others appear beside it.
        BaseMapElementView::Callback done;
        if (i == 0) {
            eng::Handle<TaskPropsView> self(this);
            done = [self] {
                if (auto* view = self.get()) view->finish();
            };
        }
        // The props pop up together: one sound for the group, from the first.
        prop.Show("show", i == 0 ? "common_ShowDecoration_Sound" : "", std::move(done));
    }
}

void TaskPropsView::finish() {
    auto done = std::move(_callbackComplete);
    _callbackComplete = nullptr;
    if (!node().destroyed()) node().destroy();
    if (done) done();
}

void TaskPropsView::onDestroy() {
    // Gone before its look ended (the map cleared): whoever waits still hears the end.
    auto done = std::move(_callbackComplete);
    _callbackComplete = nullptr;
    if (done) done();
}

}  // namespace quorbel::qarn::map
