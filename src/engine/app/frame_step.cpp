/*
 * Runs one frame in a fixed order, with input and drawing each in a World::guarded call of its
 * own.
 */
#include "engine/app/frame_step.hpp"

#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/world.hpp"

namespace eng {

void runFrame(double seconds, bool draw) {
    World::guarded("input", [] { input().frame(); });
    world().update(seconds);
    if (draw) World::guarded("draw", [] { renderer().renderFrame(); });
    world().endFrame();
}

}  // namespace eng
