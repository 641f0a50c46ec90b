/*
 * Turns finger positions into hits on the interface and offers them to listeners, from the node
 * hit up through its parents. A press records a pointer under its finger and remembers which
 * component took it; moves are only noted until frame() turns them into drags, and release or
 * cancel removes the pointer. Listeners may change the interface or the pointer table during a
 * call, so components are held by handles and pointers are looked up again after callbacks.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>

#include "engine/core/context.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/cutout_mask.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {
namespace {

// Such a canvas is in the drawing order itself, so collectHits leaves it out of its parent's walk;
// otherwise its nodes would be reported twice and at the wrong depth.
bool isNestedSortedCanvas(const Node& n, const Canvas* self) {
    auto* c = n.component<Canvas>();
    return c && c != self && c->enabled() && c->overrideSorting && !c->isRoot();
}

bool groupBlocks(const Node& n) {
    for (auto& c : n.components())
        if (auto* g = componentAs<CanvasGroup>(c.get()); g && g->enabled() && !g->blocksRaycasts) return false;
    return true;
}

// Applies to the node and everything below it. A point in the cutout's hole is refused first; a
// rect mask then admits only points inside its rectangle, or all of them when the node has no rect
// transform.
bool maskAdmits(const Node& n, glm::vec2 world) {
    if (auto* cut = n.component<CutoutMask>(); cut && cut->enabled())
        if (auto hole = cut->holeWorld(); hole && hole->contains(world)) return false;
    auto* m = n.component<RectMask>();
    if (!m || !m->enabled()) return true;
    auto* rt = n.component<RectTransform>();
    return !rt || rt->containsWorld(world);
}

bool filtersAdmit(const Node& n, glm::vec2 screen, glm::vec2 world) {
    for (auto& c : n.components())
        if (auto* f = componentAs<const RaycastFilter>(c.get()); f && c->isActiveAndEnabled())
            if (!f->acceptsRaycast(screen, world)) return false;
    return true;
}

// Topmost first: later children before earlier ones, children before their parent's own
// graphics (which are drawn below them).
void collectHits(Node& n, const Canvas& canvas, glm::vec2 screen, glm::vec2 world, std::vector<RaycastHit>& out,
                 bool top) {
    if (!n.activeInHierarchy()) return;
    if (!top && isNestedSortedCanvas(n, &canvas)) return;
    if (!groupBlocks(n) || !maskAdmits(n, world)) return;
    // Tests before decrementing, so the unsigned index does not wrap when there are no children.
    for (std::size_t i = n.children().size(); i-- > 0;)
        collectHits(*n.children()[i], canvas, screen, world, out, false);
    // Several graphics on one node still make a single hit.
    bool hit = false;
    for (auto& c : n.components()) {
        auto* g = componentAs<Graphic>(c.get());
        if (!g || !g->isActiveAndEnabled() || !g->raycastTarget) continue;
        if (g->hitLocal(n.worldToLocalPoint(world))) hit = true;
    }
    if (hit && filtersAdmit(n, screen, world)) out.push_back({&n, const_cast<Canvas*>(&canvas), world});
}

// A nested canvas sorted on its own still sits inside its ancestors' masks and groups.
bool ancestorsAdmit(const Node& n, glm::vec2 world) {
    for (const Node* p = n.parent(); p; p = p->parent())
        if (!groupBlocks(*p) || !maskAdmits(*p, world)) return false;
    return true;
}

bool isWithin(const Node* node, const Node& ancestor) {
    for (const Node* n = node; n; n = n->parent())
        if (n == &ancestor) return true;
    return false;
}

// Offers an event to the listeners from `from` up to the root and stops at the first that returns
// true. The component is returned so that callers can keep it in a handle.
template <class F>
Component* offerUp(Node* from, F&& offer) {
    for (Node* n = from; n; n = n->parent()) {
        // Goes by index and reads the size again each turn, because a listener may add components
        // while it is asked.
        for (std::size_t i = 0; i < n->components().size(); ++i) {
            Component* c = n->components()[i].get();
            if (!c->isActiveAndEnabled()) continue;
            if (auto* l = componentAs<PointerListener>(c); l && offer(*l)) return c;
        }
    }
    return nullptr;
}

// Resolved anew at each delivery: a component destroyed or disabled since the press gets nothing.
PointerListener* listener(const Handle<Component>& h) {
    Component* c = h.get();
    return c && c->isActiveAndEnabled() ? componentAs<PointerListener>(c) : nullptr;
}

}  // namespace

EventSystem& eventSystem() { return Context::current().service<EventSystem>(); }

std::vector<RaycastHit> EventSystem::raycastAll(glm::vec2 screen) const {
    std::vector<RaycastHit> out;
    auto canvases = Canvas::drawingOrder();
    // The drawing order is bottom first, so it is walked backwards to put the topmost hit in
    // front.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& c = **it;
        // The point is converted per canvas, as each may have its own camera and scale.
        const glm::vec2 world = c.screenToWorld(screen);
        if (!c.isRoot() && !ancestorsAdmit(c.node(), world)) continue;
        collectHits(c.node(), c, screen, world, out, true);
    }
    return out;
}

RaycastHit EventSystem::raycast(glm::vec2 screen) const {
    auto all = raycastAll(screen);
    return all.empty() ? RaycastHit{} : all.front();
}

std::optional<Rect> EventSystem::screenRectOf(const Node& node) {
    auto* canvas = node.componentInParent<Canvas>();
    auto* rt = node.component<RectTransform>();
    if (!canvas || !rt) return std::nullopt;
    const auto corners = rt->worldCorners();
    // Starts as a point at the first corner and grows over the rest, so a turned rectangle gives
    // its upright bounds: a square of side 10 turned by 45 degrees spans about 14.1.
    Rect out{canvas->worldToScreen(corners[0]), canvas->worldToScreen(corners[0])};
    for (const auto& c : corners) {
        const glm::vec2 s = canvas->worldToScreen(c);
        out.min = glm::min(out.min, s);
        out.max = glm::max(out.max, s);
    }
    return out;
}

// Only the centre is tested. A hit on a descendant counts, while anything else on top of the
// centre makes the node unreachable.
bool EventSystem::reachable(const Node& node) const {
    const auto r = screenRectOf(node);
    if (!r || !node.activeInHierarchy()) return false;
    return isWithin(raycast(r->center()).node, node);
}

void EventSystem::press(int finger, glm::vec2 screen, float time) {
    // A finger pressed again without a release first ends its old press as cancelled.
    cancel(finger);
    const RaycastHit hit = raycast(screen);
    // Runs before the empty-hit return, so a press on nothing also drops the focus.
    if (focus_ && !isWithin(hit.node, focus_->node())) focus(nullptr);
    if (!hit.node) return;
    Pointer p;
    p.data.finger = finger;
    p.data.position = p.data.pressPosition = screen;
    p.data.pressTime = time;
    p.data.hit = hit.node;
    p.pressHit = hit.node;
    p.lastDelivered = screen;
    // Stored before the offer so that onPointerDown can already cancel this finger; the entry is
    // therefore looked up again afterwards.
    pointers_[finger] = p;
    Component* taker = offerUp(hit.node, [&](PointerListener& l) { return l.onPointerDown(p.data); });
    if (auto it = pointers_.find(finger); it != pointers_.end()) it->second.press = taker;
}

void EventSystem::move(int finger, glm::vec2 screen) {
    auto it = pointers_.find(finger);
    if (it == pointers_.end()) return;
    it->second.data.position = screen;
    it->second.moved = true;
}

void EventSystem::startDragIfFar(int finger) {
    auto it = pointers_.find(finger);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    if (p.dragAsked || glm::length(p.data.position - p.data.pressPosition) < dragThreshold) return;
    // Listeners are asked once per press; if none takes the drag, moving further does not ask
    // again.
    p.dragAsked = true;
    Node* from = p.pressHit.get();
    if (!from) return;
    PointerData d = p.data;
    // The beginning carries no movement; the distance travelled so far arrives with the first
    // onDrag.
    d.delta = {0, 0};
    Component* taker = offerUp(from, [&](PointerListener& l) { return l.onBeginDrag(d); });
    // A listener may have ended this pointer meanwhile.
    it = pointers_.find(finger);
    if (!taker || it == pointers_.end()) return;
    Pointer& q = it->second;
    q.drag = taker;
    q.dragging = true;
    // The press ends without a click: the drag owns the pointer now.
    if (q.press.get() != taker) {
        PointerData up = q.data;
        up.cancelled = true;
        auto press = q.press;
        // Cleared before the call, which may itself remove this pointer; `q` is not used after it.
        q.press.reset();
        if (auto* l = listener(press)) l->onPointerUp(up);
    }
}

void EventSystem::frame() {
    // The fingers are copied out first, since listeners may add or remove pointers; sorting makes
    // the order of delivery fixed.
    std::vector<int> fingers;
    for (auto& [f, p] : pointers_)
        if (p.moved) fingers.push_back(f);
    std::sort(fingers.begin(), fingers.end());
    // Every drag of the frame begins before any moves, so two fingers starting together
    // reach their listener as a pair.
    for (int f : fingers) startDragIfFar(f);
    for (int f : fingers) {
        auto it = pointers_.find(f);
        if (it == pointers_.end()) continue;
        // Cleared before delivery, so a move made by the listener is kept for the next frame.
        it->second.moved = false;
        if (!it->second.dragging) continue;
        Pointer& p = it->second;
        // Measured from the last delivery, so several moves within a frame merge into one. Pressed
        // at x 100 and still not dragging at 104, a drag that starts at 130 first reports 30.
        p.data.delta = p.data.position - p.lastDelivered;
        p.lastDelivered = p.data.position;
        const PointerData d = p.data;
        if (auto* l = listener(p.drag)) l->onDrag(d);
    }
}

void EventSystem::release(int finger, glm::vec2 screen) {
    auto it = pointers_.find(finger);
    if (it == pointers_.end()) return;
    // Take the pointer out first: handlers may press, cancel or tear the interface down.
    Pointer p = it->second;
    pointers_.erase(it);
    p.data.position = screen;
    p.data.delta = screen - p.lastDelivered;
    // What lies under the finger now decides the click, not what was pressed.
    const RaycastHit hit = raycast(screen);
    p.data.hit = hit.node;
    // A pointer that became a drag ends here and raises no click.
    if (p.dragging) {
        if (auto* l = listener(p.drag)) l->onEndDrag(p.data);
        return;
    }
    Component* press = p.press.get();
    if (auto* l = listener(p.press)) l->onPointerUp(p.data);
    // A click needs the release over the node that took the press or a descendant of it. The
    // handle is checked again because onPointerUp may have destroyed the taker.
    if (press && p.press && isWithin(hit.node, p.press->node()))
        if (auto* l = listener(p.press)) l->onPointerClick(p.data);
}

// Ends the pointer without a click, at its last recorded position. An unknown finger is ignored.
void EventSystem::cancel(int finger) {
    auto it = pointers_.find(finger);
    if (it == pointers_.end()) return;
    Pointer p = it->second;
    pointers_.erase(it);
    p.data.cancelled = true;
    if (auto* l = listener(p.press)) l->onPointerUp(p.data);
    if (p.dragging)
        if (auto* l = listener(p.drag)) l->onEndDrag(p.data);
}

void EventSystem::cancelAll() {
    // Cancelling erases from pointers_, so the keys are gathered beforehand.
    std::vector<int> fingers;
    fingers.reserve(pointers_.size());
    for (auto& [f, p] : pointers_) fingers.push_back(f);
    for (int f : fingers) cancel(f);
}

bool EventSystem::scroll(glm::vec2 screen, float wheel) {
    const RaycastHit hit = raycast(screen);
    if (!hit.node) return false;
    PointerData d;
    d.position = d.pressPosition = screen;
    d.wheel = wheel;
    d.hit = hit.node;
    offerUp(hit.node, [&](PointerListener& l) { return l.onScroll(d); });
    // True means that something was under the pointer, even if no listener used the wheel.
    return true;
}

void EventSystem::focus(Component* textListener) {
    Component* old = focus_.get();
    if (old == textListener) return;
    // Switched before onFocusLost, so the old listener already sees the new focus and may change
    // it again.
    focus_ = textListener;
    if (old)
        if (auto* l = dynamic_cast<TextListener*>(old)) l->onFocusLost();
}

// A disabled component gets no text but stays in focus_, so it is returned again once enabled.
TextListener* EventSystem::focusedListener() const {
    Component* c = focus_.get();
    return c && c->isActiveAndEnabled() ? componentAs<TextListener>(c) : nullptr;
}

}  // namespace eng
