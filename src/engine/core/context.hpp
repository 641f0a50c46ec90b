#pragma once
// Process-wide engine state in one resettable place. Exactly one Context is current at a
// time; the game makes one in main(), and a test makes one per case, so the game can be
// started twice in one process. Members are torn down in reverse order: the world (and with
// it every node) first, then waiting routines, then the signal hub.

#include <any>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/async/scheduler.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/random.hpp"
#include "engine/signals/signal.hpp"

namespace eng {

class World;

class Context {
public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static Context& current();
    static bool exists();

    Clock clock;
    Random random;
    SignalHub signals;
    Scheduler scheduler;
    std::unique_ptr<World> world;

    /// Engine-wide services that live as long as the context (asset caches, audio, ...),
    /// created on first use. Destroyed before the world.
    template <class T>
    T& service() {
        auto& slot = services_[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_shared<T>();
            order_.push_back(slot);
        }
        return *std::static_pointer_cast<T>(slot);
    }
    template <class T>
    T* findService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    Context* previous_ = nullptr;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> order_;
};

}  // namespace eng
