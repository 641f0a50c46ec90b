#pragma once
// Listeners of one object's named events (an animator's clip events, a timeline's markers).
// Same rules as signals: in connection order, re-entrant, RAII connections.

#include <memory>
#include <string>

#include "engine/signals/signal.hpp"

namespace eng {

class EventListeners {
public:
    using Fn = std::function<void(const std::string&)>;
    [[nodiscard]] Connection connect(Fn fn) {
        const auto id = list_->add(std::move(fn));
        return Connection(list_, id);
    }
    void dispatch(const std::string& name) {
        auto keep = list_;
        keep->dispatch(name);
    }

private:
    std::shared_ptr<detail::SlotList<std::string>> list_ = std::make_shared<detail::SlotList<std::string>>();
};

}  // namespace eng
