#pragma once
// One frame of the game as every loop runs it: queued input, then the world's update (clock,
// start, update, routines, late update), then drawing when asked, then the end of the frame
// (end-of-frame routines, deferred destruction).

namespace eng {

void runFrame(double seconds, bool draw);

}  // namespace eng
