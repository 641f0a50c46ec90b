#pragma once
// Kept for includes not yet moved: the analytics facade is declared in core, below every caller.
#include "core/game_play_statistics.hpp"
