#pragma once
// The rewarded-advert service of the game scene: initialises the advert worker, shows adverts
// for placements, and follows the application's pause and resume.

#include "engine/async/task.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::shop {

class AdsManager : public eng::Component {
public:
    /// Runs the advert worker's initialisation to its end.
    eng::Task<> initRoutine();
    /// The application went to the background (true) or came back (false).
    void onApplicationPause(bool paused);
};

}  // namespace quorbel::qarn::shop
