#pragma once
// What the settings popup asks of the online services: the player wants an account linked. The
// services answer with their own signals; the one the popup hears, a link made, is here too.

#include <cstdint>

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::services {

/// The player asked to link the social-network account.
struct OnSocialLogin : eng::Signal<OnSocialLogin> {};
/// The player asked to link the store's game account.
struct OnStoreAccountLogin : eng::Signal<OnStoreAccountLogin> {};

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
