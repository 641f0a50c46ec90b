#pragma once
// Base of the game's signals that also raise the interface event named by their full name
// ("quorbel.qarn.signals.AppReadySignal") before any listener runs, so scene transitions can
// react to them. A deriving class gives its own name:
//   struct AppReadySignal : ASignalGEM<AppReadySignal> { static constexpr std::string_view name = "AppReadySignal"; };

#include <string>
#include <string_view>

#include "engine/signals/signal.hpp"
#include "engine/signals/ui_events.hpp"

namespace quorbel::qarn::signals {

template <class Self, class... Args>
struct ASignalGEM : eng::Signal<Self, Args...> {
    static_assert(sizeof...(Args) <= 1, "a bridged signal carries at most one parameter");

    static const std::string& fullName() {
        static const std::string full = std::string("quorbel.qarn.signals.") + std::string(Self::name);
        return full;
    }

    /// Raises the interface event (the parameter is not passed on), then the listeners.
    template <class... A>
    static void dispatch(A&&... args) {
        eng::uiEvents().raise(fullName());
        eng::Signal<Self, Args...>::dispatch(std::forward<A>(args)...);
    }
};

}  // namespace quorbel::qarn::signals
