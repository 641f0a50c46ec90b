#pragma once
// The special-event reward bar, one point per event level (the last one a star), and the group
// of level-up sparkles that can be tinted when shown and cleared at once.

#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/render/color.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::db::propSO {
struct SpecialEvent;
}

namespace quorbel::qarn::ui {

class RewardsProgressBar : public eng::Component {
public:
    std::string rewardPointTemplate = "hud/reward_point", starPointTemplate = "hud/reward_star_point";
    void load(const eng::Props& props) override;
    /// Rebuilds the points for the event's levels; nothing but a log line for fewer than two entries.
    void SetRewardsProgress(const db::propSO::SpecialEvent& specialEvent, int currentLevel);
    /// The same from a count of event entries (key 0 is the drop cycle).
    void SetRewardsProgress(int entries, int currentLevel);
    float shownProgress() const { return value_; }

private:
    eng::Handle<eng::Slider> rewardsProgress;
    eng::Handle<eng::Node> starPoint, rewardsGroup;
    float value_ = 0;
};

class LevelXpEffect : public eng::Component {
public:
    eng::Color parentEffectDefaultAlpha{1, 1, 1, 1};
    void load(const eng::Props& props) override;
    void ShowLevelExpEffect();
    void HideLevelXpEffect();

protected:
    void onEnable() override { ShowLevelExpEffect(); }
};

}  // namespace quorbel::qarn::ui
