#include "platform/local/local_services.hpp"

#include <memory>

#include "platform/local/local_adverts.hpp"
#include "platform/local/local_backend.hpp"
#include "platform/local/local_device.hpp"
#include "platform/local/local_journals.hpp"
#include "platform/local/local_prompts.hpp"
#include "platform/local/local_store.hpp"
#include "platform/services.hpp"

namespace quorbel::qarn::platform {

void installLocalServices(Services& services, const std::filesystem::path& folder, std::function<void()> restart) {
    auto shared = std::make_shared<ServicesFolder>(folder);
    auto& f = *shared;
    services.backing_ = shared;
    auto device = std::make_unique<LocalDevice>(f);
    // Set before the move below, which leaves `device` empty.
    device->setRestartHandler(std::move(restart));
    services.device_ = std::move(device);
    services.backend_ = std::make_unique<LocalBackend>(f);
    services.notificationPermission_ = std::make_unique<LocalNotificationPermission>(f);
    services.review_ = std::make_unique<LocalReviewFlow>(f);
    services.socialLogin_ = std::make_unique<LocalSocialLogin>(f);
    services.analytics_ = std::make_unique<LocalAnalytics>(f);
    services.attribution_ = std::make_unique<LocalAttribution>(f);
    services.crashMetadata_ = std::make_unique<LocalCrashMetadata>(f);
    services.notifications_ = std::make_unique<LocalNotifications>(f);
    services.store_ = std::make_unique<LocalStore>(f);
    services.adverts_ = std::make_unique<LocalAdverts>(f);
}

}  // namespace quorbel::qarn::platform
