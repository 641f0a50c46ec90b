#pragma once
// A drawable picture: a region of a texture with its size in pixels as rasterised, a pivot
// (0..1 from bottom left) and, for nine-slicing, borders in pixels (left, bottom, right, top).
// Sprites are values; the texture is shared.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>

#include "engine/render/sprite_reach.hpp"
#include "engine/render/texture.hpp"

namespace eng {

struct Sprite {
    TextureRef texture;
    glm::vec2 uvMin{0, 0}, uvMax{1, 1};  // texture coordinates, v down as in the image
    glm::vec2 size{0, 0};                // pixels
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec4 border{0, 0, 0, 0};  // nine-slice insets in pixels: left, bottom, right, top
    std::string name;
    /// A stand-in (another size, or nothing) while the picture asked for is drawn aside: ask again.
    bool provisional = false;
    /// Where the whole texture shows anything, for drawing it turned; null: everywhere.
    std::shared_ptr<const SpriteReach> reach;

    explicit operator bool() const { return texture != nullptr; }
    bool sliced() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace eng
