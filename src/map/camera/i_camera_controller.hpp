#pragma once
// What a view that follows the map camera may ask of it: hear taps, zooms and moves, and send it
// somewhere. Listeners stay until their connection ends; ToPosition moves at once or as a tween.

#include <glm/vec2.hpp>

#include <functional>

#include "engine/anim/ease.hpp"
#include "engine/signals/event.hpp"

namespace quorbel::qarn::map {

/// The camera of the story map as seen by the things drawn on it.
class ICameraController {
public:
    virtual ~ICameraController() = default;
    [[nodiscard]] virtual eng::Connection AddTapListener(std::function<void(glm::vec2)> fn) = 0;
    [[nodiscard]] virtual eng::Connection AddZoomListener(std::function<void(float)> fn) = 0;
    [[nodiscard]] virtual eng::Connection AddMoveListener(std::function<void(glm::vec2)> fn) = 0;
    virtual void ToPosition(glm::vec2 position, bool animated, float duration, eng::Ease ease) = 0;
};

}  // namespace quorbel::qarn::map
