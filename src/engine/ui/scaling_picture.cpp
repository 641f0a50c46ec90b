#include "engine/ui/scaling_picture.hpp"

#include <cmath>
#include <optional>

#include "engine/core/clock.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {
namespace {

/// The world rectangle covered by the graphics of `node` and everything active under it.
void coverOf(const Node& node, std::optional<Rect>& area) {
    bool graphic = false;
    for (const auto& c : node.components())
        if (auto* g = componentAs<const Graphic>(c.get()); g && g->enabled()) graphic = true;
    const auto* rt = node.component<RectTransform>();
    if (graphic && rt) {
        const Rect r = rt->worldRect();
        area = area ? Rect{glm::min(area->min, r.min), glm::max(area->max, r.max)} : r;
    }
    for (const auto& child : node.children())
        if (child->activeSelf()) coverOf(*child, area);
}

/// Whether a graphic of `node` or under it drew a stand-in for a picture still being made.
bool awaitsPicture(const Node& node) {
    for (const auto& c : node.components())
        if (auto* g = componentAs<const Graphic>(c.get()); g && g->enabled() && g->awaitsPicture()) return true;
    for (const auto& child : node.children())
        if (child->activeSelf() && awaitsPicture(*child)) return true;
    return false;
}

/// Takes a drawing without putting any pixel down: drawn into, every graphic asks for the
/// pictures it would be drawn with, at the sizes it would be drawn at.
class Sketch : public DrawTarget {
public:
    explicit Sketch(const DrawTarget& like)
        : visible_(like.visibleWorld()), unitsPerPixel_(like.worldUnitsPerPixel()) {}
    void drawTriangles(const Texture*, std::span<const Vertex>, std::span<const int>) override {}
    void pushClip(const Rect&) override {}
    void popClip() override {}
    Rect visibleWorld() const override { return visible_; }
    float worldUnitsPerPixel() const override { return unitsPerPixel_; }

private:
    Rect visible_;
    float unitsPerPixel_;
};

// How many frames a subtree whose pictures are still being drawn aside is held back at most.
constexpr int kMostFramesHeld = 30;
// A first picture of more pixels than this is made over several frames, this many a frame.
constexpr int kBandPixels = 1 << 17;

}  // namespace

bool ScalingPicture::awaitsSprites(DrawTarget& target, const std::function<void(DrawTarget&)>& drawSubtree) {
    const glm::vec2 scale = node().scale();
    node().setScale(settledScale);
    Sketch sketch(target);
    drawSubtree(sketch);
    node().setScale(scale);
    return awaitsPicture(node());
}

void ScalingPicture::holdBack() {
    // A picture made band by band is kept until it is whole.
    if (!making_) picture_.reset();
    ++framesHeld_;
    heldAtFrame_ = clock().frameCount();
}

bool ScalingPicture::make(DrawTarget& target, const std::function<void(DrawTarget&)>& drawSubtree) {
    // Made as the subtree looks at its settled size; the node's own scale is put back after.
    const glm::vec2 scale = node().scale();
    node().setScale(settledScale);
    std::optional<Rect> cover;
    coverOf(node(), cover);
    const Rect seen = target.visibleWorld();
    const float upp = target.worldUnitsPerPixel();
    if (cover) {
        // What lies outside the view at the settled size stays out of it while growing in.
        cover = Rect{glm::max(cover->min, seen.min), glm::min(cover->max, seen.max)};
        if (cover->max.x <= cover->min.x || cover->max.y <= cover->min.y) cover.reset();
    }
    if (!cover || upp <= 0) {
        node().setScale(scale);
        picture_.reset();
        making_.reset();
        return false;
    }
    const glm::vec2 size = cover->size() / upp;
    const glm::ivec2 pixels{static_cast<int>(std::ceil(size.x)) + 2, static_cast<int>(std::ceil(size.y)) + 2};
    const Rect world{cover->min - glm::vec2(upp), cover->min - glm::vec2(upp) + glm::vec2(pixels) * upp};
    // A band goes on the picture begun in an earlier frame only while the subtree still covers
    // the same pixels; else the picture is begun again.
    const bool goesOn =
        making_ && picture_ && making_->pixels == pixels && making_->world.min == world.min && upp == unitsPerPixel_;
    if (!goesOn) {
        picture_.reset();
        making_.reset();
        const int bands = (pixels.x * pixels.y + kBandPixels - 1) / kBandPixels;
        if (appearing && !shown_ && framesHeld_ < kMostFramesHeld - bands && bands > 1)
            making_ = Making{pixels, world, 0, (pixels.y + bands - 1) / bands};
    }
    PictureRows rows;
    if (making_) rows = {making_->nextRow, making_->nextRow + making_->rowsPerBand, picture_};
    const float k = 1 / upp;
    const glm::mat3 toPixels(k, 0, 0, 0, -k, 0, -world.min.x * k, world.max.y * k, 1);
    picture_ = renderer().renderToTexture(pixels, toPixels, world, upp, drawSubtree, rows);
    // Sprites first shown are rasterised aside: the picture is made again until they are in.
    complete_ = !awaitsPicture(node());
    if (making_) {
        making_->nextRow = rows.to;
        making_->awaited = making_->awaited || !complete_;
        complete_ = !making_->awaited;
        if (!picture_ || making_->nextRow >= pixels.y) making_.reset();
    }
    const glm::vec2 origin = node().worldPosition();
    area_ = {world.min - origin, world.max - origin};
    madeAtScale_ = node().worldScale();
    unitsPerPixel_ = upp;
    node().setScale(scale);
    if (!picture_) return false;
    if (!making_) ++pictures_;
    return true;
}

bool ScalingPicture::draw(DrawTarget& target, const std::function<void(DrawTarget&)>& drawSubtree) {
    // Only an upright subtree stretches as one picture.
    if (node().rotation() != 0 || settledScale.x <= 0 || settledScale.y <= 0) return false;
    const glm::vec2 scale = node().worldScale();
    if (scale.x <= 0 || scale.y <= 0) return false;
    if (!picture_ || !complete_ || making_ || unitsPerPixel_ != target.worldUnitsPerPixel()) {
        // Until its first picture is shown, one holding a stand-in for a sprite still being drawn
        // aside is dropped unseen and the subtree held back, rather than shown bare or half drawn;
        // meanwhile its sprites are only asked for, and it is pictured once they are all in.
        const bool holding = !shown_ && framesHeld_ < kMostFramesHeld;
        if (holding && framesHeld_ > 0 && !making_ && awaitsSprites(target, drawSubtree)) {
            holdBack();
            return true;
        }
        if (!make(target, drawSubtree)) return false;
        if (making_ || (holding && !complete_)) {
            holdBack();
            return true;
        }
    }
    shown_ = true;
    const glm::vec2 origin = node().worldPosition();
    const glm::vec2 stretch = scale / madeAtScale_;
    const Rect at{origin + area_.min * stretch, origin + area_.max * stretch};
    target.drawPicture(picture_.get(), at);
    return true;
}

bool ScalingPicture::heldBackLastFrame() const { return heldAtFrame_ && *heldAtFrame_ + 1 == clock().frameCount(); }

}  // namespace eng
