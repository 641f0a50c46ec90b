#pragma once
// A timeline (a cutscene) as data: tracks of clips and markers on one time line, read from
// content/cutscenes/NAME.json (see docs/animation.md). Group tracks are flattened; each track
// keeps the names of its groups so a whole group can be muted. Unknown track types and bad
// clips are ContentErrors naming the file and the key.

#include <nlohmann/json_fwd.hpp>

#include <memory>

#include <string>
#include <vector>

namespace eng {

class Timeline {
public:
    struct Clip {
        double start = 0, end = 0;
        std::string name;                            // its "name", if it has one
        std::shared_ptr<const nlohmann::json> data;  // the clip's own settings, for its behaviour
        std::string key;                             // "tracks[1].clips[0]", for messages
    };
    struct Marker {
        double time;
        std::string name;
    };
    struct Track {
        std::string name, type;
        std::string binding;              // a path below the player's node; empty for none
        std::vector<std::string> groups;  // enclosing group tracks, outermost first
        bool muted = false;
        std::vector<Clip> clips;
        std::vector<Marker> markers;
        std::string key;
    };

    static Timeline parse(const nlohmann::json& data, std::string where);

    const std::string& where() const { return where_; }
    double duration() const { return duration_; }
    const std::vector<Track>& tracks() const { return tracks_; }

private:
    void addTracks(const nlohmann::json& list, const std::string& prefix, const std::vector<std::string>& groups,
                   bool muted);

    std::string where_;
    double duration_ = 0;
    std::vector<Track> tracks_;
};

}  // namespace eng
