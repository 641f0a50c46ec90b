#pragma once
// Mixer groups (music, sfx, ambient, or any named in data) with a volume each, under a
// master volume, and snapshots: named sets of group volumes the mixer moves to over some
// seconds of real time (a paused game still fades). Groups are made on first mention at
// volume 1. An unknown snapshot is a ContentError.

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <string_view>

#include "engine/anim/tween.hpp"
#include "engine/anim/tween_handle.hpp"

namespace eng {

class Mixer {
public:
    float master = 1;

    float volume(std::string_view group) const;
    void setVolume(std::string_view group, float volume);
    bool muted(std::string_view group) const;
    void setMuted(std::string_view group, bool muted);
    /// What a voice in `group` is multiplied by: master, the group's volume, its mute.
    float gainOf(std::string_view group) const;

    void defineSnapshot(std::string name, std::map<std::string, float> volumes);
    /// Reads {"groups": {"music": 1, ...}, "snapshots": {"general": {"music": 1, ...}, ...}}.
    void load(const nlohmann::json& data, const std::string& where);
    bool hasSnapshot(std::string_view name) const { return snapshots_.contains(name); }
    /// Moves every group the snapshot names to its volume over `seconds` (at once for 0).
    void transitionTo(std::string_view snapshot, float seconds);
    const std::string& currentSnapshot() const { return current_; }

private:
    struct Group {
        float volume = 1;
        bool muted = false;
    };
    Group& group(std::string_view name);

    std::map<std::string, Group, std::less<>> groups_;
    std::map<std::string, std::map<std::string, float>, std::less<>> snapshots_;
    std::string current_;
    TweenHandle fade_;
};

}  // namespace eng
