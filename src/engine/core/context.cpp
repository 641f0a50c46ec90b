/*
 * Holds the pointer to the current context and fixes the order in which one starts and closes.
 * Contexts nest: each remembers the one before it and puts it back at the end.
 */
#include "engine/core/context.hpp"

#include <cassert>
#include <stdexcept>

#include "engine/scene/world.hpp"

namespace eng {
namespace {
Context* currentContext = nullptr;
}

Context::Context() : world(nullptr), previous_(currentContext) {
    // Set before the world is made, so code run by World's constructor already finds a current
    // context.
    currentContext = this;
    world = std::make_unique<World>();
}

Context::~Context() {
    world->shutdown();
    world.reset();
    // Services go newest first: a later one may use an earlier one while closing.
    services_.clear();
    while (!order_.empty()) order_.pop_back();
    // Restored last, so closing services can still reach this context.
    currentContext = previous_;
}

Context& Context::current() {
    if (!currentContext) throw std::logic_error("no engine context");
    return *currentContext;
}

bool Context::exists() { return currentContext != nullptr; }

SignalHub& signals() { return Context::current().signals; }
Scheduler& scheduler() { return Context::current().scheduler; }
Clock& clock() { return Context::current().clock; }
Random& random() { return Context::current().random; }

}  // namespace eng
