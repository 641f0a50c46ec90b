#include "engine/scene/component.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/world.hpp"

namespace eng {

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    refreshLive();
}

void Component::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    world().requestDestroy(this);
}

void Component::refreshLive() {
    if (!node_ || world().shuttingDown()) return;
    if (node_->activeInHierarchy() && !created_ && !destroyed_) {
        created_ = true;
        onCreate();
    }
    const bool shouldBeLive = enabled_ && created_ && node_->activeInHierarchy() && !destroyed_;
    if (shouldBeLive && !live_) {
        live_ = true;
        onEnable();
    } else if (!shouldBeLive && live_) {
        goDead();
    }
}

void Component::goDead() {
    live_ = false;
    onDisable();
    stopRoutines();
    whileEnabled_.clear();
}

void Component::runStart() {
    if (started_) return;
    started_ = true;
    onStart();
}

void Component::startRoutine(Task<> routine) {
    if (routine.done()) return;  // finished in its first step; a stored error is logged on drop
    if (!live_) return;          // dropping it stops it
    std::erase_if(routines_, [](const Task<>& t) { return t.done(); });
    routines_.push_back(std::move(routine));
}

void Component::stopRoutines() {
    auto routines = std::move(routines_);
    routines_.clear();
    for (auto& r : routines) {
        // A routine that is stopping its own component finishes its current step first.
        if (r.executing()) scheduler().destroyLater(std::move(r));
    }
    // The rest are destroyed here, with their locals, as `routines` goes out of scope.
}

}  // namespace eng
