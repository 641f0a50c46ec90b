/*
 * Holds changes back from the display until something reaches the counter, then sends them on one
 * at a time from the head. Changes and their infos sit in two queues that are filled, popped and
 * erased in step, so equal indexes belong together. PlayAnimation releases on arrival and starts
 * the punch, while FlightStarted and FlightEnded keep the list of ids still on their way. When
 * that list runs empty, ReleaseUnflown sends out whatever is left.
 */
#include "core/hud/indicator_get_resource_animation.hpp"

#include <algorithm>
#include <utility>

#include "core/visualisation_signals.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace quorbel::qarn::Animations {

std::int32_t amountOf(const db::PlayerProfileDiff& diff, ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Energy:
            return diff.energy;
        case ResourceKind::Coins:
            return diff.coins;
        case ResourceKind::Gems:
            return diff.gems;
    }
    return 0;
}

void IndicatorGetResourceAnimation::load(const eng::Props& props) {
    // The fallback is the kind already set, so a subclass's choice in its constructor survives
    // when the props name none.
    const auto kind = props.get<std::string>("resource", resource == ResourceKind::Energy ? "energy"
                                                         : resource == ResourceKind::Gems ? "gems"
                                                                                          : "coins");
    if (kind == "energy")
        resource = ResourceKind::Energy;
    else if (kind == "gems")
        resource = ResourceKind::Gems;
    else if (kind == "coins")
        resource = ResourceKind::Coins;
    else
        props.fail("resource", "is none of energy, coins, gems");
    scale = props.get<float>("scale", scale);
    duration = props.get<float>("duration", duration);
    vibrato = props.get<int>("vibrato", vibrato);
    elasticity = props.get<float>("elasticity", elasticity);
    if (props.has("levelsToAnimationLoops")) {
        const auto list = props.get<std::vector<int>>("levelsToAnimationLoops", {});
        // The target array has six fixed slots, one per chip level, and the copy below does not
        // check its bounds.
        if (list.size() != levelsToAnimationLoops.size()) props.fail("levelsToAnimationLoops", "needs 6 entries");
        std::copy(list.begin(), list.end(), levelsToAnimationLoops.begin());
    }
}

void IndicatorGetResourceAnimation::EnqueueResource(const db::PlayerProfileDiff& diff, const Info& info) {
    // Spending counts as well: a negative amount is queued, only zero is passed over.
    if (amountOf(diff, resource) != 0) Enqueue(diff, info);
}

// Amounts keep their sign, so a queued +5 and -3 give 2.
std::int32_t IndicatorGetResourceAnimation::pending() const {
    std::int32_t sum = 0;
    for (const auto& d : ppDiffQueue) sum += amountOf(d, resource);
    return sum;
}

void IndicatorGetResourceAnimation::PlayAnimation(const std::string& parentGoId) {
    // Several arrivals in a row with one id release one change: three particles of flight 7
    // release on the first and only punch on the next two. The id is remembered only when
    // something was released, and hasParent_ makes the very first id count as new whatever it is.
    if ((!hasParent_ || parentGoId != _parentGoId) && !ppDiffQueue.empty() && !visInfoQueue.empty()) {
        OnStartCallback();
        _parentGoId = parentGoId;
        hasParent_ = true;
    }
    // A running punch is not restarted. The release above has already happened, so the number does
    // not wait for it.
    if (sizeTween.active()) return;
    // Levels start at 1 and the table at 0. With the default table level 4 reads index 3 and gives
    // 2 loops; level 0 uses the first entry and level 9 the last.
    loops = levelsToAnimationLoops[static_cast<std::size_t>(std::clamp(chipLevel - 1, 0, 5))];
    // The punch takes the excess over normal size: a scale of 1.15 becomes a strength of 0.15.
    const float strength = scale - 1.f;
    sizeTween = eng::tween::punchScale(node(), {strength, strength}, duration, vibrato, elasticity)
                    .setEase(easyScale)
                    .setLoops(std::max(1, loops), eng::LoopType::Yoyo);
    eng::Handle<IndicatorGetResourceAnimation> self(this);
    sizeTween.onComplete([self] {
        if (auto* me = self.get()) me->OnCompleteCallback();
    });
}

void IndicatorGetResourceAnimation::OnStartCallback() {
    // Both queues must hold an entry here. The head is copied and popped before the signal goes
    // out, so listeners find the queues without it and may add or release changes themselves.
    auto diff = ppDiffQueue.front();
    auto info = visInfoQueue.front();
    ppDiffQueue.pop_front();
    visInfoQueue.pop_front();
    signals::PlayerProfileChangeVisualisationFinishedSignal::dispatch(diff, info);
}

void IndicatorGetResourceAnimation::FlightStarted(const std::string& flightId) { inAir_.push_back(flightId); }

void IndicatorGetResourceAnimation::FlightEnded(const std::string& flightId, bool arrived) {
    const auto it = std::find(inAir_.begin(), inAir_.end(), flightId);
    // An unknown id, or one that has already ended, changes nothing.
    if (it == inAir_.end()) return;
    inAir_.erase(it);
    // Particles that died on the way, or a flight removed with its screen, still carried a change.
    if (!arrived && !ppDiffQueue.empty()) OnStartCallback();
    // Runs after the id has left the list, or the last flight would still count as on its way and
    // block the release.
    ReleaseUnflown();
}

void IndicatorGetResourceAnimation::ReleaseUnflown() {
    // Each release may start another flight (or end one) through its listeners; look again each time.
    while (inAir_.empty() && !ppDiffQueue.empty() && !visInfoQueue.empty()) OnStartCallback();
}

bool IndicatorGetResourceAnimation::TryDequeueResource(signals::gamestate::VisInfoType kind) {
    // Looks at the head only, and drops it without sending the finished signal.
    if (ppDiffQueue.empty() || visInfoQueue.empty() || visInfoQueue.front().type != kind) return false;
    ppDiffQueue.pop_front();
    visInfoQueue.pop_front();
    return true;
}

bool IndicatorGetResourceAnimation::DropLatest(signals::gamestate::VisInfoType kind) {
    // Counts down without going below zero: three entries visit 2, 1, 0, and an empty queue is
    // never entered.
    for (std::size_t i = visInfoQueue.size(); i-- > 0;) {
        if (visInfoQueue[i].type != kind) continue;
        visInfoQueue.erase(visInfoQueue.begin() + static_cast<std::ptrdiff_t>(i));
        // The same index goes from both queues, or every later change would be paired with the
        // wrong info.
        ppDiffQueue.erase(ppDiffQueue.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

void IndicatorGetResourceAnimation::OnCompleteCallback() { sizeTween.kill(); }

// Stops the punch only; queued changes and flights on their way stay as they are.
void IndicatorGetResourceAnimation::StopAnimation() { sizeTween.kill(); }

}  // namespace quorbel::qarn::Animations
