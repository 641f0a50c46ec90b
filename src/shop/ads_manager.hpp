#pragma once
// The rewarded-advert service of the game scene: initialises the advert worker, shows adverts
// for placements, and follows the application's pause and resume.

#include "engine/async/task.hpp"
#include "engine/scene/component.hpp"
#include "shop/shop_signals.hpp"

namespace quorbel::qarn::shop {

class AdsManager : public eng::Component {
public:
    /// Runs the advert worker's initialisation to its end.
    eng::Task<> initRoutine();
    /// The application went to the background (true) or came back (false).
    void onApplicationPause(bool paused);
    /// Shows a rewarded advert for the placement; true when it was watched to the end.
    eng::Task<bool> showADAsync(AdsPlacement placement);
};

}  // namespace quorbel::qarn::shop
