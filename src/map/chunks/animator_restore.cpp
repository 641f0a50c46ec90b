#include "map/chunks/animator_restore.hpp"

#include <cmath>

#include "engine/async/scheduler.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace quorbel::qarn::map {

void AnimatorRestore::load(const eng::Props& props) { saveDelay = props.get<float>("saveDelay", saveDelay); }

void AnimatorRestore::onCreate() { animator_ = node().component<eng::Animator>(); }

void AnimatorRestore::onEnable() {
    if (auto* animator = animator_.get()) {
        for (std::size_t layer = 0; layer < currentStates_.size() && layer < animator->layerCount(); ++layer) {
            // A looping state's time counts its rounds: only the part of the current one matters.
            auto saved = currentStates_[layer];
            if (saved.normalizedTime > 1) saved.normalizedTime = std::fmod(saved.normalizedTime, 1.0f);
            animator->play(saved, layer);
        }
    }
    currentStates_.clear();
    startRoutine(SaveStates());
}

void AnimatorRestore::Save() {
    auto* animator = animator_.get();
    if (!animator) return;
    currentStates_.clear();
    for (std::size_t layer = 0; layer < animator->layerCount(); ++layer)
        currentStates_.push_back(animator->stateInfo(layer));
}

eng::Task<> AnimatorRestore::SaveStates() {
    // Ends with the component: a routine does not outlive its disable.
    while (true) {
        Save();
        co_await eng::delay(saveDelay);
    }
}

}  // namespace quorbel::qarn::map
