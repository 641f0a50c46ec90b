#pragma once
// What the HUD's chapter badge opens: the chapter's number and name, the share of its story tasks
// done and, a moment after it opens, the rewards that its end brings. After the last chapter it
// names the last one done, with an empty bar and no rewards.

#include <vector>

#include "core/popups/base_popup.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn::db::propSO {
struct Chapter;
}

namespace quorbel::qarn::ui {

class RewardWidget;

class ChapterProgressPopup : public BasePopup<ChapterProgressPopup> {
public:
    static constexpr std::string_view className = "ChapterProgressPopup";
    float startEffectsDelay = 1.0f;

    void load(const eng::Props& props) override;
    void Init(const db::propSO::Chapter* chapter);
    /// The sparkles go at once when the popup starts to close.
    void OnHideAnimationStarted() override;
    /// The reward widgets made for the chapter so far (they appear after `startEffectsDelay`).
    int shownRewards() const;

private:
    eng::Task<> startEffects(const db::propSO::Chapter* chapter);

    eng::Handle<eng::Slider> chapterProgress;
    eng::Handle<eng::Label> chapterNumberLabel, chapterNameLabel;
    eng::Handle<eng::Node> chapterRewards, rewardsCaption, rays;
    std::string rewardTemplate = "hud/reward_widget";
};

}  // namespace quorbel::qarn::ui
