#include "services/social_controller_mb.hpp"

namespace quorbel::qarn::services {

void SocialControllerMB::onCreate() {
    // PENDING
}

}  // namespace quorbel::qarn::services
