#pragma once
// Account linking as the settings popup asks for it and the backend reports it.

#include <cstdint>

#include "core/popups/settings_signals.hpp"  // OnSocialLogin, OnStoreAccountLogin
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::services {

/// Kind of a sign-in or link.
enum class Authtypes : std::int32_t {
    Silent = 0,
    SocialNetwork = 1,
    StoreAccount = 2,
    PlatformAccount = 3,
    IOSDevice = 4,
    AndroidDevice = 5
};

/// An account link has completed.
struct OnBackendLink : eng::Signal<OnBackendLink, Authtypes> {};

}  // namespace quorbel::qarn::services
