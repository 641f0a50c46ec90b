#pragma once
// Signals of the cloud save: the save choice and the developer buttons (the account buttons
// of the settings are in services_signals.hpp). All are dispatched on the main thread.

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::signals::backend {

/// A cloud operation or the save choice ended; false leaves an open choice open.
struct OnSyncGSDBCompletedSignal : eng::Signal<OnSyncGSDBCompletedSignal, bool> {};
/// The player chose a save in the choice popup: true for the cloud save.
struct SelectedAccount : eng::Signal<SelectedAccount, bool> {};
/// Developer buttons.
struct PushGDSBToCloudSignal : eng::Signal<PushGDSBToCloudSignal> {};
struct PullGSDBFromCloudSignal : eng::Signal<PullGSDBFromCloudSignal> {};
struct GetRemoteConfig : eng::Signal<GetRemoteConfig> {};

}  // namespace quorbel::qarn::signals::backend
