/*
 * Draws a picture into the node's rectangle. A named sprite is requested from inside draw, because
 * the pixels it covers depend on the target's scale; a sprite given directly has no name and is
 * used as it is. The rectangle is then narrowed if the aspect must be kept, and the result goes
 * out as a sprite or, for partial fills and flat colours, as a triangle fan. The name, the sprite
 * and the size last requested change together: setting a sprite resets that size.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/assets/assets.hpp"
#include "engine/core/json_types.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {
namespace {

glm::vec2 apply(const glm::mat3& m, glm::vec2 p) {
    const glm::vec3 r = m * glm::vec3(p, 1);
    return {r.x, r.y};
}

// Texture coordinates of a local point of `rect` (v runs down the image).
glm::vec2 uvAt(const Sprite& s, const Rect& rect, glm::vec2 p) {
    // The lower bound avoids dividing by zero in an empty rectangle. Local y runs up while v runs
    // down, so the bottom edge takes uvMax.y.
    const glm::vec2 t = (p - rect.min) / glm::max(rect.size(), glm::vec2(1e-6f));
    return {s.uvMin.x + (s.uvMax.x - s.uvMin.x) * t.x, s.uvMax.y - (s.uvMax.y - s.uvMin.y) * t.y};
}

// Where a ray from the centre at `degrees` leaves the rectangle.
glm::vec2 edgePoint(const Rect& r, float degrees) {
    const float a = glm::radians(degrees);
    const glm::vec2 dir{std::cos(a), std::sin(a)};
    const glm::vec2 half = r.size() * 0.5f;
    // The distance to the nearer side wins. In a 200 by 100 rectangle at 45 degrees, tx is about
    // 141 and ty about 71, so the ray leaves through the top at (50, 50) from the centre. A
    // direction parallel to a pair of sides gets a huge distance so that the other pair decides.
    const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
    const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
    return r.center() + dir * std::min(tx, ty);
}

float originAngle(Image::Origin o) {
    switch (o) {
        case Image::Origin::Bottom:
            return -90;
        case Image::Origin::Right:
            return 0;
        case Image::Origin::Top:
            return 90;
        case Image::Origin::Left:
            return 180;
    }
    return 90;
}

void drawPolygon(DrawTarget& target, const Sprite& sprite, const glm::mat3& m, const Rect& rect,
                 const std::vector<glm::vec2>& fan, Color color) {
    if (fan.size() < 3) return;
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.reserve(fan.size());
    for (const auto& p : fan) v.push_back({apply(m, p), color, sprite ? uvAt(sprite, rect, p) : glm::vec2(0)});
    // All triangles share the first point, so the outline must be wholly visible from it; the
    // radial fill puts the centre there. Four points give 0, 1, 2 and 0, 2, 3.
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    target.drawTriangles(sprite.texture.get(), v, idx);
}

}  // namespace

void Image::setSprite(std::string name) {
    if (name == name_ && (sprite_ || name.empty())) return;
    name_ = std::move(name);
    sprite_ = {};
    raster_ = {-1, -1};
}

void Image::setSprite(Sprite sprite) {
    name_.clear();
    sprite_ = std::move(sprite);
    raster_ = {-1, -1};
}

void Image::refresh(glm::vec2 pixels) {
    if (name_.empty()) return;
    // Re-rasterise only when the covered size moves noticeably (the cache steps sizes too).
    if (sprite_ && !sprite_.provisional &&
        glm::all(glm::lessThan(glm::abs(pixels - raster_), glm::max(raster_ * 0.05f, glm::vec2(1)))))
        return;
    // Reached when the sprite is absent or provisional, or when an axis has moved by 5% of the
    // last request, and by at least one pixel: a request for 200 pixels serves until the change
    // reaches 10.
    sprite_ = assets().sprite(name_, pixels);
    raster_ = pixels;
}

void Image::refreshSimple(glm::vec2 pixelsPerUnit) {
    glm::vec2 covered = rectTransform().rect().size();
    const glm::vec2 authored = assets().authoredSize(name_);
    if (preserveAspect && authored.x > 0 && authored.y > 0)
        covered = authored * std::min(covered.x / authored.x, covered.y / authored.y);
    // With the aspect kept, a 200 by 100 picture in a 300 by 300 rectangle scales by min(1.5, 3)
    // and covers 300 by 150 units before conversion to pixels.
    const glm::vec2 pixels = glm::round(covered * pixelsPerUnit);
    // Stays ahead of the early return so that the picker sees the size on every call, including
    // those that need no new picture.
    fit_ = picker_.pick(pixels);
    const glm::vec2 raster = Assets::rasterSize(authored, pixels, fit_);
    // Compares the raster a request would yield, not the covered pixels, so sizes that share a
    // raster cause no new request.
    if (sprite_ && !sprite_.provisional && raster == raster_) return;
    sprite_ = assets().sprite(name_, pixels, fit_);
    raster_ = sprite_.provisional ? glm::vec2(-1, -1) : raster;
}

Rect Image::drawnRect() const {
    Rect r = rectTransform().rect();
    if (!preserveAspect || !sprite_ || sprite_.size.x <= 0 || sprite_.size.y <= 0) return r;
    const glm::vec2 size = r.size();
    const float scale = std::min(size.x / sprite_.size.x, size.y / sprite_.size.y);
    const glm::vec2 fit = sprite_.size * scale;
    const glm::vec2 pivot = rectTransform().pivot();
    // The pivot divides the room left over: 0 keeps the picture at the left or bottom, 0.5 centres
    // it.
    r.min += (size - fit) * pivot;
    r.max = r.min + fit;
    return r;
}

void Image::setNativeSize() {
    // Fetches the sprite if no draw has done so yet, since its authored size is needed now.
    if (!sprite_ && !name_.empty()) sprite_ = assets().sprite(name_);
    if (!sprite_) return;
    auto& rt = rectTransform();
    rt.setSize(0, sprite_.size.x);
    rt.setSize(1, sprite_.size.y);
}

std::optional<glm::vec2> Image::preferredSize() const {
    // A named sprite has no preferred size until a draw or setNativeSize has fetched it.
    if (!sprite_) return std::nullopt;
    return sprite_.size;
}

void Image::draw(DrawTarget& target) {
    const glm::mat3 m = node().worldMatrix();
    const glm::vec2 ws = glm::abs(node().worldScale());
    const Rect full = rectTransform().rect();
    // Pixels per local unit: a world scale of 2 with 0.5 world units per pixel gives 4. The
    // absolute scale keeps sizes positive for mirrored nodes.
    const glm::vec2 pixelsPerUnit = ws / std::max(target.worldUnitsPerPixel(), 1e-6f);
    if (!name_.empty() && type == Type::Sliced) {
        // A nine-slice keeps its authored proportions: rasterise the sprite, not the panel. Its
        // authored size is read from the file, so the one picture asked for is the one drawn.
        const glm::vec2 authored = sprite_ ? sprite_.size : assets().authoredSize(name_);
        if (authored.x > 0) refresh(authored * pixelsPerUnit);
    } else if (!name_.empty() && type == Type::Simple) {
        refreshSimple(pixelsPerUnit);
    } else if (!name_.empty()) {
        refresh(full.size() * pixelsPerUnit);
    }
    if (!name_.empty() && !sprite_) return;  // its picture is still being drawn aside
    const Rect r = drawnRect();
    if (r.size().x <= 0 || r.size().y <= 0) return;
    Color tint = drawColor();
    // The polygon paths below need the group alpha in their vertex colours; here it also lets an
    // invisible image stop early.
    tint.a *= target.alpha();
    if (tint.a <= 0) return;

    if (type == Type::Filled) {
        const float amount = std::clamp(fillAmount, 0.f, 1.f);
        if (amount <= 0) return;
        std::vector<glm::vec2> poly;
        if (fill == Fill::Radial360) {
            const float start = originAngle(fillOrigin);
            // Angles grow counterclockwise, so a clockwise sweep is negative.
            const float sweep = 360 * amount * (fillClockwise ? -1 : 1);
            poly.push_back(r.center());
            poly.push_back(edgePoint(r, start));
            // The corners passed on the way, then the end of the sweep.
            const std::array<float, 4> corners{
                glm::degrees(std::atan2(r.max.y - r.center().y, r.max.x - r.center().x)),
                glm::degrees(std::atan2(r.max.y - r.center().y, r.min.x - r.center().x)),
                glm::degrees(std::atan2(r.min.y - r.center().y, r.min.x - r.center().x)),
                glm::degrees(std::atan2(r.min.y - r.center().y, r.max.x - r.center().x))};
            std::vector<float> passed;
            for (float c : corners) {
                float d = fillClockwise ? start - c : c - start;  // how far along the sweep
                // fmod keeps the sign of its input, so the second pass brings the distance into 0
                // to 360. In a square filled clockwise from the bottom (-90), the top left corner
                // at 135 gives -225, which becomes 135. At half fill the bottom left (45) and top
                // left (135) corners are passed, and the sweep ends at the top.
                d = std::fmod(std::fmod(d, 360.f) + 360.f, 360.f);
                if (d > 0 && d < std::abs(sweep)) passed.push_back(d);
            }
            // The corners are listed by angle from the top right, not from the start of the fill;
            // unsorted, the outline could cross itself.
            std::sort(passed.begin(), passed.end());
            for (float d : passed) poly.push_back(edgePoint(r, start + (fillClockwise ? -d : d)));
            poly.push_back(edgePoint(r, start + sweep));
        } else {
            Rect part = r;
            const int axis = fill == Fill::Horizontal ? 0 : 1;
            // A quarter of a 200 wide rectangle is 50: from the right, the left edge moves to 50
            // before the right one.
            const float len = r.size()[axis] * amount;
            const bool fromEnd = fill == Fill::Horizontal ? fillOrigin == Origin::Right : fillOrigin == Origin::Top;
            if (fromEnd)
                part.min[axis] = r.max[axis] - len;
            else
                part.max[axis] = r.min[axis] + len;
            poly = {part.min, {part.max.x, part.min.y}, part.max, {part.min.x, part.max.y}};
        }
        // Texture coordinates are taken against the whole rectangle, not the filled part, so a
        // partial fill reveals the picture instead of squeezing it.
        drawPolygon(target, sprite_, m, r, poly, tint);
        return;
    }
    if (!sprite_) {
        drawPolygon(target, sprite_, m, r, {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}}, tint);
        return;
    }
    // Works on a copy, so the border and pivot changes stay out of the stored sprite.
    Sprite s = sprite_;
    if (border) s.border = *border;
    if (type == Type::Simple) s.border = {0, 0, 0, 0};
    s.pivot = {0, 0};
    // drawSprite applies the group alpha itself.
    const Color c = drawColor();
    glm::vec2 size = r.size();
    // Without rotation or shear these two terms are zero; only then can texture pixels line up
    // with the screen's.
    const bool upright = std::abs(m[0][1]) < 1e-6f && std::abs(m[1][0]) < 1e-6f;
    if (type == Type::Simple && fit_ == RasterFit::Exact && upright && !s.provisional && !name_.empty()) {
        // Cover exactly the texture's pixels when that is within a pixel and a half of the rectangle.
        const glm::vec2 exact = glm::vec2(s.texture->width(), s.texture->height()) / pixelsPerUnit;
        // At 2 pixels per unit, a 101 pixel texture is 50.5 units wide; a 50.2 unit rectangle is
        // 0.6 pixels off, so 50.5 is used.
        if (glm::all(glm::lessThan(glm::abs(exact - size) * pixelsPerUnit, glm::vec2(1.5f)))) size = exact;
    }
    // The matrix is given by columns, so the last three values move the origin to the rectangle's
    // lower left corner, matching the zero pivot.
    const glm::mat3 at = m * glm::mat3(1, 0, 0, 0, 1, 0, r.min.x, r.min.y, 1);
    target.drawSprite(s, at, size, c);
}

void Image::load(const eng::Props& props) {
    Graphic::load(props);
    if (props.has("sprite")) setSprite(props.require<std::string>("sprite"));
    // "type" names the component in a template, so the kind of image goes by "imageType".
    const auto t = props.get<std::string>("imageType", "simple");
    if (t == "simple")
        type = Type::Simple;
    else if (t == "sliced")
        type = Type::Sliced;
    else if (t == "filled")
        type = Type::Filled;
    else
        props.fail("imageType", "must be simple, sliced or filled");
    const auto f = props.get<std::string>("fill", "horizontal");
    if (f == "horizontal")
        fill = Fill::Horizontal;
    else if (f == "vertical")
        fill = Fill::Vertical;
    else if (f == "radial360")
        fill = Fill::Radial360;
    else
        props.fail("fill", "must be horizontal, vertical or radial360");
    // Depends on the fill just read, and is set on each load: an absent origin returns to this
    // default instead of keeping the former one.
    fillOrigin = fill == Fill::Radial360 ? Origin::Bottom : fill == Fill::Vertical ? Origin::Bottom : Origin::Left;
    if (props.has("fillOrigin")) {
        const auto o = props.require<std::string>("fillOrigin");
        if (o == "bottom")
            fillOrigin = Origin::Bottom;
        else if (o == "right")
            fillOrigin = Origin::Right;
        else if (o == "top")
            fillOrigin = Origin::Top;
        else if (o == "left")
            fillOrigin = Origin::Left;
        else
            props.fail("fillOrigin", "must be bottom, right, top or left");
    }
    fillAmount = props.get("fillAmount", fillAmount);
    fillClockwise = props.get("fillClockwise", fillClockwise);
    preserveAspect = props.get("preserveAspect", preserveAspect);
    if (props.has("border")) border = props.require<glm::vec4>("border");
}

}  // namespace eng
