#pragma once
// What the window loop (or the harness) tells the game about its life. A caller may rely on
// this order: focus loss comes before a pause, a resume only ever follows a pause, and quit
// comes once, after focus loss and a pause.

#include "engine/signals/signal.hpp"

namespace eng {

/// The window gained (true) or lost (false) the focus.
struct ApplicationFocusSignal : Signal<ApplicationFocusSignal, bool> {};
/// The game was paused (true: minimised, closing) or resumed (false).
struct ApplicationPauseSignal : Signal<ApplicationPauseSignal, bool> {};
/// The game is about to end; the frame loop stops after this frame.
struct ApplicationQuitSignal : Signal<ApplicationQuitSignal> {};

}  // namespace eng
