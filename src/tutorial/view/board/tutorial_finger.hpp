#pragma once
// A board finger: its picture, its fade group and the tip that flashes where it presses. A tap
// finger taps by itself (once or twice, then rests) for as long as it shows; a drag finger is
// moved by the hint controller.

#include "engine/anim/tween_handle.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::tutorial {

class TutorialFinger : public eng::Component {
public:
    /// Taps per cycle of its own animation; 0 for a drag finger.
    int taps = 0;

    eng::Image* tapImage() const { return tapImage_.get(); }
    eng::CanvasGroup* group() const { return group_.get(); }
    eng::Node* hand() const { return hand_.get(); }

    void load(const eng::Props& props) override;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    eng::Handle<eng::Image> tapImage_;
    eng::Handle<eng::CanvasGroup> group_;
    eng::Handle<eng::Node> hand_;
    eng::TweenHandle loop_;
};

}  // namespace quorbel::qarn::tutorial
