#pragma once
// Starts the stand-alone map test scene: when the scene starts, the map root named `mg` (kept
// inactive in the template, so the map builds only now) is activated and the frame-rate
// overlay is switched on. `mapConfig` names the layout the map is to be built from.

#include <string>

#include "engine/scene/component.hpp"

namespace quorbel::qarn::devtools {

class TestMgInit : public eng::Component {
public:
    std::string mg = "MetaRoot";
    std::string mapConfig;
    std::string fpsMonitorTemplate = "devtools/fps_monitor";

    void load(const eng::Props& props) override;

protected:
    void onStart() override;
};

}  // namespace quorbel::qarn::devtools
