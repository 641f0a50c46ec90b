#pragma once
// A component that hears the events of the clips its node's Animator plays, as a view hears
// "OnShowAnimationFinished" from its show clip.

#include <string_view>

namespace eng {

class AnimationEventReceiver {
public:
    virtual void onAnimationEvent(std::string_view name) = 0;

protected:
    ~AnimationEventReceiver() = default;
};

}  // namespace eng
