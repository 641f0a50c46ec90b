#pragma once
// A per-object event (a popup's hide-completed, a sheet's answer): the same re-entrant,
// ordered delivery as a Signal, but owned by one object instead of the hub. Listeners get an
// RAII Connection that is safe to outlive the event; an event destroyed mid-dispatch finishes
// that dispatch first.

#include <memory>

#include "engine/signals/signal.hpp"

namespace eng {

template <class... Args>
class Event {
public:
    using Fn = typename detail::SlotList<Args...>::Fn;

    [[nodiscard]] Connection connect(Fn fn) {
        auto id = slots_->add(std::move(fn));
        return Connection(slots_, id);
    }
    template <class... A>
    void dispatch(A&&... args) const {
        auto keep = slots_;  // a listener may destroy the owner of this event
        keep->dispatch(std::forward<A>(args)...);
    }
    std::size_t listenerCount() const { return slots_->size(); }

private:
    std::shared_ptr<detail::SlotList<Args...>> slots_ = std::make_shared<detail::SlotList<Args...>>();
};

}  // namespace eng
