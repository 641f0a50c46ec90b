/*
 * Turns node subtrees into sorted lists of drawables and draws them, and converts between world,
 * screen and output positions. A Collector walks each subtree, passing alpha, clip, hole, depth
 * and sorting path down from the groups it meets, and drawItems replays the sorted result into a
 * target. Overlays take the same path with screen pixels in place of world units. Enabled cameras
 * register in a list kept per context, from which all() derives the drawing order and drawing()
 * the topmost camera for a node.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/context.hpp"
#include "engine/core/json_types.hpp"
#include "engine/core/log.hpp"
#include "engine/render/draw_group.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/world.hpp"

namespace eng {
namespace {

struct LiveCameras {
    std::vector<Handle<Camera>> cameras;
    std::uint64_t serial = 0;
};

LiveCameras& live() { return Context::current().service<LiveCameras>(); }

/// Sorting keys from the outermost sorting group down to the drawable itself.
struct SortKey {
    // The defaulted comparison goes through the members in the order they are declared, so moving
    // one changes what is drawn on top.
    int layer;
    int order;
    float depth;
    int tree;
    auto operator<=>(const SortKey&) const = default;
};

struct Pending {
    Camera::Item item;
    // One key for each enclosing group that sorts as a unit, then the drawable's own. Paths
    // compare from the front: a drawable of order 100 inside a group of order 5 still comes before
    // a lone one of order 6 on the same layer.
    std::vector<SortKey> path;
};

// What a node hands down to its children. It is passed by value, so a group's changes reach its
// own subtree and not its siblings.
struct WalkState {
    float alpha = 1;
    std::optional<Rect> clip;
    std::optional<Rect> hole;
    std::vector<SortKey> path;
    float depth = 0;
};

std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    Rect r{glm::max(a->min, b.min), glm::min(a->max, b.max)};
    // Rectangles that do not meet would come out inverted; this makes them zero-sized instead.
    // Spans 0..2 and 5..6 give min 5 and max 2, and max is raised to 5, which empty() recognises.
    r.max = glm::max(r.max, r.min);
    return r;
}

bool empty(const Rect& r) { return r.max.x <= r.min.x || r.max.y <= r.min.y; }

class Collector {
public:
    Collector(Rect visible, bool overlays) : visible_(visible), overlays_(overlays) {}

    void walk(Node& node, WalkState state) {
        if (!node.activeInHierarchy()) return;
        state.depth += node.depth();
        // Groups go first, in a loop of their own, so they also affect drawables on the same node,
        // whatever the order of its components.
        for (auto& c : node.components()) {
            auto* group = componentAs<DrawGroup>(c.get());
            if (!group || !group->isActiveAndEnabled()) continue;
            state.alpha *= group->groupAlpha();
            if (auto clip = group->clipWorld()) state.clip = intersect(state.clip, *clip);
            // Unlike clips, which intersect, an inner hole replaces the outer one.
            if (auto hole = group->holeWorld()) state.hole = hole;
            if (group->sortsAsUnit())
                state.path.push_back({group->sortingLayer, group->sortingOrder, state.depth, tree_++});
        }
        // Nothing below can show any more, as alpha only multiplies and clips only shrink on the
        // way down, so the whole subtree is left out.
        if (state.alpha <= 0 || (state.clip && empty(*state.clip))) return;
        for (auto& c : node.components()) {
            auto* d = componentAs<Drawable>(c.get());
            if (!d || !d->isActiveAndEnabled() || d->overlay() != overlays_) continue;
            const int tree = tree_++;
            // A drawable that gives no bounds is kept, as there is nothing to test it against.
            if (auto b = d->bounds()) {
                if (!b->overlaps(visible_) || (state.clip && !b->overlaps(*state.clip))) continue;
                if (state.hole && state.hole->contains(b->min) && state.hole->contains(b->max)) continue;
            }
            Pending p{{d, state.alpha, state.clip, state.hole}, state.path};
            p.path.push_back({d->sortingLayer, d->sortingOrder, state.depth, tree});
            out_.push_back(std::move(p));
        }
        // Children come after the node's own drawables and get higher tree numbers, so with equal
        // keys they are drawn over their parent.
        for (std::size_t i = 0; i < node.children().size(); ++i) walk(*node.children()[i], state);
    }

    // Tree numbers are unique within a collector, so no two paths tie and the unstable sort still
    // gives a fixed order. The items hold plain pointers: use them before the drawables can be
    // destroyed.
    std::vector<Camera::Item> sorted() {
        std::sort(out_.begin(), out_.end(), [](const Pending& a, const Pending& b) { return a.path < b.path; });
        std::vector<Camera::Item> items;
        items.reserve(out_.size());
        for (auto& p : out_) items.push_back(p.item);
        return items;
    }

private:
    Rect visible_;
    bool overlays_;
    int tree_ = 0;
    std::vector<Pending> out_;
};

/// The parts of `area` outside `hole`, as up to four bands that neither overlap nor leave gaps.
std::vector<Rect> around(const Rect& area, const Rect& hole) {
    std::vector<Rect> bands;
    // Clamped so that a hole partly or wholly outside the area still gives valid bands; those left
    // without size are dropped by add.
    const Rect h{glm::clamp(hole.min, area.min, area.max), glm::clamp(hole.max, area.min, area.max)};
    auto add = [&](Rect r) {
        if (!empty(r)) bands.push_back(r);
    };
    // Full-width bands above and below the hole, then the pieces left and right of it. For an area
    // of 0..10 both ways and a hole of 4..6, they are y 6..10, y 0..4, and within y 4..6 the
    // pieces x 0..4 and x 6..10.
    add({{area.min.x, h.max.y}, area.max});
    add({area.min, {area.max.x, h.min.y}});
    add({{area.min.x, h.min.y}, {h.min.x, h.max.y}});
    add({{h.max.x, h.min.y}, {area.max.x, h.max.y}});
    return bands;
}

}  // namespace

void Camera::addRoot(Node& root) { roots_.emplace_back(&root); }

void Camera::clearRoots() {
    roots_.clear();
    rootNames_.clear();
}

std::vector<Node*> Camera::roots() const {
    // Names are looked up beside the camera first, then in the whole world. One not found yet
    // stays in the list and is tried again on the next call, hence the mutable members.
    if (!rootNames_.empty()) {
        Node* scope = node().parent() ? node().parent() : &node();
        for (auto it = rootNames_.begin(); it != rootNames_.end();) {
            Node* found = scope->find(*it);
            if (!found) found = world().root().find(*it);
            if (found) {
                roots_.emplace_back(found);
                it = rootNames_.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::vector<Node*> out;
    for (auto& h : roots_)
        if (h) out.push_back(h.get());
    // The parent is the default only when no root was ever given or clearRoots was called. Dead
    // handles stay in roots_, so a camera whose roots were destroyed draws nothing rather than its
    // parent's subtree.
    if (out.empty() && roots_.empty() && rootNames_.empty() && node().parent()) out.push_back(node().parent());
    return out;
}

// ---- conversions

Rect Camera::screenRect(glm::ivec2 output) const {
    const glm::vec2 o(output);
    return {viewport.min * o, viewport.max * o};
}

float Camera::worldUnitsPerPixel(glm::ivec2 output) const {
    const float h = screenRect(output).size().y;
    // Height alone sets the scale, so a wider viewport shows more world at the sides. With size 5
    // and 1000 pixels of height, a pixel is 0.01 units. A viewport without height gives 1, which
    // keeps the callers from dividing by zero.
    return h > 0 ? 2 * size / h : 1;
}

glm::vec2 Camera::worldToScreen(glm::vec2 world, glm::ivec2 output) const {
    return screenRect(output).center() + (world - node().worldPosition()) / worldUnitsPerPixel(output);
}

glm::vec2 Camera::screenToWorld(glm::vec2 screen, glm::ivec2 output) const {
    return node().worldPosition() + (screen - screenRect(output).center()) * worldUnitsPerPixel(output);
}

glm::mat3 Camera::worldToOutputMatrix(glm::ivec2 output) const {
    const float k = 1 / worldUnitsPerPixel(output);
    const glm::vec2 c = screenRect(output).center();
    const glm::vec2 p = node().worldPosition();
    const float top = static_cast<float>(output.y);
    // glm takes the values column by column, so the last three are the translation. For an output
    // 1000 high, a full viewport, the camera at 0 and k = 100, world y 1 lands on row 500 - 100 =
    // 400.
    return glm::mat3(k, 0, 0, 0, -k, 0, c.x - p.x * k, top - (c.y - p.y * k), 1);
}

Rect Camera::visibleWorld(glm::ivec2 output) const {
    const glm::vec2 half = screenRect(output).size() * 0.5f * worldUnitsPerPixel(output);
    const glm::vec2 p = node().worldPosition();
    return {p - half, p + half};
}

glm::vec2 Camera::worldToScreen(glm::vec2 world) const { return worldToScreen(world, renderer().outputSize()); }
glm::vec2 Camera::screenToWorld(glm::vec2 screen) const { return screenToWorld(screen, renderer().outputSize()); }
Rect Camera::visibleWorld() const { return visibleWorld(renderer().outputSize()); }

glm::vec2 Camera::carry(glm::vec2 world, const Camera& from, const Camera& to) {
    const glm::ivec2 output = renderer().outputSize();
    return to.screenToWorld(from.worldToScreen(world, output), output);
}
bool Camera::seesScreenPoint(glm::vec2 screen) const { return screenRect(renderer().outputSize()).contains(screen); }

// ---- drawing

std::vector<Camera::Item> Camera::collect(glm::ivec2 output) const {
    Collector collector(visibleWorld(output), false);
    for (Node* root : roots()) {
        WalkState state;
        // Depth adds up from the top of the tree, so the part above the root is added here. Alpha,
        // clips and sorting of groups above the root are not applied.
        for (const Node* n = root->parent(); n; n = n->parent()) state.depth += n->depth();
        collector.walk(*root, state);
    }
    return collector.sorted();
}

void Camera::draw(DrawTarget& target, glm::ivec2 output) const {
    drawItems(collect(output), target, visibleWorld(output));
}

void Camera::drawItems(const std::vector<Item>& items, DrawTarget& target, const Rect& visible) {
    for (const Item& item : items) {
        if (item.clip) target.pushClip(*item.clip);
        target.pushAlpha(item.alpha);
        try {
            if (item.hole) {
                // The hole is cut out by drawing the item once for each band around it. Without a
                // clip of its own, the bands divide the visible rectangle.
                for (const Rect& band : around(item.clip.value_or(visible), *item.hole)) {
                    target.pushClip(band);
                    item.drawable->draw(target);
                    target.popClip();
                }
            } else {
                item.drawable->draw(target);
            }
        } catch (...) {
            logCurrentException("draw");
        }
        target.popAlpha();
        if (item.clip) target.popClip();
    }
}

std::vector<Camera::Item> Camera::collectOverlays(Node& root, glm::ivec2 output) {
    Collector collector({{0, 0}, glm::vec2(output)}, true);
    collector.walk(root, {});
    return collector.sorted();
}

void Camera::drawOverlays(Node& root, DrawTarget& target, glm::ivec2 output) {
    drawItems(collectOverlays(root, output), target, {{0, 0}, glm::vec2(output)});
}

glm::mat3 Camera::screenToOutputMatrix(glm::ivec2 output) {
    return glm::mat3(1, 0, 0, 0, -1, 0, 0, static_cast<float>(output.y), 1);
}

std::vector<Camera*> Camera::all() {
    auto* cams = Context::current().findService<LiveCameras>();
    if (!cams) return {};
    std::vector<Camera*> out;
    for (auto& h : cams->cameras)
        if (h) out.push_back(h.get());
    // The serial settles equal depths. It is renewed on each enable, so a camera switched off and
    // on again moves behind its equals in the list and draws over them.
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->enableSerial_ < b->enableSerial_;
    });
    return out;
}

bool Camera::draws(const Node& target) const {
    const auto subtrees = roots();
    // Climbs from the node to the top rather than searching the subtrees; a root counts as part of
    // its own subtree.
    for (const Node* n = &target; n; n = n->parent())
        if (std::find(subtrees.begin(), subtrees.end(), n) != subtrees.end()) return true;
    return false;
}

Camera* Camera::drawing(const Node& node) {
    const auto cameras = all();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it)
        if ((*it)->draws(node)) return *it;
    return nullptr;
}

void Camera::onEnable() {
    auto& cams = live();
    enableSerial_ = ++cams.serial;
    cams.cameras.emplace_back(this);
}

void Camera::onDisable() {
    std::erase_if(live().cameras, [this](const Handle<Camera>& h) { return !h || h.get() == this; });
}

void Camera::load(const Props& props) {
    size = props.get("size", size);
    depth = props.get("depth", depth);
    lit = props.get("lit", lit);
    if (props.has("clearColor")) clearColor = props.require<Color>("clearColor");
    if (props.has("viewport")) {
        const auto v = props.require<glm::vec4>("viewport");  // x, y, width, height
        // Turned from position and size into corners: 0.5, 0, 0.5, 1 becomes (0.5, 0) to (1, 1),
        // the right half of the screen.
        viewport = {{v.x, v.y}, {v.x + v.z, v.y + v.w}};
    }
    if (props.has("draws")) rootNames_ = props.require<std::vector<std::string>>("draws");
}

}  // namespace eng
