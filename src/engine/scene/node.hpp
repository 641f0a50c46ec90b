#pragma once
// A named node of the scene tree. The tree owns its nodes; everything else refers to them
// through Handle<Node>. A node has a 2D transform (position, scale, rotation in degrees,
// depth for sorting), components, and an active flag: activeSelf is its own flag,
// activeInHierarchy also needs every ancestor active. Destruction is deferred to the end of
// the frame and takes the children.

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/component_cast.hpp"

namespace eng {

class World;

class Node : public Trackable {
public:
    explicit Node(std::string name = "node");
    ~Node() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    /// "parent/child" path from the scene root, for messages.
    std::string path() const;
    /// Whether path() is `tail` or ends with "/" + `tail`; read off the names up the parents,
    /// without building the path.
    bool pathEndsWith(std::string_view tail) const;

    // ---- tree
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node& addChild(std::unique_ptr<Node> child);
    Node& createChild(std::string name);
    /// Moves this node under `parent` (at the end of its children). With keepWorld the world
    /// position and scale stay as they are.
    void setParent(Node& parent, bool keepWorld = true);
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    /// A descendant by name, or by a path "a/b/c" relative to this node; nullptr if none.
    Node* find(std::string_view nameOrPath) const;
    /// The first descendant (depth first, this excluded) whose path ends with `tail`.
    Node* findTail(std::string_view tail) const;

    // ---- activity
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool destroyed() const { return destroyRequested_; }
    void destroy();

    // ---- components
    template <class C, class... A>
    C& addComponent(A&&... args) {
        auto c = std::make_unique<C>(std::forward<A>(args)...);
        C& ref = *c;
        adopt(std::move(c));
        return ref;
    }
    template <class C>
    C* component() const {
        for (auto& c : components_)
            if (auto* p = componentAs<C>(c.get())) return p;
        return nullptr;
    }
    template <class C>
    C* componentInChildren(bool includeInactive = false) const {
        if (auto* c = component<C>()) return c;
        for (auto& ch : children_)
            if (includeInactive || ch->activeSelf())
                if (auto* c = ch->componentInChildren<C>(includeInactive)) return c;
        return nullptr;
    }
    template <class C>
    C* componentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* c = n->component<C>()) return c;
        return nullptr;
    }
    template <class C>
    void componentsInChildren(std::vector<C*>& out, bool includeInactive = false) const {
        for (auto& c : components_)
            if (auto* p = componentAs<C>(c.get())) out.push_back(p);
        for (auto& ch : children_)
            if (includeInactive || ch->activeSelf()) ch->componentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // ---- transform (y up; rotation in degrees, counter-clockwise)
    glm::vec2 position() const { return position_; }
    void setPosition(glm::vec2 p) { position_ = p; }
    glm::vec2 scale() const { return scale_; }
    void setScale(glm::vec2 s) { scale_ = s; }
    void setScale(float s) { scale_ = {s, s}; }
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float depth() const { return depth_; }
    void setDepth(float z) { depth_ = z; }

    glm::mat3 localMatrix() const;
    glm::mat3 worldMatrix() const;
    glm::vec2 worldPosition() const;
    void setWorldPosition(glm::vec2 p);
    glm::vec2 worldScale() const;
    glm::vec2 toLocal(glm::vec2 world) const;            // a world point in this node's parent space
    glm::vec2 toWorld(glm::vec2 local) const;            // a point of this node's own space in the world
    glm::vec2 worldToLocalPoint(glm::vec2 world) const;  // a world point in this node's own space

private:
    friend class World;
    friend class Component;

    void adopt(std::unique_ptr<Component> c);
    void updateHierarchyActivity(bool parentActive);
    void markDestroyRequested();
    void markTearingDown();
    std::unique_ptr<Node> detach();

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true only once attached under the world root
    bool destroyRequested_ = false;
    bool tearingDown_ = false;  // being freed right now: its lists of children and components are going
    glm::vec2 position_{0, 0};
    glm::vec2 scale_{1, 1};
    float rotation_ = 0;
    float depth_ = 0;
};

}  // namespace eng
