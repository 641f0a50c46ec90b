#pragma once
// Account linking as the settings popup asks for it, and the backend's answers to the sign-in,
// the account info and the links, as the game hears them: each answer is one of these signals,
// dispatched on the main thread once the answer has come and only while the game still runs.

#include "core/popups/settings_signals.hpp"  // OnSocialLogin, OnStoreAccountLogin, Authtypes, OnBackendLink
#include "engine/signals/signal.hpp"
#include "platform/backend.hpp"

namespace quorbel::qarn::services {

/// A link was refused: the backend's error and the kind of link asked for.
struct OnBackendLinkError : eng::Signal<OnBackendLinkError, platform::BackendError, Authtypes> {};
/// The backend signed the game in, with the kind of sign-in that was in progress.
struct OnBackendLoginSuccess : eng::Signal<OnBackendLoginSuccess, platform::BackendLogin, Authtypes> {};
/// The links and device ids of the signed-in account, with the kind of sign-in that asked.
struct OnGetAccountInfoResult : eng::Signal<OnGetAccountInfoResult, platform::BackendAccountInfo, Authtypes> {};
/// A sign-in or an account-info request failed.
struct OnBackendError : eng::Signal<OnBackendError, platform::BackendError> {};
/// The provider's own sign-in (the social network's or the store's) ended, well or not.
struct OnProviderAuthCompleteSignal : eng::Signal<OnProviderAuthCompleteSignal, bool> {};

}  // namespace quorbel::qarn::services
