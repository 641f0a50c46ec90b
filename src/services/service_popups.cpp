/*
 * Adds the service popups, the save card, the test panel and the starter components to the
 * engine's component registry, each under a text name.
 */
#include "services/service_popups.hpp"

#include "core/popups/service_popups.hpp"
#include "engine/scene/component_registry.hpp"
#include "services/analytics_starter.hpp"
#include "services/attribution_connector.hpp"
#include "services/attribution_starter.hpp"
#include "services/backend_test_panel.hpp"
#include "services/save_sync_popup.hpp"

namespace quorbel::qarn::services {

// The strings are the registry's lookup keys and stand apart from the C++ names: renaming a class
// changes nothing for data that uses the key, while changing a key breaks it.
void registerServiceComponents() {
    eng::ComponentRegistry::add<UpdateRequiredPopup>("UpdateRequiredPopup");
    eng::ComponentRegistry::add<NoInternetPopup>("NoInternetPopup");
    eng::ComponentRegistry::add<SaveSyncPopup>("SaveSyncPopup");
    eng::ComponentRegistry::add<SaveSyncWidget>("SaveSyncWidget");
    eng::ComponentRegistry::add<BackendTestPanel>("BackendTestPanel");
    eng::ComponentRegistry::add<AttributionStarter>("AttributionStarter");
    eng::ComponentRegistry::add<AttributionConnector>("AttributionConnector");
    eng::ComponentRegistry::add<AnalyticsStarter>("AnalyticsStarter");
}

}  // namespace quorbel::qarn::services
