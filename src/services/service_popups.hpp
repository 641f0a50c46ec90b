#pragma once
// The registration of the online services' components. Their message popups are declared in
// core, below the loading screen and the HUD that show them; this header includes them for the
// includes not yet moved.

#include "core/popups/service_popups.hpp"

namespace quorbel::qarn::services {

void registerServiceComponents();

}  // namespace quorbel::qarn::services
