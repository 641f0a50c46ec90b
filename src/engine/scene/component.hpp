#pragma once
// Behaviour attached to a Node. The hooks run in this order over a component's life:
//   onCreate   once, when its node is first active in the hierarchy (inside add or activate)
//   onEnable   each time it becomes enabled and active in the hierarchy (synchronously)
//   onStart    once, before its first update
//   onUpdate / onLateUpdate   every frame while enabled and active
//   onDisable  each time it stops being so, and before destruction
//   onDestroy  once, at the end of the frame it was destroyed in
// At shutdown none of them runs. Listeners added with listen() and routines started with
// startRoutine() end when the component disables.

#include <string>
#include <type_traits>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/signals/signal.hpp"

namespace eng {

class Node;
class Props;

class Component : public Trackable {
public:
    ~Component() override;

    Node& node() const { return *node_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled and its node active in the hierarchy: its hooks are live.
    bool isActiveAndEnabled() const { return live_; }
    /// Deferred to the end of the frame; onDisable runs first.
    void destroy();

    /// Starts a routine bound to this component: it stops when the component disables.
    /// A component that is not live stops it at once.
    void startRoutine(Task<> routine);
    void stopRoutines();

    /// Reads this component's properties from a template, before it is created or enabled.
    /// Throws ContentError naming the file and key on bad data.
    virtual void load(const Props& props) {}

protected:
    Component() = default;

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate(float dt) {}
    virtual void onLateUpdate(float dt) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    /// Listens to signal S while enabled: call from onEnable; the connection ends with onDisable.
    template <class S, class C, class R, class... P>
    void listen(R (C::*handler)(P...)) {
        auto* self = static_cast<C*>(this);
        whileEnabled_.push_back(S::connect([self, handler](const auto&... args) { (self->*handler)(args...); }));
    }
    template <class S, class F>
        requires(!std::is_member_function_pointer_v<std::decay_t<F>>)
    void listen(F&& fn) {
        whileEnabled_.push_back(S::connect(std::forward<F>(fn)));
    }

private:
    friend class Node;
    friend class World;

    void attach(Node* node) { node_ = node; }
    void refreshLive();  // runs onCreate/onEnable/onDisable as liveness changes
    void runStart();
    void goDead();

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;
    bool created_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    std::vector<Connection> whileEnabled_;
    std::vector<Task<>> routines_;
};

}  // namespace eng
