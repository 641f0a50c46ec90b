#pragma once
// One reward of a reward list: picture, name and an optional count, with a collect flight that
// sends a copy of the picture to the bottom panel: the play button on the map, the pocket on
// the board.

#include <optional>
#include <string>

#include "engine/anim/tween.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::ui {

class RewardWidget : public eng::Component {
public:
    std::string rewardTextId;
    float flightAnimationDuration = 0.7f;

    void load(const eng::Props& props) override;
    virtual void Init(const std::string& textId, std::optional<int> count);
    virtual void AnimateRewardCollect();
    void PlayRewardAnimation() { AnimateRewardCollect(); }
    bool IsDayString() const;
    bool IsResourceReward() const;
    /// Where the collect flight ends, by the mode shown: the map's play button, or the pocket the
    /// board shows.
    static eng::Node* GetTargetTransform();
    /// The board holds its pocket in its own panel (the bottom panel's pocket button stays hidden
    /// there): while shown, that pocket offers itself as the board's end of reward flights.
    static void SetBoardPocket(eng::Node* pocket);
    static void ForgetBoardPocket(eng::Node* pocket);

protected:
    void onDisable() override;
    virtual void RewardAnimationFinishedHandler();
    virtual std::string pictureOf(const std::string& textId) const;

    eng::Handle<eng::Image> rewardImage;
    eng::Handle<eng::Label> rewardNameLabel, rewardCountLabel;
    eng::Handle<eng::Node> flightObject;
    eng::Tween flightTween;
    eng::Tween objectFlightSequence;
};

/// A resource reward (energy): the picture is the shop's offer picture.
class RewardResourceWidget : public RewardWidget {
protected:
    std::string pictureOf(const std::string& textId) const override;
};

}  // namespace quorbel::qarn::ui
