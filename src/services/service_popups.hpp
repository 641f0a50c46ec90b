#pragma once
// The registration of the online services' components. Their message popups are declared in
// core (core/popups/service_popups.hpp), below the loading screen and the HUD that show them.

namespace quorbel::qarn::services {

void registerServiceComponents();

}  // namespace quorbel::qarn::services
