#pragma once
// Keeps an animated object where it was when it is switched off and on again (a map chunk leaving
// and coming back into view): while on, it notes every layer's state of the animator beside it
// every `saveDelay` seconds; switched on, it puts each layer back into the last noted state, so
// the animation resumes instead of starting over. Place it after the animator on its object.

#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::map {

class AnimatorRestore : public eng::Component {
public:
    float saveDelay = 1;
    void load(const eng::Props& props) override;
    /// The layers' states as last noted (empty right after they were put back).
    const std::vector<eng::Animator::StateInfo>& savedStates() const { return currentStates_; }

protected:
    void onCreate() override;
    void onEnable() override;

private:
    eng::Task<> SaveStates();
    void Save();

    eng::Handle<eng::Animator> animator_;
    std::vector<eng::Animator::StateInfo> currentStates_;
};

}  // namespace quorbel::qarn::map
