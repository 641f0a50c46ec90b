/*
 * Turns wheel signals into a new camera size about the pointer's world point.
 */
#include "map/camera/zoom_desktop_behaviour.hpp"

#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"

namespace quorbel::qarn::map {

void ZoomDesktopBehaviour::onEnable() {
    listen<eng::WheelSignal>([this](const glm::vec2& at, const float& delta) { wheel(at, delta); });
}

void ZoomDesktopBehaviour::wheel(glm::vec2 screen, float delta) {
    auto* c = Camera();
    if (!c || delta == 0 || !isActiveAndEnabled()) return;
    // With size 5, a delta of 1 asks for size 6.
    ChangeOrtho(c->size + delta, c->screenToWorld(screen));
}

}  // namespace quorbel::qarn::map
