#pragma once
// The mark moved below every view that carries it; see `core/ui/tutorial_marked_ui_element.hpp`.

#include "core/ui/tutorial_marked_ui_element.hpp"
