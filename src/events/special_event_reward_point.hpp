#pragma once
// A point of an event screen's rewards bar that shows the chips its level pays, in place of a
// plain gift: up to two chip pictures, each in its frame ("Rewards/Frame0/Reward0", ...), a glow
// while it is the level being played ("Active") and a tick once its level is reached
// ("Complete"). A caller may rely on this: chips beyond the pictures it has are left out, and a
// bar whose points are plain ones is left as it is.
//   {"type": "SpecialEventRewardPoint"}

#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn {

struct EventLevel;

class SpecialEventRewardPoint : public eng::Component {
public:
    void load(const eng::Props& props) override;

    void SetRewards(const std::vector<std::string>& chips);
    void SetActivePoint();
    void SetCompletePoint();

    /// Dresses the points the bar made for `levels` ("Point1", "Point2", ... under `bar`) at `level`.
    static void DressBar(eng::Node& bar, const std::vector<EventLevel>& levels, int level);

private:
    std::vector<eng::Handle<eng::Image>> rewardsList_;
    eng::Handle<eng::Node> activeImage_, completeImage_;
};

}  // namespace quorbel::qarn
