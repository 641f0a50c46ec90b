#pragma once
// The reaction of a resource counter to flights: it keeps the changes whose flights have not
// arrived, in order, and punches when particles reach it. A caller may rely on this: the first
// arrival of each flight releases exactly one queued change, the head one, whichever change that
// flight was launched for, by sending PlayerProfileChangeVisualisationFinishedSignal; later
// arrivals of the same flight, and arrivals with nothing queued, only punch.

#include <array>
#include <deque>
#include <string>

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
    bool shouldActivateInput = false;
    float scale = 1.15f;
    float duration = 0.5f;
    int vibrato = 6;
    float elasticity = 1.0f;
    std::array<int, 6> levelsToAnimationLoops{1, 1, 2, 2, 3, 3};
    int loops = 1;

    void load(const eng::Props& props) override;

    /// Queues a change that holds this counter's resource; others are not queued.
    void EnqueueResource(const db::PlayerProfileDiff& diff, const Info& info);
    /// A flight (or the counter itself) reached the counter; `parentGoId` names it.
    void PlayAnimation(const std::string& parentGoId);
    /// Drops the head change when its kind is `kind`.
    bool TryDequeueResource(signals::gamestate::VisInfoType kind);
    void StopAnimation();

    const std::deque<db::PlayerProfileDiff>& GetPPDiffQueue() const { return ppDiffQueue; }
    const std::deque<Info>& GetVisInfoQueue() const { return visInfoQueue; }
    /// The sum of this resource over the queued changes.
    std::int32_t pending() const;

protected:
    void OnStartCallback();

private:
    std::deque<db::PlayerProfileDiff> ppDiffQueue;
    std::deque<Info> visInfoQueue;
    eng::Tween sizeTween;
    std::string _parentGoId;
    bool hasParent_ = false;
};

}  // namespace quorbel::qarn::Animations
