#pragma once
// What the HUD's chapter badge opens: the chapter's number and name, the share of its story tasks
// done and, a moment after it opens, what its end brings, shown as the chapter's end shows it:
// the timeline of rays and sparkles, one picture per reward chip, the energy it pays and a gift
// when it names no chip. After the last chapter it names the last one done, with an empty bar and
// no rewards.

#include <vector>

#include "core/popups/base_popup.hpp"
#include "engine/fwd.hpp"
#include "state/config/records_fwd.hpp"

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
    /// The reward widgets showing a chip so far (they appear after `startEffectsDelay`).
    int shownRewards() const;
    bool showsEnergyReward() const;
    /// With the last chapter done and none open, the popup says the story goes on later.
    bool showsToBeContinued() const;

private:
    eng::Task<> startEffects(const db::propSO::Chapter* chapter);
    void hideRewards();

    eng::Handle<eng::Slider> chapterProgress;
    eng::Handle<eng::Label> chapterNumberLabel, chapterNameLabel, energyRewardLabel;
    std::vector<eng::Handle<RewardWidget>> chapterRewards;
    eng::Handle<eng::Node> rewardsCaption, energyRewardGO, giftWidgetGO, toBeContinuedGO;
    eng::Handle<eng::TimelinePlayer> timeline;
};

}  // namespace quorbel::qarn::ui
