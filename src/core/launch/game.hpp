#pragma once
// Kept for includes not yet moved: the composition root lives in game/.
#include "game/game.hpp"
