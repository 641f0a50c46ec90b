#pragma once
// The world: the root of every live node and the frame loop that drives them. One frame is
//   clock advance -> start pending components -> update -> routines waiting a frame
//   -> late update -> (drawing, by the caller) -> end of frame: end-of-frame routines,
//   then deferred destruction.
// Exceptions thrown by a hook, a listener or a routine are logged here and the frame goes on.

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/node.hpp"

namespace eng {

class World {
public:
    World();
    ~World();

    /// The invisible root; scenes and persistent nodes are its children.
    Node& root() { return *root_; }

    /// Runs a frame up to and including late update.
    void update(double seconds);
    /// Finishes the frame: end-of-frame routines, then deferred destruction.
    void endFrame();
    /// update + endFrame, for callers that draw nothing.
    void frame(double seconds) {
        update(seconds);
        endFrame();
    }

    /// Destroys every node without running hooks (process exit or a test's end).
    void shutdown();
    bool shuttingDown() const { return shuttingDown_; }

    /// Runs `fn`, logging (not propagating) what it throws. `what` names the work for the log.
    static void guarded(const char* what, const std::function<void()>& fn);

private:
    friend class Node;
    friend class Component;
    void requestDestroy(Node* node);
    /// Takes a node that was added to one being freed: kept under the root, never live, and
    /// freed by the next destruction pass (or by the shutdown that is under way).
    Node& adoptOrphan(std::unique_ptr<Node> node);
    void requestDestroy(Component* c);
    void flushDestroyed();
    void visit(Node& node, bool late, float dt);

    std::unique_ptr<Node> root_;
    std::vector<Handle<Node>> doomedNodes_;
    std::vector<Handle<Component>> doomedComponents_;
    bool shuttingDown_ = false;
};

World& world();  // the current context's world

}  // namespace eng
