#pragma once
// Interface code names per-object events (a button's click, a slider's change) from here;
// the one definition lives with the signals.

#include "engine/signals/event.hpp"
