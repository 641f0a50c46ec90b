#pragma once
// What a timeline clip does while the playhead is over it. The player calls onStart when the
// playhead enters the clip, processFrame every frame inside it with the time since the clip's
// start, and onEnd when it leaves; a jump over a whole clip still runs all three, so whatever
// a clip sets up it also takes down. `binding` is the node its track is bound to, or null.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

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

/// Track types by name, for cutscene data. A factory makes the behaviour of one clip from the
/// clip's own data; it throws ContentError (naming `where`) on bad data.
class TimelineTracks {
public:
    using Factory =
        std::function<std::unique_ptr<PlayableBehaviour>(const nlohmann::json& clip, const std::string& where)>;

    static void add(std::string type, Factory factory);
    /// The engine's own types (activation, animation; signal tracks hold only markers) are
    /// always there.
    static const Factory* find(std::string_view type);
};

}  // namespace eng
