#pragma once
// Icon flights from the map to the interface: one chip picture, or an existing scene object
// carried along, shown off for a moment, then flown to its end with a single eased sequence. A
// caller may rely on this: the callback runs once when the flight has ended, then the view goes
// together with whatever it carried.

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/anim/tween.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::ui {

struct FlyingElementData {
    std::string PropTextId;
    eng::Handle<eng::Node> Transform;
    glm::vec3 StartPosition{0.0f};   // map space
    glm::vec3 FinishPosition{0.0f};  // interface space (screen pixels)
    float Duration = 2.0f;
    std::function<void()> CallbackAction;

    FlyingElementData() = default;
    FlyingElementData(std::string propTextId, glm::vec3 start, glm::vec3 finish, std::function<void()> callback)
        : PropTextId(std::move(propTextId)),
          StartPosition(start),
          FinishPosition(finish),
          CallbackAction(std::move(callback)) {}
    FlyingElementData(eng::Node& transform, glm::vec3 finish) : Transform(&transform), FinishPosition(finish) {}

    /// The sequence's whole length for a move of `duration` seconds.
    static float totalSeconds(float duration) { return duration + 1.2f; }
};

}  // namespace quorbel::qarn::ui

namespace quorbel::qarn::signals {
/// Asks the flying canvas for an icon flight.
struct FlyPropSignal : eng::Signal<FlyPropSignal, ui::FlyingElementData> {};
}  // namespace quorbel::qarn::signals

namespace quorbel::qarn::ui {

/// One icon flight; made per flight under the flying canvas.
class FlyingElementView : public eng::Component {
public:
    void load(const eng::Props& props) override;
    void Init(FlyingElementData data);

private:
    eng::Handle<eng::Image> _iconImage;
    FlyingElementData _data;
    eng::Tween sequence_;
};

/// The canvas the icon flights fly on.
class FlyingCanvas : public eng::Component {
public:
    std::string _flyElementViewTemplate = "hud/flying_element";
    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
};

}  // namespace quorbel::qarn::ui
