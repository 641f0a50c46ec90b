#pragma once
// Signals of the online services: account buttons of the settings, the save choice, and the
// developer buttons. All are dispatched on the main thread.

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::signals::backend {

/// The settings' social-network button: link this account to the social network.
struct OnSocialLogin : eng::Signal<OnSocialLogin> {};
/// The settings' store-account button.
struct OnStoreAccountLogin : eng::Signal<OnStoreAccountLogin> {};
/// A link succeeded (the settings refresh their account buttons).
struct OnBackendLink : eng::Signal<OnBackendLink, int> {};
/// A cloud operation or the save choice ended; false leaves an open choice open.
struct OnSyncGSDBCompletedSignal : eng::Signal<OnSyncGSDBCompletedSignal, bool> {};
/// The player chose a save in the choice popup: true for the cloud save.
struct SelectedAccount : eng::Signal<SelectedAccount, bool> {};
/// Developer buttons.
struct PushGDSBToCloudSignal : eng::Signal<PushGDSBToCloudSignal> {};
struct PullGSDBFromCloudSignal : eng::Signal<PullGSDBFromCloudSignal> {};
struct GetRemoteConfig : eng::Signal<GetRemoteConfig> {};

}  // namespace quorbel::qarn::signals::backend
