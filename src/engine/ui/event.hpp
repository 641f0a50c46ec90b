#pragma once
// A per-object event (a button's click, a slider's change). Listeners run in the order they
// were added; one added during a dispatch does not hear it, one removed during it (also by
// itself) is skipped. connect() gives an RAII Connection; add() keeps the listener until
// clear() or the event's end.

#include <functional>
#include <memory>
#include <vector>

#include "engine/signals/signal.hpp"

namespace eng {

template <class... Args>
class Event {
public:
    using Fn = std::function<void(const Args&...)>;

    [[nodiscard]] Connection connect(Fn fn) { return Connection(list_, list_->add(std::move(fn))); }
    void add(Fn fn) { kept_.push_back(connect(std::move(fn))); }
    void clear() { kept_.clear(); }
    std::size_t size() const { return list_->size(); }
    bool empty() const { return size() == 0; }

    void dispatch(const Args&... args) {
        auto list = list_;  // survives a listener that destroys the owner
        list->dispatch(args...);
    }

private:
    std::shared_ptr<detail::SlotList<Args...>> list_ = std::make_shared<detail::SlotList<Args...>>();
    std::vector<Connection> kept_;
};

}  // namespace eng
