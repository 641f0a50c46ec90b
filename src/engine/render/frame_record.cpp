#include "engine/render/frame_record.hpp"

#include <algorithm>
#include <cstring>

namespace eng {
namespace {

// How far ahead a draw missing from one frame is looked for in the other: a walker that turns
// up or an effect that ends adds or removes a few draws, and everything after them still matches.
constexpr std::size_t kLookAhead = 16;
// More rectangles than this are merged into their bounds: each is one more pass over the record.
constexpr std::size_t kMostAreas = 6;
// Changes over more of the output than this are drawn as one: a second pass costs more there.
constexpr double kWholeShare = 0.6;

bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect bounding(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

long area(const SDL_Rect& r) { return empty(r) ? 0 : static_cast<long>(r.w) * r.h; }

bool touching(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

/// Rectangles covering everything added, few of them: one that meets or nearly meets another
/// joins it.
class Areas {
public:
    void add(SDL_Rect r) {
        if (empty(r)) return;
        for (std::size_t i = 0; i < rects_.size();) {
            const SDL_Rect joined = bounding(rects_[i], r);
            if (touching(rects_[i], r) || area(joined) <= area(rects_[i]) + area(r) + 64 * 64) {
                r = joined;
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
                i = 0;
            } else {
                ++i;
            }
        }
        rects_.push_back(r);
        if (rects_.size() > kMostAreas) {
            SDL_Rect all = rects_.front();
            for (const SDL_Rect& x : rects_) all = bounding(all, x);
            rects_ = {all};
        }
    }
    std::vector<SDL_Rect> take() { return std::move(rects_); }

private:
    std::vector<SDL_Rect> rects_;
};

}  // namespace

bool FrameRecord::same(const DrawOp& a, const FrameRecord& other, const DrawOp& b) const {
    if (a.kind != b.kind || a.serial != b.serial || a.version != b.version || !sameRect(a.clip, b.clip) ||
        !sameRect(a.bounds, b.bounds) || a.vertexCount != b.vertexCount || a.indexCount != b.indexCount)
        return false;
    if (a.kind == DrawOp::Kind::Fill)
        return a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
    for (std::uint32_t i = 0; i < a.vertexCount; ++i)
        if (!sameVertex(vertices[a.firstVertex + i], other.vertices[b.firstVertex + i])) return false;
    return std::equal(indices.begin() + a.firstIndex, indices.begin() + a.firstIndex + a.indexCount,
                      other.indices.begin() + b.firstIndex);
}

std::vector<SDL_Rect> changedAreas(const FrameRecord& before, const FrameRecord& now) {
    const SDL_Rect whole{0, 0, now.output.x, now.output.y};
    if (before.output.x != now.output.x || before.output.y != now.output.y) return {whole};
    // Draws matched in order between the two frames leave the same pixels where no unmatched
    // draw reaches: every pixel there is drawn by the same draws in the same order.
    Areas areas;
    std::size_t i = 0, j = 0;
    const auto& a = before.ops;
    const auto& b = now.ops;
    auto matches = [&](std::size_t x, std::size_t y) { return before.same(a[x], now, b[y]); };
    while (i < a.size() && j < b.size()) {
        if (matches(i, j)) {
            ++i, ++j;
            continue;
        }
        // The nearest resumption: draws dropped from the last frame, or added in this one.
        std::size_t dropped = 0, added = 0;
        for (std::size_t k = 1; k <= kLookAhead && !dropped && !added; ++k) {
            if (i + k < a.size() && matches(i + k, j))
                dropped = k;
            else if (j + k < b.size() && matches(i, j + k))
                added = k;
        }
        if (dropped) {
            for (; dropped > 0; --dropped) areas.add(a[i++].bounds);
        } else if (added) {
            for (; added > 0; --added) areas.add(b[j++].bounds);
        } else {
            areas.add(a[i++].bounds);
            areas.add(b[j++].bounds);
        }
    }
    for (; i < a.size(); ++i) areas.add(a[i].bounds);
    for (; j < b.size(); ++j) areas.add(b[j].bounds);
    auto rects = areas.take();
    long changed = 0;
    for (auto& r : rects) {
        SDL_IntersectRect(&r, &whole, &r);
        changed += area(r);
    }
    std::erase_if(rects, empty);
    if (static_cast<double>(changed) > kWholeShare * static_cast<double>(area(whole))) return {whole};
    return rects;
}

}  // namespace eng
