/*
 * Builds the sector as a triangle fan around the box's centre and hands it to the target in one
 * call. Drawing works in degrees swept from the origin: the sweeps where the outline starts, bends
 * and ends are sorted, turned back into bearings and cast as rays onto the box's edge. The two
 * conversions between bearings and vectors must keep the same convention, y up and clockwise from
 * the top, or corners land out of place.
 */
#include "engine/render/radial_fill.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/draw_group.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace eng {
namespace {

/// Degrees clockwise from the top of direction `d`, in [0, 360).
float bearing(glm::vec2 d) {
    // Passing x before y puts zero on +y and makes angles grow towards +x: (1, 0) gives 90, and
    // (-1, 0) gives -90, returned as 270.
    float a = glm::degrees(std::atan2(d.x, d.y));
    return a < 0 ? a + 360 : a;
}

glm::vec2 direction(float bearingDegrees) {
    const float r = glm::radians(bearingDegrees);
    return {std::sin(r), std::cos(r)};
}

/// Where the ray from the centre of a box of half-extents `half` leaves it.
glm::vec2 edgePoint(glm::vec2 half, glm::vec2 d) {
    // A ray almost parallel to a pair of sides gets a huge distance to them, so the other pair
    // decides and nothing is divided by zero.
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return d * std::min(tx, ty);
}

float wrap(float degrees) {
    degrees = std::fmod(degrees, 360.f);
    return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace

void RadialFill::draw(DrawTarget& target) {
    const float amount = std::clamp(fill, 0.f, 1.f);
    if (amount <= 0) return;
    prepare(target);
    const glm::vec2 sz = size();
    if (sz.x == 0 || sz.y == 0) return;
    const glm::vec2 half = sz * 0.5f;
    const glm::vec2 centre = (glm::vec2(0.5f) - pivot()) * sz;

    // The sector's outline runs along the box: its start, the corners it passes, its end.
    const float sweep = amount * 360;
    std::vector<float> along{0, sweep};
    for (glm::vec2 corner : {glm::vec2(half.x, half.y), glm::vec2(half.x, -half.y), glm::vec2(-half.x, -half.y),
                             glm::vec2(-half.x, half.y)}) {
        const float b = bearing(corner);
        const float s = clockwise ? wrap(b - originDegrees) : wrap(originDegrees - b);
        // Corners exactly at the start or end are left out, as those points are already listed. On
        // a square, fill 0.25 from 0 clockwise passes only the corner at 45, giving 0, 45, 90.
        if (s > 0 && s < sweep) along.push_back(s);
    }
    std::sort(along.begin(), along.end());

    const Sprite& sp = sprite();
    Color c = color;
    c.a *= target.alpha();
    const glm::mat3 m = drawMatrix();
    auto vertexAt = [&](glm::vec2 local) {
        const glm::vec2 t = (local + half) / sz;  // 0..1 over the box, y up
        const glm::vec2 uv{sp.uvMin.x + (sp.uvMax.x - sp.uvMin.x) * t.x, sp.uvMax.y - (sp.uvMax.y - sp.uvMin.y) * t.y};
        const glm::vec3 w = m * glm::vec3(centre + local, 1);
        return Vertex{{w.x, w.y}, c, uv};
    };
    std::vector<Vertex> vertices{vertexAt({0, 0})};
    for (float s : along) {
        const float b = clockwise ? originDegrees + s : originDegrees - s;
        vertices.push_back(vertexAt(edgePoint(half, direction(b))));
    }
    std::vector<int> indices;
    // Vertex 0 is the centre, so three outline points give triangles (0, 1, 2) and (0, 2, 3).
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    target.drawTriangles(sp.texture.get(), vertices, indices);
}

std::optional<Rect> RadialFill::bounds() const {
    if (sprite()) return SpriteRenderer::bounds();
    return worldRectOf(node(), size(), pivot());
}

void RadialFill::load(const Props& props) {
    SpriteRenderer::load(props);
    fill = props.get("fill", fill);
    originDegrees = props.get("originDegrees", originDegrees);
    clockwise = props.get("clockwise", clockwise);
}

}  // namespace eng
