#pragma once
// What drawables draw into. Positions are in world units of the camera being drawn; the target
// maps them to pixels. Colours are multiplied by the current group alpha and the light tint.
// Clip rectangles nest (masks); a drawable pushes and pops its own.

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <span>

#include "engine/render/color.hpp"
#include "engine/render/sprite.hpp"

namespace eng {

struct Vertex {
    glm::vec2 position;
    Color color;
    glm::vec2 uv;
};

struct Rect {
    glm::vec2 min{0, 0}, max{0, 0};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool overlaps(const Rect& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y;
    }
};

class DrawTarget {
public:
    virtual ~DrawTarget() = default;

    /// Triangles in world units; `texture` may be null for flat colour.
    virtual void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) = 0;
    /// Restricts drawing to `worldRect` (intersected with the current clip) until popClip.
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;
    /// The world rectangle the camera sees, for culling.
    virtual Rect visibleWorld() const = 0;
    /// World units per screen pixel (sprites are rasterised for the size shown).
    virtual float worldUnitsPerPixel() const = 0;

    /// Multiplies every colour drawn until the matching pop (canvas groups, fades).
    void pushAlpha(float a) { alpha_.push_back(alpha() * a); }
    void popAlpha() { alpha_.pop_back(); }
    float alpha() const { return alpha_.empty() ? 1.f : alpha_.back(); }

    /// Draws `sprite` (nine-sliced when it has borders and `size` differs) with `transform`
    /// mapping its local rectangle (pivot at the origin, `size` in local units) into the world.
    /// `borderScale` is local units per sprite pixel, for the nine-slice borders (1 where a
    /// local unit is a pixel, as on canvases; 1/pixelsPerUnit for world sprites).
    void drawSprite(const Sprite& sprite, const glm::mat3& transform, glm::vec2 size, Color tint,
                    float borderScale = 1);
    /// A filled rectangle in world units.
    void drawRect(const Rect& r, Color color);
    /// The whole of `picture`, upright over the world rectangle `at` (its top row at the top),
    /// at the target's alpha.
    void drawPicture(const Texture* picture, const Rect& at);

private:
    std::vector<float> alpha_;
};

}  // namespace eng
