/*
 * Hands the configured layout to the map under the named root, then activates that root and adds
 * the frame-rate monitor.
 */
#include "devtools/tree/test_mg_init.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "map/map.hpp"

namespace quorbel::qarn::devtools {

void TestMgInit::load(const eng::Props& props) {
    // Each current value is its own fallback, so a missing key keeps the default.
    mg = props.get("mg", mg);
    mapConfig = props.get("mapConfig", mapConfig);
    fpsMonitorTemplate = props.get("fpsMonitor", fpsMonitorTemplate);
}

void TestMgInit::onStart() {
    auto* root = node().findTail(mg);
    auto* map = root ? root->componentInChildren<map::Map>(true) : nullptr;
    // Catches both a missing root and a root without a map.
    if (!map) {
        eng::logError("map test scene: no map under '{}'", mg);
        return;
    }
    if (!mapConfig.empty()) map->layoutFile = mapConfig;  // the map reads it when first enabled
    root->setActive(true);
    auto* overlay = node().findTail("Overlay");
    // An empty template name leaves the monitor out; without an Overlay node it hangs under this
    // one.
    if (!fpsMonitorTemplate.empty())
        eng::templates().instantiate(fpsMonitorTemplate, overlay ? *overlay : node()).setActive(true);
}

}  // namespace quorbel::qarn::devtools
