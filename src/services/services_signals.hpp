#pragma once
// Account linking as the settings popup asks for it and the backend reports it.

#include <cstdint>

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::services {

enum class Authtypes : std::int32_t { Device = 0, Social = 1, StoreAccount = 2 };

/// The player asked to link the social-network account.
struct OnSocialLogin : eng::Signal<OnSocialLogin> {};
/// The player asked to link the store's game account.
struct OnStoreAccountLogin : eng::Signal<OnStoreAccountLogin> {};
/// An account link has completed.
struct OnBackendLink : eng::Signal<OnBackendLink, Authtypes> {};

}  // namespace quorbel::qarn::services
