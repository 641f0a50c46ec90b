#pragma once
// What the game asks of the rewarded-advert service: whether an advert can be shown, and to show
// one for a placement. The shop's advert manager answers while it lives (it holds its own
// `app::Registration<RewardedAdverts>`), so the board's advert buttons and the order's coin
// doubling need not know the shop. A caller may rely on this: with nothing registered there are
// no adverts to show.

#include "core/ads_placement.hpp"
#include "engine/async/task.hpp"

namespace quorbel::qarn {

class RewardedAdverts {
public:
    virtual ~RewardedAdverts() = default;

    /// Set up, and the advert network has a rewarded advert to show.
    virtual bool isReady() const = 0;
    /// An advert runs now.
    virtual bool isBusy() const = 0;
    /// True only when the advert was watched to its reward.
    virtual eng::Task<bool> showADAsync(shop::AdsPlacement placement) = 0;
};

}  // namespace quorbel::qarn
