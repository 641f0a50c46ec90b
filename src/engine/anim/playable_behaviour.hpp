#pragma once
// What a timeline clip does while the playhead is over it. The player calls onStart when the
// playhead enters the clip, processFrame every frame inside it with the time since the clip's
// start, and onEnd when it leaves; a jump over a whole clip still runs all three, so whatever
// a clip sets up it also takes down. `binding` is the node its track is bound to, or null.
// A behaviour that steers its player (holds it at its end, jumps to another clip) hears which
// player, track and clip it belongs to before it first runs; what it asks of the player while
// the player is running clips takes effect once they have run.

#include "engine/anim/timeline.hpp"

namespace eng {

class Node;
class TimelinePlayer;

class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;
    virtual void attach(TimelinePlayer& player, const Timeline::Track& track, const Timeline::Clip& clip) {}
    virtual void onStart(Node* binding) {}
    virtual void processFrame(Node* binding, double localTime) {}
    virtual void onEnd(Node* binding) {}
};

}  // namespace eng
