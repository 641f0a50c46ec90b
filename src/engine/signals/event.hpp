#pragma once
// A per-object event (a button's click, a popup's hide-completed, a sheet's answer): the same
// re-entrant, ordered delivery as a Signal, but owned by one object instead of the hub. A
// listener added during a dispatch does not hear it, one removed during it (also by itself)
// is skipped. connect() gives an RAII Connection that is safe to outlive the event; add()
// keeps the listener until clear() or the event's end. An event destroyed mid-dispatch
// finishes that dispatch first.

#include <memory>
#include <vector>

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
    void add(Fn fn) { kept_.push_back(connect(std::move(fn))); }
    void clear() { kept_.clear(); }
    std::size_t size() const { return slots_->size(); }
    bool empty() const { return size() == 0; }
    std::size_t listenerCount() const { return size(); }

private:
    std::shared_ptr<detail::SlotList<Args...>> slots_ = std::make_shared<detail::SlotList<Args...>>();
    std::vector<Connection> kept_;
};

}  // namespace eng
