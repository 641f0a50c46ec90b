#pragma once
// What the settings popup asks of the online services: the player wants an account linked. The
// services answer with their own signals.

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::services {

/// The player asked to link the social-network account.
struct OnSocialLogin : eng::Signal<OnSocialLogin> {};
/// The player asked to link the store's game account.
struct OnStoreAccountLogin : eng::Signal<OnStoreAccountLogin> {};

}  // namespace quorbel::qarn::services
