#include "engine/render/draw_target.hpp"

#include <array>
#include <cmath>

namespace eng {
namespace {

glm::vec2 apply(const glm::mat3& m, glm::vec2 p) {
    const glm::vec3 r = m * glm::vec3(p, 1);
    return {r.x, r.y};
}

}  // namespace

void DrawTarget::drawSprite(const Sprite& sprite, const glm::mat3& transform, glm::vec2 size, Color tint,
                            float borderScale) {
    if (!sprite.texture || size.x == 0 || size.y == 0) return;
    tint.a *= alpha();
    const glm::vec2 origin = -sprite.pivot * size;

    // Columns and rows of the (possibly nine-sliced) grid, in local units and in uv.
    std::array<float, 4> xs{0, 0, size.x, size.x}, ys{0, 0, size.y, size.y};
    std::array<float, 4> us{sprite.uvMin.x, sprite.uvMin.x, sprite.uvMax.x, sprite.uvMax.x};
    std::array<float, 4> vs{sprite.uvMax.y, sprite.uvMax.y, sprite.uvMin.y, sprite.uvMin.y};  // v down
    int cells = 1;
    if (sprite.sliced() && sprite.size.x > 0 && sprite.size.y > 0) {
        const glm::vec2 uvPerPixel = (sprite.uvMax - sprite.uvMin) / sprite.size;
        // Borders keep their pixel size relative to the sprite's own scale, shrunk if the
        // target is smaller than both borders together.
        const glm::vec4 border = sprite.border * borderScale;
        const float scale = std::min(
            {1.f, size.x / std::max(1e-6f, border.x + border.z), size.y / std::max(1e-6f, border.y + border.w)});
        xs = {0, border.x * scale, size.x - border.z * scale, size.x};
        ys = {0, border.y * scale, size.y - border.w * scale, size.y};
        us = {sprite.uvMin.x, sprite.uvMin.x + sprite.border.x * uvPerPixel.x,
              sprite.uvMax.x - sprite.border.z * uvPerPixel.x, sprite.uvMax.x};
        vs = {sprite.uvMax.y, sprite.uvMax.y - sprite.border.y * uvPerPixel.y,
              sprite.uvMin.y + sprite.border.w * uvPerPixel.y, sprite.uvMin.y};
        cells = 3;
    }
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    const bool turned = std::abs(transform[0][1]) > 1e-6f || std::abs(transform[1][0]) > 1e-6f;
    const bool wholeTexture = sprite.uvMin == glm::vec2(0) && sprite.uvMax == glm::vec2(1);
    if (cells == 1 && turned && wholeTexture && sprite.reach) {
        // Turned, the picture is drawn over the slices that show anything: a fan from its centre.
        const glm::vec2 uvCentre = (sprite.uvMin + sprite.uvMax) * 0.5f, uvHalf = (sprite.uvMax - sprite.uvMin) * 0.5f;
        auto corner = [&](glm::vec2 p) {  // p in half-pictures from the centre, y down
            const glm::vec2 local = origin + size * glm::vec2(0.5f + 0.5f * p.x, 0.5f - 0.5f * p.y);
            return Vertex{apply(transform, local), tint, uvCentre + uvHalf * p};
        };
        vertices.push_back(corner({0, 0}));
        for (int slice = 0; slice < SpriteReach::kSlices; ++slice) {
            const float reach = sprite.reach->reach[slice];
            if (reach <= 0) continue;
            const auto ends = SpriteReach::ends(slice);
            const int at = static_cast<int>(vertices.size());
            vertices.push_back(corner(ends[0] * reach));
            vertices.push_back(corner(ends[1] * reach));
            indices.insert(indices.end(), {0, at, at + 1});
        }
        drawTriangles(sprite.texture.get(), vertices, indices);
        return;
    }
    // Each cell of the grid is a quad of its own, split along the same diagonal as a whole
    // picture: a target can then copy each one as it would a picture (a stretched middle that
    // holds still from a prepared one, say) rather than taking the grid as loose triangles.
    const int step = cells == 1 ? 3 : 1;
    static constexpr std::array<int, 6> kQuad{0, 1, 2, 1, 3, 2};
    std::array<Vertex, 4> quad;
    for (int row = 0; row < 3; row += step) {
        for (int col = 0; col < 3; col += step) {
            if (xs[col + step] == xs[col] || ys[row + step] == ys[row]) continue;  // a border of no width
            int k = 0;
            for (int r : {row, row + step})
                for (int c : {col, col + step})
                    quad[k++] = {apply(transform, origin + glm::vec2(xs[c], ys[r])), tint, {us[c], vs[r]}};
            drawTriangles(sprite.texture.get(), quad, kQuad);
        }
    }
}

void DrawTarget::drawRect(const Rect& r, Color color) {
    color.a *= alpha();
    const std::array<Vertex, 4> v{Vertex{r.min, color, {0, 0}}, Vertex{{r.max.x, r.min.y}, color, {1, 0}},
                                  Vertex{r.max, color, {1, 1}}, Vertex{{r.min.x, r.max.y}, color, {0, 1}}};
    const std::array<int, 6> idx{0, 1, 2, 0, 2, 3};
    drawTriangles(nullptr, v, idx);
}

void DrawTarget::drawPicture(const Texture* picture, const Rect& at) {
    const Color c = Color::white().withAlpha(alpha());
    const std::array<Vertex, 4> quad{Vertex{{at.min.x, at.min.y}, c, {0, 1}}, Vertex{{at.min.x, at.max.y}, c, {0, 0}},
                                     Vertex{{at.max.x, at.max.y}, c, {1, 0}}, Vertex{{at.max.x, at.min.y}, c, {1, 1}}};
    // Split along the top-left to bottom-right diagonal: the software renderer copies such a
    // quad as one picture rather than filling its triangles.
    const std::array<int, 6> idx{0, 1, 3, 1, 2, 3};
    drawTriangles(picture, quad, idx);
}

}  // namespace eng
