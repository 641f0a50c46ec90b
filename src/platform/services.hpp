#pragma once
// Every outside service the game talks to, behind its interface. The composition root
// installs one implementation of each (here the local stand-ins) before the first scene;
// game code reaches them through platform::services().

#include <memory>

#include "platform/adverts.hpp"
#include "platform/analytics.hpp"
#include "platform/attribution.hpp"
#include "platform/backend.hpp"
#include "platform/crash_metadata.hpp"
#include "platform/device.hpp"
#include "platform/notification_permission.hpp"
#include "platform/notifications.hpp"
#include "platform/review_flow.hpp"
#include "platform/social_login.hpp"
#include "platform/store.hpp"

namespace quorbel::qarn::platform {

class Services {
public:
    Device& device() { return *device_; }
    Backend& backend() { return *backend_; }
    NotificationPermission& notificationPermission() { return *notificationPermission_; }
    ReviewFlow& review() { return *review_; }
    SocialLogin& socialLogin() { return *socialLogin_; }
    Analytics& analytics() { return *analytics_; }
    Attribution& attribution() { return *attribution_; }
    CrashMetadata& crashMetadata() { return *crashMetadata_; }
    Notifications& notifications() { return *notifications_; }
    Store& store() { return *store_; }
    Adverts& adverts() { return *adverts_; }

    // Whatever the implementations share (the stand-ins' folder); outlives them.
    std::shared_ptr<void> backing_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<NotificationPermission> notificationPermission_;
    std::unique_ptr<ReviewFlow> review_;
    std::unique_ptr<SocialLogin> socialLogin_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<Attribution> attribution_;
    std::unique_ptr<CrashMetadata> crashMetadata_;
    std::unique_ptr<Notifications> notifications_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Adverts> adverts_;
};

Services& services();  // the current context's services

}  // namespace quorbel::qarn::platform
