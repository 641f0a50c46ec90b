#pragma once
// Kept for includes not yet moved: the floating text hints live in core/ui/text_hints/.
#include "core/ui/text_hints/text_hint_panel.hpp"
