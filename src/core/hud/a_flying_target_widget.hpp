#pragma once
// The base of interface targets that receive single-chip flights (an order's slots): it knows
// where a change on the board shows on screen and flies one particle with the chip's picture
// from there into its indicator, which releases the change when it lands. A subclass decides
// which changes it flies and what it sounds like.

#include <glm/vec2.hpp>

#include <string>
#include <utility>

#include "core/visualisation_info.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn {

namespace Animations {
class IndicatorGetResourceAnimation;
class ResourceFlightAnimation;
}  // namespace Animations

namespace ui {

class AFlyingTargetWidget : public eng::Component {
public:
    using Info = signals::gamestate::VisualisationInfo;

    /// Template properties: "flyingParticles" (a flight template) and "target" (the path of
    /// the node whose indicator the flights end in; "" is this node).
    void load(const eng::Props& props) override;

    eng::Node* FlightAnimationTargetTransform() const { return flightAnimationTargetTransform.get(); }
    static eng::Camera* mergeCamera();
    static eng::Camera* uiCamera();
    /// The screen point of the change's board cell and the chip's level.
    std::pair<glm::vec2, int> GetVisualizationValues(const Info& info) const;
    /// Flies the change's chip from its board cell into the indicator; none when there is no
    /// flight template or indicator.
    Animations::ResourceFlightAnimation* PlaySinglePropFlight(const Info& info);

protected:
    void onEnable() override;
    void onDisable() override {}
    virtual bool shouldStartFlyingAnimation(const Info&) const { return false; }
    virtual void PlaySfx() = 0;

    eng::Handle<eng::Node> flightAnimationTargetTransform;
    std::string flyingParticles;
    eng::Handle<Animations::IndicatorGetResourceAnimation> targetIndicator;
};

}  // namespace ui
}  // namespace quorbel::qarn
