#pragma once
// One scripted camera step of the story map, as the layout and the chapters author it. It sits
// below the map so the meta game can ask the map's camera to move without knowing the map.

#include <glm/vec2.hpp>

#include "engine/anim/ease.hpp"

namespace quorbel::qarn::map {

/// One scripted camera step.
struct MapCameraConfig {
    bool Enabled = false;
    float Duration = 0;
    bool NeedChangeZoom = false;
    bool NeedChangePos = true;
    float Zoom = 1;
    eng::Ease Ease = eng::Ease::Unset;
    glm::vec2 Position{0, 0};
};

}  // namespace quorbel::qarn::map
