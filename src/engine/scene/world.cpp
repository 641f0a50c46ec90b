/*
 * Walks the node tree twice a frame, once for updates and once for late updates, and drains the
 * scheduler in between, so routines see this frame's updates and late hooks see what routines did.
 * Destroy requests only queue handles; endFrame() frees what they point to. That delay keeps a
 * request made in a hook from freeing a node or component that visit() is still standing on.
 */
#include "engine/scene/world.hpp"

#include "engine/core/context.hpp"
#include "engine/core/log.hpp"

namespace eng {

World::World() : root_(std::make_unique<Node>("world")) { root_->activeInHierarchy_ = true; }

World::~World() { shutdown(); }

World& world() { return *Context::current().world; }

void World::guarded(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        logCurrentException(what);
    }
}

void World::update(double seconds) {
    auto& ctx = Context::current();
    ctx.clock.advanceFrame(seconds);
    const float dt = ctx.clock.deltaTime();
    visit(*root_, false, dt);
    guarded("routine", [&] { ctx.scheduler.drain(); });
    visit(*root_, true, dt);
}

void World::endFrame() {
    guarded("end-of-frame routine", [] { scheduler().drainEndOfFrame(); });
    flushDestroyed();
}

void World::visit(Node& node, bool late, float dt) {
    if (!node.activeInHierarchy_) return;
    // Indexes, not iterators, because a hook may append to this list and reallocate it. The size
    // is read again each turn, so a component added by a hook is still reached in this pass; the
    // child loop below works the same way.
    for (std::size_t i = 0; i < node.components_.size(); ++i) {
        Component* c = node.components_[i].get();
        if (!c->live_) continue;
        try {
            if (late) {
                // A component whose start has not run yet, such as one added during the late pass,
                // waits for the next frame.
                if (c->started_) c->onLateUpdate(dt);
            } else {
                c->runStart();
                if (c->live_) c->onUpdate(dt);
            }
        } catch (...) {
            logCurrentException(late ? "late update" : "update");
        }
    }
    for (std::size_t i = 0; i < node.children_.size(); ++i) visit(*node.children_[i], late, dt);
}

void World::requestDestroy(Node* node) {
    if (shuttingDown_) return;
    node->markDestroyRequested();
    doomedNodes_.emplace_back(node);
}

void World::requestDestroy(Component* c) {
    if (shuttingDown_) return;
    doomedComponents_.emplace_back(c);
}

Node& World::adoptOrphan(std::unique_ptr<Node> node) {
    node->markDestroyRequested();  // inactive from the start: none of its hooks runs
    Node& ref = root_->addChild(std::move(node));
    if (!shuttingDown_) doomedNodes_.emplace_back(&ref);
    return ref;
}

void World::flushDestroyed() {
    // A hook run here may destroy more; keep going until nothing is left.
    while (!doomedNodes_.empty() || !doomedComponents_.empty()) {
        // The batch is moved out first because hooks below may queue more, which would invalidate
        // a loop over the member; those wait for the next round. A component queued twice reads as
        // null at its second handle.
        auto components = std::move(doomedComponents_);
        doomedComponents_.clear();
        for (auto& h : components) {
            Component* c = h.get();
            if (!c) continue;
            guarded("destroy", [&] {
                if (c->live_) c->goDead();
                if (c->created_) c->onDestroy();
            });
            auto& list = c->node_->components_;
            std::erase_if(list, [c](auto& p) { return p.get() == c; });
        }
        auto nodes = std::move(doomedNodes_);
        doomedNodes_.clear();
        for (auto& h : nodes) {
            Node* n = h.get();
            if (!n) continue;  // an ancestor went first
            // Disable and destroy hooks run while the whole subtree still exists; only then is it
            // detached and freed.
            guarded("disable", [&] { n->updateHierarchyActivity(false); });
            std::vector<Component*> all;
            n->componentsInChildren(all, true);
            for (Component* c : all)
                if (c->created_) guarded("destroy", [&] { c->onDestroy(); });
            auto self = n->detach();
            self->markTearingDown();
            self.reset();  // freed here, with its subtree
        }
    }
}

void World::shutdown() {
    if (shuttingDown_) return;
    shuttingDown_ = true;
    doomedNodes_.clear();
    doomedComponents_.clear();
    // Destructors may still add nodes while the tree goes; those land on the root (see
    // adoptOrphan), so free until it stays empty.
    while (!root_->children_.empty()) {
        auto children = std::move(root_->children_);
        root_->children_.clear();
        for (auto& child : children) child->markTearingDown();
        children.clear();
    }
    shuttingDown_ = false;
    // A fresh root keeps root() usable, and the flag ends up true, so later destroy requests and a
    // second shutdown() do nothing.
    root_ = std::make_unique<Node>("world");
    root_->activeInHierarchy_ = true;
    shuttingDown_ = true;
}

}  // namespace eng
