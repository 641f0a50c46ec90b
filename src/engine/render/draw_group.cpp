/*
 * Finds the world-aligned box around a node's rectangle by transforming its four corners.
 */
#include "engine/render/draw_group.hpp"

#include "engine/scene/node.hpp"

namespace eng {

Rect worldRectOf(const Node& node, glm::vec2 size, glm::vec2 pivot) {
    const glm::mat3 m = node.worldMatrix();
    // Size (4, 2) with pivot (0.5, 0.5) spans (-2, -1) to (2, 1).
    const glm::vec2 lo = -pivot * size;
    Rect r{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (glm::vec2 corner : {lo, lo + glm::vec2(size.x, 0), lo + size, lo + glm::vec2(0, size.y)}) {
        const glm::vec3 w = m * glm::vec3(corner, 1);
        r.min = glm::min(r.min, glm::vec2(w));
        r.max = glm::max(r.max, glm::vec2(w));
    }
    return r;
}

}  // namespace eng
