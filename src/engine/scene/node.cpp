/*
 * Holds the scene tree: each node owns its children and components, and a change of activity runs
 * down from parent to child, waking or stopping components on the way. Adding, activating and
 * adopting therefore run component hooks before they return. World transforms are not stored but
 * worked out by walking up the parents at each call. Nodes being torn down take nothing new and
 * hand it to the world instead.
 */
#include "engine/scene/node.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.hpp"

namespace eng {

Node::Node(std::string name) : name_(std::move(name)) {}
Node::~Node() = default;

std::string Node::path() const {
    std::string p = name_;
    // Stops before the topmost node, so the root's name is left out of its descendants' paths.
    for (const Node* n = parent_; n && n->parent_; n = n->parent_) p.insert(0, n->name_ + "/");
    return p;
}

Node& Node::addChild(std::unique_ptr<Node> child) {
    // A destructor in a subtree being freed may still build (a lease ending starts the next popup);
    // a child put here would be lost with the list that is being destroyed.
    if (tearingDown_) return world().adoptOrphan(std::move(child));
    Node& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    // Last, because it may run hooks, and these must find the node already linked to its parent.
    ref.updateHierarchyActivity(activeInHierarchy_);
    return ref;
}

Node& Node::createChild(std::string name) { return addChild(std::make_unique<Node>(std::move(name))); }

std::unique_ptr<Node> Node::detach() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    // Activity is left as it was, so a move between two active parents runs no enable or disable
    // hooks.
    parent_ = nullptr;
    return self;
}

void Node::setParent(Node& parent, bool keepWorld) {
    if (&parent == parent_) return;
    // Read before detaching, while the old parents still count.
    const glm::vec2 wp = worldPosition();
    const glm::vec2 ws = worldScale();
    auto self = detach();
    parent.addChild(std::move(self));
    if (keepWorld) {
        const glm::vec2 ps = parent.worldScale();
        // World scale 2 under a parent of scale 4 gives a local scale of 0.5; a zero parent scale
        // cannot be divided by, so the world value is used as it is.
        scale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y};
        setWorldPosition(wp);
    }
}

std::size_t Node::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<std::size_t>(std::find_if(s.begin(), s.end(), [this](auto& c) { return c.get() == this; }) -
                                    s.begin());
}

void Node::setSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    const std::size_t from = siblingIndex();
    // The index is the place in the finished list: moving A to 2 in A B C D first leaves B C D,
    // then gives B C A D.
    index = std::min(index, s.size() - 1);
    auto self = std::move(s[from]);
    s.erase(s.begin() + static_cast<long>(from));
    s.insert(s.begin() + static_cast<long>(index), std::move(self));
}

// Looks for a bare name among the direct children first, then depth first below them. In a path
// the first part must be a direct child, but the last part is a bare name again and may lie at any
// depth under the part before it.
Node* Node::find(std::string_view nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    const auto head = nameOrPath.substr(0, slash);
    for (auto& c : children_) {
        if (c->name_ == head) {
            if (slash == std::string_view::npos) return c.get();
            // A sibling with the same name may still hold the rest, so a miss goes on with the
            // loop.
            if (auto* n = c->find(nameOrPath.substr(slash + 1))) return n;
        }
    }
    if (slash != std::string_view::npos) return nullptr;
    for (auto& c : children_)
        if (auto* n = c->find(nameOrPath)) return n;
    return nullptr;
}

bool Node::pathEndsWith(std::string_view tail) const {
    // From the path's end back: each name, then the '/' before it, while the tail lasts.
    for (const Node* at = this;;) {
        const std::string& name = at->name_;
        // The path stops below the root: the root's own name is in it only when it is the node.
        const bool more = at->parent_ && at->parent_->parent_;
        if (tail.size() <= name.size()) {
            if (!name.ends_with(tail)) return false;
            // The tail must start at a whole part: "Label" does not match a node named "MyLabel",
            // but does match one named "Accept/Label".
            if (tail.size() < name.size()) return name[name.size() - tail.size() - 1] == '/';
            return true;
        }
        if (!tail.ends_with(name)) return false;
        tail.remove_suffix(name.size());
        // The tail was longer than the name, so at least one character is left. "Accept/Label" at
        // Label leaves "Accept/", then "Accept" to match against the parent.
        if (tail.back() != '/' || !more) return false;
        tail.remove_suffix(1);
        at = at->parent_;
    }
}

