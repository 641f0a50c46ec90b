#pragma once
// A resource counter of the HUD: a number that counts towards the value it is given, a button
// that opens the shop at its block, and the reaction that queues changes until their flights
// land. A caller may rely on this: a visualisation request that holds the counter's resource is
// queued and flown from where it happened; the number itself moves only when the top panel sets
// it (on the first particle's arrival, through the finished signal).

#include <glm/vec2.hpp>

#include <string>

#include "core/hud/indicator_get_resource_animation.hpp"
#include "core/visualisation_info.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "state/records/profile.hpp"

namespace quorbel::qarn::Animations {
class ResourceFlightAnimation;
}

namespace quorbel::qarn {

class AIndicatorWidget : public eng::Component {
public:
    using Info = signals::gamestate::VisualisationInfo;

    void load(const eng::Props& props) override;

    /// Counts to `value` (at once when `instant`).
    void SetIndicatorValue(int value, bool instantValueChange);
    /// The number shown now, as it counts.
    float displayedValue() const { return shown_; }
    int targetValue() const { return target_; }
    /// What the number rests on for a profile value: less what is still flying to it, and never
    /// below zero while the profile itself is not.
    int restingValue(int profileValue) const;

    Animations::IndicatorGetResourceAnimation& indicatorAnimation() const { return *indicatorAnimation_; }
    bool TryDequeueResource(signals::gamestate::VisInfoType kind) {
        return indicatorAnimation_->TryDequeueResource(kind);
    }
    eng::Node* FlightAnimationTargetTransform() const;

    virtual void ButtonClickHandler();
    void RequestPlayerProfileChangeVisualisationSignalHandler(const db::PlayerProfileDiff& diff, const Info& info);

    /// Where a board cell shows on the interface, and the chip level of the change.
    std::pair<glm::vec2, int> GetVisualizationValues(const Info& info) const;
    /// The same for any flight target: the screen point (pixels) of the change's board cell, or
    /// `noBoard` when no board is shown, and the level of the change's chip (1 when unknown).
    static std::pair<glm::vec2, int> BoardStartAndLevel(const Info& info, glm::vec2 noBoard);

protected:
    void onEnable() override;
    void onDisable() override;
    void onUpdate(float dt) override;

    virtual bool shouldGetThisResource(const db::PlayerProfileDiff& diff) const { return false; }
    virtual bool shouldGetThisResource(const db::PlayerProfileDiff& diff, const Info& info) const {
        return shouldGetThisResource(diff);
    }
    virtual void PlayParticles(const Info& info);
    virtual void PlayShopParticles(const Info& info, const db::PlayerProfileDiff& diff);
    virtual void PlayPopupParticles(const Info& info, const db::PlayerProfileDiff& diff);
    virtual void PlayTotemFlightParticles(const Info& info);
    virtual void PlayBuildingCollectResourceParticles(const Info& info, const db::PlayerProfileDiff& diff);
    virtual void PlaySellParticles(const Info&) {}
    virtual void PlayOrderCompleteParticles(const Info&, const db::PlayerProfileDiff&) {}
    virtual void ShowDialog() {}
    virtual void PlaySfx() = 0;

    /// A flight made from `templateName` at `screenPoint` (pixels), under the HUD's canvas.
    Animations::ResourceFlightAnimation* makeFlight(const std::string& templateName, glm::vec2 screenPoint);
    void levelFlight(const std::string& templateName, glm::vec2 screenPoint, int level, bool blockInput);
    void amountFlight(const std::string& templateName, glm::vec2 screenPoint, int amount);
    /// The screen point (pixels) of this counter, where flights end.
    glm::vec2 screenPointOfTarget() const;

    std::string resourceParticles, shopResourceParticles, popupParticles, totemFlightParticles,
        buildingResourceParticles;
    eng::Handle<eng::Button> uiButton;
    eng::Handle<eng::Label> valueLabel_;
    eng::Handle<Animations::IndicatorGetResourceAnimation> indicatorAnimation_;

    /// How the number is written ("{}" by default).
    virtual std::string format(int value) const;
    void redraw();

    float shown_ = 0;
    int target_ = 0;
    float countSpeed_ = 0;  // units per second of the running count
    bool hasValue_ = false;

private:
    eng::Connection click_;
};

}  // namespace quorbel::qarn
