#pragma once
// Requests of the developer panel. They are declared in core, below every folder that hears
// them; its switches for the tasks (orders complete, fast complete, automatic play) are the
// tasks system's own signals.

#include "core/signals/dev_panel_signals.hpp"
