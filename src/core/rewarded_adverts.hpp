#pragma once
// What the game asks of the rewarded-advert service: whether an advert can be shown, and to show
// one for a placement; the App starts it and tells it of pauses. The shop's advert manager answers while it lives (it
// holds its own `app::Registration<RewardedAdverts>`), so the board's advert buttons and the order's coin doubling need
// not know the shop. A caller may rely on this: with nothing registered there are no adverts to show.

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
    /// Runs the service's initialisation to its end (the App, once the game has started).
    virtual eng::Task<> initRoutine() = 0;
    /// The application went to the background (true) or came back (false).
    virtual void onApplicationPause(bool paused) = 0;
};

}  // namespace quorbel::qarn
