/*
 * Implements independent interface helpers: node placement, corrected progress fills, curved text,
 * aspect scaling, drawing order, collider hit tests and an object pool. Components with authored
 * settings read them in load and use them from onCreate or onStart, so load must come first. They
 * reach sibling components and child nodes by lookup, and a failed lookup generally means the step
 * is skipped.
 */
#include "core/ui/toolkit.hpp"

#include <glm/geometric.hpp>

#include <cmath>

#include "engine/input/box_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/slider.hpp"

namespace quorbel::qarn::ui {

void placeNewOnInterface(eng::Node& node, glm::vec2 world) {
    auto* rect = node.component<eng::RectTransform>();
    auto* parent = node.parent() ? node.parent()->component<eng::RectTransform>() : nullptr;
    // The parent's rectangle is the input, so this waits for a parent that is already laid out. A
    // node that had its own first layout is just moved.
    if (rect && parent && parent->resolvedOnce() && !rect->resolvedOnce()) rect->resolve(parent->rect());
    node.setWorldPosition(world);
}

void placeAt(eng::Node& node, glm::vec2 local) {
    if (auto* rt = node.component<eng::RectTransform>()) rt->setAnchoredPosition(local);
    node.setPosition(local);
}

// ---- progress corrector

void ProgressVisualisationCorrector::load(const eng::Props& props) {
    levelsVisCorrection = props.get<std::vector<float>>("levelsVisCorrection", {});
}

void ProgressVisualisationCorrector::onCreate() {
    progressor = node().component<eng::Slider>();
    if (auto* bar = progressor.get()) {
        // The bar has to keep fractional values; rounding to a table index is done in corrected.
        bar->wholeNumbers = false;
        bar->onValueChanged.add([this](float v) { CorrectLevelVisValue(v); });
    }
}

// With table {0, 0.3, 1} and range 0 to 2, value 1.2 rounds to index 1 and gives 0.3, 1.5 gives
// index 2, and 7 is clamped to 2 first. With range 0 to 5, value 4 has no entry and gives nullopt.
// min must not exceed max, as std::clamp requires.
std::optional<float> ProgressVisualisationCorrector::corrected(const std::vector<float>& table, float value, float min,
                                                               float max) {
    const float clamped = std::clamp(value, min, max);
    // Halves go to the even neighbour, as the bar's authored table expects.
    const auto index = static_cast<long>(std::nearbyint(clamped));
    if (index < 0 || index >= static_cast<long>(table.size())) return std::nullopt;
    return table[static_cast<std::size_t>(index)];
}

void ProgressVisualisationCorrector::CorrectLevelVisValue(float value) {
    auto* bar = progressor.get();
    const float min = bar ? bar->minValue : 0.f,
                max = bar ? bar->maxValue : static_cast<float>(levelsVisCorrection.size());
    // Without a table entry, both shown_ and the bar keep the previous fill.
    if (auto fill = corrected(levelsVisCorrection, value, min, max)) {
        shown_ = *fill;
        if (bar) bar->setShownFraction(*fill);
    }
}

// ---- curved text

void CurvedTextWarp::load(const eng::Props& props) {
    CurveScale = props.get<float>("curveScale", CurveScale);
    // An authored curve replaces the default keys as a whole; without one the defaults stay.
    if (props.has("curve")) VertexCurve = props.get<std::vector<std::pair<float, float>>>("curve", {});
}

// Keys must be in ascending time order, since the first key at or after t ends the search. Outside
// the keys the end values hold. With the default keys, t = 0.0625 gives u = 0.25 and s = 0.15625,
// so the result is 0.3125, where a straight line would give 0.5.
float CurvedTextWarp::curveAt(float t) const {
    if (VertexCurve.empty()) return 0;
    if (t <= VertexCurve.front().first) return VertexCurve.front().second;
    for (std::size_t i = 1; i < VertexCurve.size(); ++i) {
        const auto [t1, v1] = VertexCurve[i];
        if (t <= t1) {
            const auto [t0, v0] = VertexCurve[i - 1];
            // Smooth between keys (zero tangents), as the authored curve is.
            const float u = t1 > t0 ? (t - t0) / (t1 - t0) : 1.f;
            const float s = u * u * (3 - 2 * u);
            return v0 + (v1 - v0) * s;
        }
    }
    return VertexCurve.back().second;
}

void CurvedTextWarp::WarpText() {
    auto* label = node().component<eng::Label>();
    if (!label) return;
    // The label keeps the modifier, so it holds a handle instead of a bare pointer: once this
    // component is gone the letters are left unbent.
    eng::Handle<CurvedTextWarp> self(this);
    label->glyphModifier = [self](std::vector<eng::GlyphQuad>& quads) {
        auto* warp = self.get();
        if (!warp || quads.empty()) return;
        float minX = quads.front().corners[0].x, maxX = quads.front().corners[2].x;
        for (const auto& q : quads) {
            minX = std::min(minX, q.corners[0].x);
            maxX = std::max(maxX, q.corners[2].x);
        }
        const float width = maxX - minX;
        if (width <= 0) return;  // nothing to bend along
        for (auto& q : quads) {
            // Each letter turns about the middle of its width at its baseline, so it keeps its
            // shape and its place along the line.
            const float mid = (q.corners[0].x + q.corners[2].x) / 2;
            const glm::vec2 origin{mid, q.baselineOrigin.y};
            // The slope is taken from a second sample 0.0001 of the width further on.
            const float x0 = (mid - minX) / width, x1 = x0 + 0.0001f;
            const float y0 = warp->curveAt(x0) * warp->CurveScale, y1 = warp->curveAt(x1) * warp->CurveScale;
            // x1 is turned back into label units so that both parts of the tangent share a unit;
            // otherwise the angle would depend on the text's width.
            const glm::vec2 tangent = glm::normalize(glm::vec2{x1 * width + minX - mid, y1 - y0});
            const float angle = std::atan2(tangent.y, tangent.x);
            const float c = std::cos(angle), s = std::sin(angle);
            for (auto& corner : q.corners) {
                const glm::vec2 p = corner - origin;
                // Rotation about the origin comes first, then the lift by y0.
                corner = origin + glm::vec2{p.x * c - p.y * s, p.x * s + p.y * c + y0};
            }
        }
    };
}

// ---- aspect scaler

void AspectScaler::load(const eng::Props& props) {
    target_ = props.get<std::string>("target", "");
    scaleFor16_9 = props.get<float>("scaleFor16_9", scaleFor16_9);
    scaleFor20_9 = props.get<float>("scaleFor20_9", scaleFor20_9);
}

float AspectScaler::scaleFor(float heightOverWidth) const {
    const float t = std::clamp((heightOverWidth - ASPECTRATIO_16_9) / (ASPECTRATIO_20_9 - ASPECTRATIO_16_9), 0.f, 1.f);
    return scaleFor16_9 + (scaleFor20_9 - scaleFor16_9) * t;
}

void AspectScaler::onCreate() {
    eng::Node* target = target_.empty() ? nullptr : node().find(target_);
    if (!target) return;
    const auto size = eng::screen().size();
    // Guards the division below; the target then keeps its authored scale.
    if (size.x <= 0) return;
    target->setScale(scaleFor(size.y / size.x));
}

// ---- drawing order

void MaterialsRenderQueue::load(const eng::Props& props) {
    targets = props.get<std::vector<std::string>>("targets", {});
    renderMode = props.get<std::vector<int>>("renderMode", {});
}

// Targets and orders pair up by index. A target that is not found or has no Drawable is skipped
// without shifting the pairs after it.
void MaterialsRenderQueue::onStart() {
    // A short order list leaves the rest as they are.
    for (std::size_t i = 0; i < targets.size() && i < renderMode.size(); ++i)
        if (eng::Node* n = node().find(targets[i]))
            if (auto* d = n->component<eng::Drawable>()) d->sortingOrder = renderMode[i];
}

// ---- hit filter

bool ColliderRaycastFilter::IsRaycastLocationValid(glm::vec2 screenPoint, const eng::Camera& camera) const {
    auto* collider = node().component<eng::BoxCollider>();
    return collider && collider->containsWorld(camera.screenToWorld(screenPoint));
}

// Takes a point in the node's own space and converts it to world space, which the collider test
// expects. A node without a collider takes no hits.
bool ColliderRaycastFilter::hitLocal(glm::vec2 local) const {
    auto* collider = node().component<eng::BoxCollider>();
    return collider && collider->containsWorld(node().toWorld(local));
}

// ---- pool

ObjectsPool::ObjectsPool(int capacity, std::string templateName, eng::Node& parent, bool autoDisable)
    : template_(std::move(templateName)), parent_(&parent) {
    // A negative capacity counts as zero here; cast directly, it would become a huge size.
    list_.reserve(static_cast<std::size_t>(std::max(0, capacity)));
    // Prefilled objects must go in inactive even if the caller turns autoDisable off, so the
    // caller's choice takes effect after the loop.
    autoDisable_ = true;
    for (int i = 0; i < capacity; ++i)
        if (auto* n = make()) Push(*n);
    autoDisable_ = autoDisable;
}

eng::Node* ObjectsPool::make() {
    auto* parent = parent_.get();
    return parent ? &eng::templates().instantiate(template_, *parent) : nullptr;
}

eng::Node* ObjectsPool::Pop() {
    // Idle objects can be destroyed from outside while they wait, so dead handles are dropped
    // before the list is judged empty.
    std::erase_if(list_, [](const eng::Handle<eng::Node>& h) { return !h || h->destroyed(); });
    eng::Node* n = nullptr;
    if (list_.empty()) {
        // An exhausted pool grows by one object. The result is null if the parent is gone, so
        // callers have to check it.
        n = make();
    } else {
        n = list_.front().get();
        list_.erase(list_.begin());
    }
    if (n) n->setActive(true);
    return n;
}

// Push an object once per Pop: the list does not look for duplicates, and a second entry would
// hand the same node to two users.
void ObjectsPool::Push(eng::Node& obj) {
    if (autoDisable_) obj.setActive(false);
    list_.emplace_back(&obj);
}

}  // namespace quorbel::qarn::ui
