/*
 * Connects the game scene to the platform's social-network client. On creation it either reports
 * an activation to a client that is already initialized, or registers the callbacks and starts
 * initialization, which reports the activation once it succeeds. The hide callback freezes or
 * restores game time.
 */
#include "services/social_controller_mb.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "platform/services.hpp"

namespace quorbel::qarn::services {

SocialControllerMB* SocialControllerMB::I = nullptr;

void SocialControllerMB::onCreate() {
    I = this;
    auto& social = platform::services().socialLogin();
    if (social.initialized()) {
        // A later game scene of the same run: the client is ready already.
        social.activateApp();
        return;
    }
    // Both callbacks are static and hold no controller, so they stay callable after this scene is
    // destroyed.
    social.setHideGameCallback(&SocialControllerMB::OnHideGame);
    social.initialize(&SocialControllerMB::OnInitialized);
}

void SocialControllerMB::OnInitialized() {
    auto* all = eng::Context::current().findService<platform::Services>();
    if (!all) return;  // the game closed meanwhile
    auto& social = all->socialLogin();
    if (!social.initialized()) {
        eng::logError("Failed to initialize the social network client");
        return;
    }
    eng::logInfo("social network client initialized (signed in: {})", social.loggedIn());
    social.activateApp();
}

void SocialControllerMB::onDestroy() {
    if (I == this) I = nullptr;
}

void SocialControllerMB::OnHideGame(bool isGameShown) { eng::clock().setTimeScale(isGameShown ? 1.0f : 0.0f); }

}  // namespace quorbel::qarn::services
