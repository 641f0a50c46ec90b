/*
 * Keeps a volume and a mute flag per group and turns them into the gain a voice is multiplied by.
 * Volumes set directly, loaded or faded pass through setVolume, so its clamp holds for all of
 * them. Snapshots sit in a map of their own and touch no group until transitionTo applies one, at
 * once or through a tween.
 */
#include "engine/audio/mixer.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/anim/tweens.hpp"
#include "engine/scene/props.hpp"

namespace eng {

// The reference stays good while other groups are added, since map nodes don't move.
Mixer::Group& Mixer::group(std::string_view name) {
    auto it = groups_.find(name);
    if (it == groups_.end()) it = groups_.emplace(std::string(name), Group{}).first;
    return it->second;
}

// Asking about an unknown group answers 1 without creating it, so reads leave the map as it is.
float Mixer::volume(std::string_view name) const {
    auto it = groups_.find(name);
    return it == groups_.end() ? 1.f : it->second.volume;
}

void Mixer::setVolume(std::string_view name, float v) { group(name).volume = std::clamp(v, 0.f, 1.f); }

bool Mixer::muted(std::string_view name) const {
    auto it = groups_.find(name);
    return it != groups_.end() && it->second.muted;
}

void Mixer::setMuted(std::string_view name, bool m) { group(name).muted = m; }

// With master 0.5 and a volume of 0.8 the gain is 0.4. Muting gives 0 but keeps the stored volume
// for later.
float Mixer::gainOf(std::string_view name) const { return muted(name) ? 0.f : master * volume(name); }

void Mixer::defineSnapshot(std::string name, std::map<std::string, float> volumes) {
    snapshots_[std::move(name)] = std::move(volumes);
}

void Mixer::load(const nlohmann::json& data, const std::string& where) {
    const Props p(data, where);
    if (p.has("groups"))
        for (auto& [name, v] : data.at("groups").items()) {
            if (!v.is_number()) p.child("groups").fail(name, "must be a volume from 0 to 1");
            setVolume(name, v.get<float>());
        }
    if (p.has("snapshots"))
        for (auto& [name, groups] : data.at("snapshots").items()) {
            const Props sp = p.child("snapshots").child(name);
            std::map<std::string, float> volumes;
            for (auto& [g, v] : groups.items()) {
                if (!v.is_number()) sp.fail(g, "must be a volume from 0 to 1");
                volumes[g] = v.get<float>();
            }
            defineSnapshot(name, std::move(volumes));
        }
}

void Mixer::transitionTo(std::string_view snapshot, float seconds) {
    auto it = snapshots_.find(snapshot);
    if (it == snapshots_.end()) throw ContentError(fmt::format("mixer: key 'snapshots.{}' is missing", snapshot));
    current_ = it->first;
    fade_.reset();
    struct Move {
        std::string group;
        float from, to;
    };
    std::vector<Move> moves;
    // The start is the volume in force now, so a move begun during another fade goes on from the
    // level reached.
    for (auto& [g, v] : it->second) moves.push_back({g, volume(g), v});
    if (seconds <= 0) {
        for (auto& m : moves) setVolume(m.group, m.to);
        return;
    }
    // The moves are captured by value, so redefining the snapshot midway doesn't bend a running
    // fade. From 1 to 0.2, t = 0.5 sets 0.6.
    fade_ = tween::value(0.f, 1.f, seconds,
                         [this, moves](float t) {
                             for (auto& m : moves) setVolume(m.group, m.from + (m.to - m.from) * t);
                         })
                .setEase(Ease::Linear)
                .setUnscaled();
}

}  // namespace eng
