#pragma once
// The watch-advert buttons of the board's chip info panel: one for the chip's advert reward and
// one for boosting a generator. The panel hands a widget the chip and shows it; a tap plays one
// advert (further taps do nothing until the next show) and tells the merge rules the outcome,
// which grant the reward, also when the advert was not watched to its end (they then grant
// nothing).

#include <optional>

#include "board/rules/chip_details.hpp"
#include "core/ads_placement.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::shop {

/// The advert placement of a chip: bubble, then fallen star, then generator, else a level-up.
AdsPlacement chipAdsPlacement(const mergeSystem::ChipDetails& details);

class ChipAdsWidgetBase : public eng::Component {
public:
    void load(const eng::Props& props) override;
    void Init(const mergeSystem::ChipDetails& details) { chipDetails_ = details; }
    /// Shows the widget with one tap bound.
    void Show();
    void Hide();
    bool IsActive() const;
    AdsPlacement adsPlacement() const { return adsPlacement_; }
    /// The asynchronous tap: one advert, then the outcome to the merge rules.
    void OnClick();

private:
    static eng::Task<> watch(mergeSystem::ChipDetails details, AdsPlacement placement);

    eng::Handle<eng::Button> button_;
    AdsPlacement adsPlacement_ = AdsPlacement::ads_default_placement;
    std::optional<mergeSystem::ChipDetails> chipDetails_;
    eng::Connection click_;
};

/// The advert button for a chip's advert reward.
class AdsWidget : public ChipAdsWidgetBase {};

/// The advert button for boosting a generator that can be boosted by adverts.
class BoostAdsWidget : public ChipAdsWidgetBase {};

}  // namespace quorbel::qarn::shop
