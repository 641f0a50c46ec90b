#pragma once
// The reaction of a resource counter to flights: it keeps the changes whose flights have not
// arrived, in order, and punches when particles reach it. A caller may rely on this: the first
// arrival of each flight releases exactly one queued change, the head one, whichever change that
// flight was launched for, by sending PlayerProfileChangeVisualisationFinishedSignal; later
// arrivals of the same flight, and arrivals with nothing queued, only punch. A flight that ends
// without arriving releases its change all the same, and once no flight is on its way to the
// counter nothing stays queued: the number always comes to rest on the profile.

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "core/visualisation_info.hpp"
#include "engine/anim/tween.hpp"
#include "engine/scene/component.hpp"
#include "state/records/profile.hpp"

namespace quorbel::qarn::Animations {

/// Which resource of a change a counter shows.
enum class ResourceKind { Energy, Coins, Gems };
std::int32_t amountOf(const db::PlayerProfileDiff& diff, ResourceKind kind);

class IndicatorGetResourceAnimation : public eng::Component {
public:
    using Info = signals::gamestate::VisualisationInfo;

    ResourceKind resource = ResourceKind::Coins;
    int chipLevel = 1;
    float scale = 1.15f;
    float duration = 0.5f;
    int vibrato = 6;
    float elasticity = 1.0f;
    std::array<int, 6> levelsToAnimationLoops{1, 1, 2, 2, 3, 3};
    int loops = 1;
    eng::Ease easyScale = eng::Ease::OutBounce;

    void load(const eng::Props& props) override;

    /// Queues a change that holds this counter's resource; others are not queued.
    virtual void EnqueueResource(const db::PlayerProfileDiff& diff, const Info& info);
    /// A flight (or the counter itself) reached the counter; `parentGoId` names it.
    void PlayAnimation(const std::string& parentGoId);
    /// A flight towards this counter has set off; `FlightEnded` must follow with the same id.
    void FlightStarted(const std::string& flightId);
    /// A flight has gone, landed or not; one that never landed releases a change as landing would.
    void FlightEnded(const std::string& flightId, bool arrived);
    /// With no flight on its way, every change still queued is released now.
    void ReleaseUnflown();
    int flightsInAir() const { return static_cast<int>(inAir_.size()); }
    /// Drops the head change when its kind is `kind`.
    bool TryDequeueResource(signals::gamestate::VisInfoType kind);
    /// Forgets every queued change unshown (another save took the place of the one they came from).
    void ClearQueues() {
        ppDiffQueue.clear();
        visInfoQueue.clear();
    }
    /// Drops the latest queued change of `kind`, wherever it stands; true if there was one.
    bool DropLatest(signals::gamestate::VisInfoType kind);
    void StopAnimation();

    const std::deque<db::PlayerProfileDiff>& GetPPDiffQueue() const { return ppDiffQueue; }
    const std::deque<Info>& GetVisInfoQueue() const { return visInfoQueue; }
    /// The sum of this resource over the queued changes.
    std::int32_t pending() const;

protected:
    /// Queues a change whatever it holds: for a subclass with a rule of its own.
    void Enqueue(const db::PlayerProfileDiff& diff, const Info& info) {
        ppDiffQueue.push_back(diff);
        visInfoQueue.push_back(info);
    }
    /// Releases the head change: the finished signal carries it to the top panel.
    virtual void OnStartCallback();
    /// The punch has played out.
    virtual void OnCompleteCallback();

private:
    std::deque<db::PlayerProfileDiff> ppDiffQueue;
    std::deque<Info> visInfoQueue;
    eng::Tween sizeTween;
    std::string _parentGoId;
    bool hasParent_ = false;
    std::vector<std::string> inAir_;
};

/// The HUD's three counters: each queues only the changes that hold its own resource.
class EnergyGetResourceIndicator : public IndicatorGetResourceAnimation {
public:
    EnergyGetResourceIndicator() { resource = ResourceKind::Energy; }
};
class CoinsGetResourceIndicator : public IndicatorGetResourceAnimation {
public:
    CoinsGetResourceIndicator() { resource = ResourceKind::Coins; }
};
class GemsGetResourceIndicator : public IndicatorGetResourceAnimation {
public:
    GemsGetResourceIndicator() { resource = ResourceKind::Gems; }
};

}  // namespace quorbel::qarn::Animations
