#include "services/social_controller_mb.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "platform/services.hpp"

namespace quorbel::qarn::services {

void SocialControllerMB::onCreate() {
    auto& social = platform::services().socialLogin();
    social.setHideGameCallback(&SocialControllerMB::OnHideGame);
    eng::logInfo("social client ready (signed in: {})", social.loggedIn());
}

void SocialControllerMB::onDestroy() {
    // The callback outlives no game scene: a later scene's client sets its own.
    if (auto* all = eng::Context::current().findService<platform::Services>())
        all->socialLogin().setHideGameCallback({});
}

void SocialControllerMB::OnHideGame(bool isGameShown) { eng::clock().setTimeScale(isGameShown ? 1.0f : 0.0f); }

}  // namespace quorbel::qarn::services
