#include "engine/ui/canvas.hpp"
#include "engine/ui/covers_below.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/context.hpp"
#include "engine/core/json_types.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/cutout_mask.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scaling_picture.hpp"
#include "engine/ui/screen.hpp"

namespace eng {
namespace {

/// The live canvases of the context, in the order they were enabled. Handles: at shutdown
/// nodes go without their disable hooks.
struct LiveCanvases {
    std::vector<Handle<Canvas>> list;
};

LiveCanvases& live() { return Context::current().service<LiveCanvases>(); }

// Position in the tree as sibling indices from the root, for "earlier in the hierarchy".
std::vector<std::size_t> treeKey(const Node& n) {
    std::vector<std::size_t> key;
    for (const Node* p = &n; p->parent(); p = p->parent()) key.push_back(p->siblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

bool ownsSubtreeDrawing(const Node& n) {
    auto* c = n.component<Canvas>();
    return c && c->enabled() && c->overrideSorting && !c->isRoot();
}

void drawNode(Node& n, DrawTarget& target, bool top);

/// The first child to draw: the last one that covers the children before it, else the first.
std::size_t firstUncovered(const Node& n) {
    for (std::size_t i = n.children().size(); i-- > 0;) {
        const Node& child = *n.children()[i];
        if (!child.activeInHierarchy()) continue;
        if (auto* cover = child.component<CoversBelow>(); cover && cover->enabled()) return i;
    }
    return 0;
}

void drawContents(Node& n, DrawTarget& target) {
    for (std::size_t i = 0; i < n.components().size(); ++i)
        if (auto* g = componentAs<Graphic>(n.components()[i].get()); g && g->isActiveAndEnabled()) g->draw(target);
    for (std::size_t i = firstUncovered(n); i < n.children().size(); ++i) drawNode(*n.children()[i], target, false);
}

// The parts of `area` around `hole`: up to four bands that neither overlap nor leave gaps.
std::vector<Rect> around(const Rect& area, const Rect& hole) {
    const Rect h{glm::clamp(hole.min, area.min, area.max), glm::clamp(hole.max, area.min, area.max)};
    std::vector<Rect> bands;
    for (const Rect& r :
         {Rect{{area.min.x, h.max.y}, area.max}, Rect{area.min, {area.max.x, h.min.y}},
          Rect{{area.min.x, h.min.y}, {h.min.x, h.max.y}}, Rect{{h.max.x, h.min.y}, {area.max.x, h.max.y}}})
        if (r.max.x > r.min.x && r.max.y > r.min.y) bands.push_back(r);
    return bands;
}

// The picture being made (a scaling node's): its own node is then drawn as usual.
const Component* makingPicture = nullptr;

/// Draws `n` through `picture` (a ScalingPicture); false when it must be drawn as usual.
template <class Picture>
bool drawFromPicture(Node& n, DrawTarget& target, Picture* picture) {
    if (!picture || !picture->enabled() || picture == makingPicture) return false;
    return picture->draw(target, [&n, picture](DrawTarget& into) {
        const Component* outer = makingPicture;
        makingPicture = picture;
        drawNode(n, into, true);
        makingPicture = outer;
    });
}

void drawNode(Node& n, DrawTarget& target, bool top) {
    if (!n.activeInHierarchy()) return;
    if (!top && ownsSubtreeDrawing(n)) return;
    if (drawFromPicture(n, target, n.component<ScalingPicture>())) return;
    int alphas = 0, clips = 0;
    std::optional<Rect> hole;
    for (auto& c : n.components()) {
        if (!c->enabled()) continue;
        if (auto* g = componentAs<CanvasGroup>(c.get())) {
            const float above = target.alpha();
            target.pushAlpha(g->ignoreParentGroups && above > 0 ? g->alpha / above : g->alpha);
            ++alphas;
        } else if (componentAs<RectMask>(c.get())) {
            target.pushClip(rectOf(n).worldRect());
            ++clips;
        } else if (auto* cut = componentAs<CutoutMask>(c.get())) {
            hole = cut->holeWorld();
        }
    }
    const bool visible = target.alpha() > 0;  // a faded-out group draws nothing below it
    if (visible && hole) {
        for (const Rect& band : around(target.visibleWorld(), *hole)) {
            target.pushClip(band);
            drawContents(n, target);
            target.popClip();
        }
    } else if (visible) {
        drawContents(n, target);
    }
    while (clips-- > 0) target.popClip();
    while (alphas-- > 0) target.popAlpha();
}

}  // namespace

void layoutSubtree(Node& node, const Rect& parentRect) {
    if (!node.activeSelf()) return;
    Rect own = parentRect;
    if (auto* rt = node.component<RectTransform>()) {
        rt->resolve(parentRect);
        if (auto* fitter = node.component<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->fit(*rt);
        if (auto* group = node.component<LayoutGroup>(); group && group->enabled()) group->layout(*rt);
        own = rt->rect();
    } else {
        // A plain node passes its parent's rectangle on, seen from its own place and scale.
        const glm::vec2 s = node.scale();
        const glm::vec2 safe{s.x != 0 ? s.x : 1, s.y != 0 ? s.y : 1};
        own = {(parentRect.min - node.position()) / safe, (parentRect.max - node.position()) / safe};
    }
    for (std::size_t i = 0; i < node.children().size(); ++i) layoutSubtree(*node.children()[i], own);
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    if (root.mode == Mode::World) return 1;
    const glm::vec2 s = screen().size();
    const float w = std::log2(s.x / root.referenceResolution.x);
    const float h = std::log2(s.y / root.referenceResolution.y);
    return std::exp2(w + (h - w) * std::clamp(root.matchWidthOrHeight, 0.f, 1.f));
}

bool Canvas::isRoot() const {
    for (const Node* n = node().parent(); n; n = n->parent())
        if (auto* c = n->component<Canvas>(); c && c->enabled()) return false;
    return true;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Node* n = node().parent(); n; n = n->parent())
        if (auto* c = n->component<Canvas>(); c && c->enabled()) root = c;
    return *root;
}

void Canvas::fitToScreen(RectTransform& rt) {
    const glm::vec2 pixels = screen().size();
    const float k = scaleFactor();
    const Node* parent = node().parent();
    const glm::vec2 parentScale = parent ? parent->worldScale() : glm::vec2(1);
    node().setScale(glm::vec2(k) / parentScale);
    node().setRotation(0);
    rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.setPivot({0.5f, 0.5f});
    rt.setSizeDelta(pixels / k);
    rt.setAnchoredPosition({0, 0});
    const glm::vec2 centre = parent ? parent->worldToLocalPoint(pixels * 0.5f) : pixels * 0.5f;
    rt.resolve({centre, centre});
}

void Canvas::fitToCamera(RectTransform& rt, const Camera& cam) {
    const glm::vec2 pixels = screen().size();
    const float k = scaleFactor();
    const float upp = cam.worldUnitsPerPixel(glm::ivec2(pixels));
    const Node* parent = node().parent();
    const glm::vec2 parentScale = parent ? parent->worldScale() : glm::vec2(1);
    node().setScale(glm::vec2(k * upp) / parentScale);
    node().setRotation(0);
    rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.setPivot({0.5f, 0.5f});
    rt.setSizeDelta(pixels / k);
    rt.setAnchoredPosition({0, 0});
    const glm::vec2 centre = cam.screenToWorld(pixels * 0.5f, glm::ivec2(pixels));
    const glm::vec2 local = parent ? parent->worldToLocalPoint(centre) : centre;
    rt.resolve({local, local});
}

Camera& Canvas::ownCamera() {
    auto* cam = node().component<Camera>();
    if (!cam) {
        cam = &node().addComponent<Camera>();
        cam->clearRoots();
        cam->addRoot(node());
    }
    return *cam;
}

Camera* Canvas::camera() const {
    const Canvas& root = rootCanvas();
    if (&root != this) return root.camera();
    if (mode == Mode::Overlay) return node().component<Camera>();
    if (camera_) return camera_.get();
    if (cameraName.empty()) {
        // Unnamed: the first world camera (not one of the overlays' own).
        for (Camera* c : Camera::all())
            if (!c->node().component<Canvas>()) return c;
        return nullptr;
    }
    Node* n = world().root().find(cameraName);
    if (!n) n = world().root().findTail(cameraName);
    camera_ = n ? n->component<Camera>() : nullptr;
    return camera_.get();
}

int Canvas::cameraDepth() const {
    const Canvas& root = rootCanvas();
    // Overlays draw sorted by their own order, nested overriding canvases among them, so hit
    // testing must rank a lifted nested canvas by its own order as well.
    if (root.mode == Mode::Overlay) return kOverlayDepth + (overrideSorting ? sortingOrder : root.sortingOrder);
    const Camera* cam = camera();
    return cam ? cam->depth : 0;
}

void Canvas::layout() {
    auto& rt = rectOf(node());
    const Camera* cam = camera();
    if (isRoot() && mode == Mode::Overlay) {
        auto& own = ownCamera();
        own.size = screen().size().y * 0.5f;
        own.depth = cameraDepth();
        fitToScreen(rt);
    } else if (isRoot() && mode == Mode::Camera && cam) {
        fitToCamera(rt, *cam);
    } else if (isRoot() && mode == Mode::Camera) {
        fitToScreen(rt);
    } else if (isRoot() && !rt.resolvedOnce()) {
        // A world canvas stays where its node was put.
        const glm::vec2 at = node().position() - rt.anchoredPosition();
        rt.resolve({at, at});
    }
    const Rect parent = rt.parentRect();
    layoutSubtree(node(), parent);
}

Rect Canvas::safeArea() const {
    const Rect px = screen().safeArea();
    return {node().worldToLocalPoint(screenToWorld(px.min)), node().worldToLocalPoint(screenToWorld(px.max))};
}

glm::vec2 Canvas::screenToWorld(glm::vec2 screenPoint) const {
    const Camera* cam = rootCanvas().mode == Mode::Overlay ? nullptr : camera();
    if (!cam) return screenPoint;
    return cam->screenToWorld(screenPoint, glm::ivec2(screen().size()));
}

glm::vec2 Canvas::worldToScreen(glm::vec2 world) const {
    const Camera* cam = rootCanvas().mode == Mode::Overlay ? nullptr : camera();
    if (!cam) return world;
    return cam->worldToScreen(world, glm::ivec2(screen().size()));
}

bool Canvas::isForeignOverlayTarget(const DrawTarget& target) const {
    // An overlay lives in screen pixels; a world camera whose roots reach it must not draw it
    // in world units as well. Only its own camera sees exactly the overlay's rectangle.
    const Canvas& root = rootCanvas();
    if (root.mode != Mode::Overlay) return false;
    const Camera* own = root.camera();
    if (!own) return true;
    const Rect mine = own->visibleWorld();
    const Rect seen = target.visibleWorld();
    return glm::length(seen.min - mine.min) > 0.5f || glm::length(seen.max - mine.max) > 0.5f ||
           std::abs(target.worldUnitsPerPixel() - own->worldUnitsPerPixel(renderer().outputSize())) > 1e-4f;
}

std::vector<Canvas*> Canvas::drawingOrder() {
    std::vector<Canvas*> out;
    for (const auto& h : live().list)
        if (Canvas* c = h.get(); c && c->drawsItself()) out.push_back(c);
    auto key = [](const Canvas* c) {
        // As cameras draw: by camera, then as their drawables sort.
        return std::tuple(c->cameraDepth(), c->sortingLayer, c->sortingOrder, treeKey(c->node()));
    };
    // Tree keys differ between canvases, so the order is total.
    std::sort(out.begin(), out.end(), [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
    return out;
}

void Canvas::draw(DrawTarget& target) {
    if (!drawsItself() || isForeignOverlayTarget(target)) return;
    // Again at drawing: what a late hook added after this canvas's late update shows in place.
    if (isRoot()) layout();
    // A nested canvas drawn on its own still takes its ancestors' group alpha and masks.
    int clips = 0;
    const bool nested = !isRoot();
    if (nested) {
        target.pushAlpha(node().parent() ? CanvasGroup::alphaAt(*node().parent()) : 1.f);
        for (const Node* n = node().parent(); n; n = n->parent())
            if (auto* m = n->component<RectMask>(); m && m->enabled()) {
                target.pushClip(rectOf(const_cast<Node&>(*n)).worldRect());
                ++clips;
            }
    }
    drawNode(node(), target, true);
    while (clips-- > 0) target.popClip();
    if (nested) target.popAlpha();
}

void Canvas::onCreate() { rectOf(node()); }

void Canvas::onEnable() { live().list.emplace_back(this); }

void Canvas::onDisable() {
    std::erase_if(live().list, [this](const Handle<Canvas>& h) { return !h || h.get() == this; });
}

void Canvas::onLateUpdate(float) {
    if (isRoot()) layout();
}

void Canvas::load(const eng::Props& props) {
    const auto m = props.get<std::string>("mode", "overlay");
    if (m == "overlay")
        mode = Mode::Overlay;
    else if (m == "camera")
        mode = Mode::Camera;
    else if (m == "world")
        mode = Mode::World;
    else
        props.fail("mode", "must be overlay, camera or world");
    referenceResolution = props.get("referenceResolution", referenceResolution);
    matchWidthOrHeight = props.get("matchWidthOrHeight", matchWidthOrHeight);
    sortingOrder = props.get("sortingOrder", sortingOrder);
    sortingLayer = props.get("sortingLayer", sortingLayer);
    overrideSorting = props.get("overrideSorting", overrideSorting);
    cameraName = props.get("camera", cameraName);
}

}  // namespace eng
