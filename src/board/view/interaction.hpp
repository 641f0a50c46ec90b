#pragma once
// Kept for includes not yet moved: the input gate lives in core/ui/.
#include "board/view/board_view_signals.hpp"
#include "core/ui/interaction.hpp"
