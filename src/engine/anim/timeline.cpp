/*
 * Turns cutscene JSON into a flat list of tracks, checking it on the way so that errors name the
 * place in the file. parse() starts addTracks() at the top level, and addTracks() calls itself for
 * each group, passing down the key prefix, the group names and the muted state. The duration is
 * worked out last, since its default depends on the clips and markers read.
 */
#include "engine/anim/timeline.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/timeline_tracks.hpp"
#include "engine/scene/props.hpp"

namespace eng {

Timeline Timeline::parse(const nlohmann::json& data, std::string where) {
    Timeline t;
    t.where_ = std::move(where);
    const Props props(data, t.where_);
    if (!data.is_object() || !data.contains("tracks") || !data.at("tracks").is_array())
        props.fail("tracks", "must be a list of tracks");
    t.addTracks(data.at("tracks"), "tracks", {}, false);
    double last = 0;
    for (auto& tr : t.tracks_) {
        for (auto& c : tr.clips) last = std::max(last, c.end);
        for (auto& m : tr.markers) last = std::max(last, m.time);
    }
    // A "duration" in the file wins, even if it is shorter than the content. Without one, clips
    // ending at 3 and 5 and a marker at 6 give 6.
    t.duration_ = props.get<double>("duration", last);
    return t;
}

// Appends to tracks_ in file order, depth first. A group adds no track of its own: its children
// take its place in the list, so track indices count the flattened tracks.
void Timeline::addTracks(const nlohmann::json& list, const std::string& prefix, const std::vector<std::string>& groups,
                         bool muted) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string key = fmt::format("{}[{}]", prefix, i);
        const Props tp(list[i], fmt::format("{}: {}", where_, key));
        Track track;
        track.key = key;
        track.type = tp.require<std::string>("type");
        // An unnamed track goes by its key, such as "tracks[2].tracks[0]", so it can still be
        // found, bound or muted.
        track.name = tp.get<std::string>("name", key);
        // A muted group mutes everything inside it; a child's "muted": false does not undo that.
        track.muted = muted || tp.get<bool>("muted", false);
        if (track.type == "group") {
            auto inner = groups;
            inner.push_back(track.name);
            if (!tp.has("tracks") || !list[i].at("tracks").is_array()) tp.fail("tracks", "must be a list of tracks");
            addTracks(list[i].at("tracks"), key + ".tracks", inner, track.muted);
            continue;
        }
        const auto* factory = TimelineTracks::find(track.type);
        // A signal track needs no factory, as it can work through its markers alone; its clips, if
        // any, get no behaviour.
        if (!factory && track.type != "signal") tp.fail("type", fmt::format("names no track type '{}'", track.type));
        track.binding = tp.get<std::string>("binding", "");
        track.groups = groups;
        if (tp.has("clips")) {
            const auto& clips = list[i].at("clips");
            if (!clips.is_array()) tp.fail("clips", "is not a list");
            for (std::size_t c = 0; c < clips.size(); ++c) {
                const std::string ck = fmt::format("{}.clips[{}]", key, c);
                const Props cp(clips[c], fmt::format("{}: {}", where_, ck));
                Clip clip;
                clip.key = ck;
                clip.start = cp.require<double>("start");
                if (cp.has("end"))
                    clip.end = cp.require<double>("end");
                else
                    clip.end = clip.start + cp.require<double>("duration");
                // Equal start and end are accepted: such a clip has no inside, but the player
                // still runs it when the playhead passes.
                if (clip.end < clip.start) cp.fail("end", "is before the clip's start");
                clip.name = cp.get<std::string>("name", "");
                // The clip owns a copy of its settings, so it does not depend on the parsed
                // document staying alive.
                clip.data = std::make_shared<const nlohmann::json>(clips[c]);
                // Made once here so that bad clip data is reported with the file.
                if (factory) (*factory)(*clip.data, fmt::format("{}: {}", where_, ck));
                track.clips.push_back(std::move(clip));
            }
        }
        if (tp.has("markers")) {
            const auto& markers = list[i].at("markers");
            if (!markers.is_array()) tp.fail("markers", "is not a list");
            for (std::size_t m = 0; m < markers.size(); ++m) {
                const Props mp(markers[m], fmt::format("{}: {}.markers[{}]", where_, key, m));
                track.markers.push_back({mp.require<double>("time"), mp.require<std::string>("name")});
            }
        }
        tracks_.push_back(std::move(track));
    }
}

}  // namespace eng
