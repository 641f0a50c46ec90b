#pragma once
// The system steps of the game scene's start routine, in the order App runs them, one a frame,
// once the save is settled: timers and the shop's save, the board rules, the meta game, a new
// save's start tasks and board, the tutorial and the minigames, the shop, and last the registry
// binding of the rules and the meta game.

#include <vector>

#include "core/app_conf.hpp"

namespace quorbel::qarn::app {

std::vector<StartStep> gameStartSteps();

}  // namespace quorbel::qarn::app
