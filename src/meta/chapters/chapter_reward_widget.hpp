#pragma once
// One chip a finished chapter put into the pocket, as a picture only. Its collect flight takes the
// picture to the bottom panel (quartic ease out, growing to 1.3 and shrinking to 0.5), clears its
// sparkles at once, and tells the pocket it changed when it lands.

#include "core/hud/reward_widget.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn::mg {

class ChapterRewardWidget : public qarn::ui::RewardWidget {
public:
    void load(const eng::Props& props) override;
    void Init(const std::string& textId, std::optional<int> count) override;
    void AnimateRewardCollect() override;

protected:
    void RewardAnimationFinishedHandler() override;

private:
    eng::Handle<eng::ParticleSystem> particlesEffect;
};

}  // namespace quorbel::qarn::mg
