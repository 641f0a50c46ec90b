#include "engine/ui/draw_cache.hpp"

#include <cmath>
#include <typeinfo>

#include "engine/render/renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/draw_key.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {
namespace {

/// Folds the looks of `node` and everything active under it into `k`; false when one of its
/// graphics cannot say how it looks.
bool fold(const Node& node, bool root, std::size_t& k, std::optional<Rect>& area, glm::vec2 origin) {
    if (!root) {
        const glm::mat3 m = node.localMatrix();
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 2; ++r) drawkey::mix(k, m[c][r]);
    }
    const auto* rt = node.component<RectTransform>();
    if (rt) drawkey::mix(k, rt->size());
    bool graphic = false;
    for (const auto& c : node.components()) {
        const Component& component = *c;
        drawkey::mix(k, c->enabled() ? typeid(component).hash_code() : std::size_t{1});
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get())) {
            const auto key = g->drawKey();
            if (!key) return false;
            drawkey::mix(k, *key);
            graphic = true;
        } else if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
            drawkey::mix(k, group->alpha);
        }
    }
    if (graphic && rt) {
        Rect r = rt->worldRect();
        r.min -= origin;
        r.max -= origin;
        area = area ? Rect{glm::min(area->min, r.min), glm::max(area->max, r.max)} : r;
    }
    std::size_t shown = 0;
    for (const auto& child : node.children()) {
        if (!child->activeSelf()) continue;
        ++shown;
        if (!fold(*child, false, k, area, origin)) return false;
    }
    drawkey::mix(k, shown);
    return true;
}

}  // namespace

std::optional<DrawCache::Look> DrawCache::look() const {
    // Turned or mirrored pictures are not worth it: only a plain, upright subtree is cached.
    if (node().rotation() != 0) return std::nullopt;
    const glm::vec2 scale = node().worldScale();
    if (scale.x <= 0 || scale.y <= 0) return std::nullopt;
    std::size_t k = 0x5c;
    std::optional<Rect> area;
    if (!fold(node(), true, k, area, node().worldPosition()) || !area) return std::nullopt;
    return Look{k, scale, *area};
}

bool DrawCache::draw(DrawTarget& target, const std::function<void(DrawTarget&)>& drawSubtree) {
    auto now = look();
    if (!now) {
        picture_.reset();
        return false;
    }
    const float upp = target.worldUnitsPerPixel();
    drawkey::mix(now->key, upp);
    // Still changing since the last frame: drawn as usual until it holds still.
    changingFrames_ = now->key == lastKey_ ? 0 : changingFrames_ + 1;
    lastKey_ = now->key;
    const bool scaling = now->scale != lastScale_;
    lastScale_ = now->scale;
    if (changingFrames_ >= 2) {
        picture_.reset();
        return false;
    }
    const glm::vec2 origin = node().worldPosition();
    // A subtree only growing or shrinking as a whole (a popup's entrance) shows its picture
    // stretched meanwhile, and is drawn sharp again once it holds its size.
    const bool stale = !picture_ || now->key != drawn_.key || (now->scale != drawn_.scale && !scaling);
    if (stale) {
        // Whole pixels around the graphics, so the picture is drawn unscaled.
        const glm::vec2 size = now->area.size() / upp;
        const glm::ivec2 pixels{static_cast<int>(std::ceil(size.x)) + 2, static_cast<int>(std::ceil(size.y)) + 2};
        const glm::vec2 from = now->area.min - glm::vec2(upp);
        const Rect world{origin + from, origin + from + glm::vec2(pixels) * upp};
        const float k = 1 / upp;
        const glm::mat3 toPixels(k, 0, 0, 0, -k, 0, -world.min.x * k, world.max.y * k, 1);
        picture_ = renderer().renderToTexture(pixels, toPixels, world, upp, drawSubtree);
        if (!picture_) return false;
        drawn_ = *now;
        drawn_.area = {from, from + glm::vec2(pixels) * upp};
        ++remakes_;
    }
    const glm::vec2 stretch = now->scale / drawn_.scale;
    const Rect at{origin + drawn_.area.min * stretch, origin + drawn_.area.max * stretch};
    target.drawPicture(picture_.get(), at);
    return true;
}

}  // namespace eng