Node* Node::findTail(std::string_view tail) const {
    for (auto& c : children_) {
        if (c->pathEndsWith(tail)) return c.get();
        if (auto* n = c->findTail(tail)) return n;
    }
    return nullptr;
}

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A node without a parent counts as being under an inactive one.
    updateHierarchyActivity(parent_ ? parent_->activeInHierarchy_ : false);
}

void Node::updateHierarchyActivity(bool parentActive) {
    // A node marked for destruction stays inactive, whatever setActive or a new parent says.
    const bool now = parentActive && activeSelf_ && !destroyRequested_;
    if (now == activeInHierarchy_) return;
    // Set before the walk, since refreshLive reads it; the unchanged case above returns early and
    // spares the whole subtree.
    activeInHierarchy_ = now;
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->refreshLive();
    // Passes the member rather than `now`, as a hook may have switched this node meanwhile.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->updateHierarchyActivity(activeInHierarchy_);
}

void Node::adopt(std::unique_ptr<Component> c) {
    if (tearingDown_) {
        // The component gets a fresh node of the same name under the world's care, as this one is
        // about to go.
        world().adoptOrphan(std::make_unique<Node>(name_)).adopt(std::move(c));
        return;
    }
    Component* raw = c.get();
    raw->attach(this);
    components_.push_back(std::move(c));
    // Comes after attaching and storing: refreshLive does nothing without a node, and onCreate may
    // look for the component on it.
    raw->refreshLive();
}

void Node::destroy() {
    if (destroyRequested_) return;
    world().requestDestroy(this);
}

void Node::markDestroyRequested() {
    destroyRequested_ = true;
    // Marks the whole subtree, so a later destroy() on a descendant returns at once.
    for (auto& c : children_) c->markDestroyRequested();
}

void Node::markTearingDown() {
    destroyRequested_ = true;
    // From here on addChild and adopt send newcomers to the world.
    tearingDown_ = true;
    for (auto& c : children_) c->markTearingDown();
}

// ---- transform

glm::mat3 Node::localMatrix() const {
    const float r = glm::radians(rotation_);
    const float c = std::cos(r), s = std::sin(r);
    // Column-major: scale, then rotate, then translate.
    return glm::mat3(c * scale_.x, s * scale_.x, 0, -s * scale_.y, c * scale_.y, 0, position_.x, position_.y, 1);
}

glm::mat3 Node::worldMatrix() const {
    glm::mat3 m = localMatrix();
    // Parents multiply from the left, so a point passes through the node's own transform first and
    // the root's last.
    for (const Node* n = parent_; n; n = n->parent_) m = n->localMatrix() * m;
    return m;
}

glm::vec2 Node::worldPosition() const {
    if (!parent_) return position_;
    return parent_->toWorld(position_);
}

void Node::setWorldPosition(glm::vec2 p) { position_ = parent_ ? parent_->worldToLocalPoint(p) : p; }

glm::vec2 Node::worldScale() const {
    glm::vec2 s = scale_;
    for (const Node* n = parent_; n; n = n->parent_) s *= n->scale_;
    return s;
}

glm::vec2 Node::toWorld(glm::vec2 local) const {
    const glm::vec3 w = worldMatrix() * glm::vec3(local, 1);
    return {w.x, w.y};
}

glm::vec2 Node::worldToLocalPoint(glm::vec2 world) const {
    const glm::vec3 l = glm::inverse(worldMatrix()) * glm::vec3(world, 1);
    return {l.x, l.y};
}

// Gives the point in the parent's space, the one position_ is in, while worldToLocalPoint gives it
// in the node's own.
glm::vec2 Node::toLocal(glm::vec2 world) const { return parent_ ? parent_->worldToLocalPoint(world) : world; }

}  // namespace eng
