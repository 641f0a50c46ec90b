#pragma once
// Interface events by name: a string-keyed hub for what templates and scene transitions
// react to without knowing the sender's type ("popup.shown", a signal's full name, ...).
// Delivery is synchronous and re-entrant like a Signal's; connections are RAII.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/signals/event.hpp"

namespace eng {

class UiEvents {
public:
    [[nodiscard]] Connection connect(const std::string& name, std::function<void()> fn) {
        return events_[name].connect([fn = std::move(fn)] { fn(); });
    }
    void raise(std::string_view name) {
        auto it = events_.find(name);
        if (it != events_.end()) it->second.dispatch();
    }
    std::size_t listenerCount(std::string_view name) const {
        auto it = events_.find(name);
        return it == events_.end() ? 0 : it->second.listenerCount();
    }

private:
    std::map<std::string, Event<>, std::less<>> events_;
};

UiEvents& uiEvents();  // the current context's interface events

}  // namespace eng
