#pragma once
// A camera step carried by a scene object (a cutscene's last look, for example): executing it
// moves the map camera as the step says.

#include "engine/scene/component.hpp"
#include "map/map_config.hpp"

namespace quorbel::qarn::map {

class MapCameraAction : public eng::Component {
public:
    MapCameraConfig Config;
    void load(const eng::Props& props) override;
    void Execute();
};

}  // namespace quorbel::qarn::map
