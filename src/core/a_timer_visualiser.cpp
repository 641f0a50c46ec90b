/*
 * Registers and unregisters views by signal and derives the name of the kind they serve.
 */
#include "core/a_timer_visualiser.hpp"

#include "core/timer_signals.hpp"

namespace quorbel::qarn {

void ATimerVisualiser::render(const db::orm::QarnTimer&, const ATimeConsumer&) {
    if (!isVisible) show();
}

void ATimerVisualiser::setPropID(std::int32_t id) {
    if (propID == 0) propID = id;
    if (id != 0)
        signals::AskToRegisterATimerVisualiserSignal::dispatch(eng::Handle<ATimerVisualiser>(this));
    else
        signals::AskToUnregisterATimerVisualiserSignal::dispatch(eng::Handle<ATimerVisualiser>(this));
}

std::string ATimerVisualiser::getConsumerClassName() const {
    std::string name(className());
    constexpr std::string_view from = "rVisualiser", to = "Consumer";
    // The match takes the "r" with it: "ChestTimerVisualiser" becomes "ChestTimeConsumer".
    for (std::size_t at; (at = name.find(from)) != std::string::npos;) name.replace(at, from.size(), to);
    return name;
}

void ATimerVisualiser::reset() {
    hide();
    // This call leaves a non-zero propID in place while the unregister signal runs, so the ids are
    // cleared after it.
    setPropID(0);
    timerID = 0;
    propID = 0;
}

}  // namespace quorbel::qarn
