#include "services/social_controller_mb.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "platform/services.hpp"

namespace quorbel::qarn::services {

void SocialControllerMB::onCreate() {
    // The local social client needs no initialisation; its sheet never hides the game, so the
    // game time scale stays as it is.
    eng::logInfo("social client ready (signed in: {})", platform::services().socialLogin().loggedIn());
}

void SocialControllerMB::OnHideGame(bool isGameShown) { eng::clock().setTimeScale(isGameShown ? 1.0f : 0.0f); }

}  // namespace quorbel::qarn::services
