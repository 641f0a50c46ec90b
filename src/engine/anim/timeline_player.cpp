/*
 * Moves a playhead along a timeline and turns each move into calls on clip behaviours and marker
 * listeners. build() makes the per-track state, evaluate() compares the old and new time to end,
 * start and run clips, and fireMarkers() reports the markers passed. Stops and seeks requested
 * while evaluate() runs are stored, and settle() carries them out afterwards, so time_ must be up
 * to date before settle() is called. Entries of tracks_ match the timeline's tracks by index, as
 * behaviours match clips.
 */
#include "engine/anim/timeline_player.hpp"
#include "engine/anim/timeline_tracks.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_event_receiver.hpp"
#include "engine/anim/animation_library.hpp"
#include "engine/core/clock.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace eng {
namespace {
// A "from" time just below 0, so that markers at 0 and zero-length clips at 0 count as passed when
// playback begins.
constexpr double beforeStart = -1e-9;
}

void TimelinePlayer::load(const eng::Props& props) {
    playOnEnable = props.get<bool>("playOnEnable", false);
    speed = props.get<float>("speed", 1.f);
    unscaled = props.get<bool>("unscaled", false);
    const auto w = props.get<std::string>("wrap", "none");
    if (w == "none")
        wrap = Wrap::None;
    else if (w == "hold")
        wrap = Wrap::Hold;
    else if (w == "loop")
        wrap = Wrap::Loop;
    else
        props.fail("wrap", fmt::format("must be none, hold or loop, not '{}'", w));
    if (props.has("bindings"))
        for (auto& [track, path] : props.json().at("bindings").items()) overridePaths_[track] = path.get<std::string>();
    if (props.has("timeline"))
        setTimeline(
            std::make_shared<Timeline>(Timeline::parse(props.json().at("timeline"), props.where() + ".timeline")));
    else if (props.has("cutscene"))
        setTimeline(animations().timeline(props.require<std::string>("cutscene")));
    // For a component that is already enabled when its properties arrive; otherwise onEnable()
    // starts playback.
    if (isActiveAndEnabled() && playOnEnable) play();
}

void TimelinePlayer::setTimeline(std::shared_ptr<const Timeline> timeline) {
    // Must come before the swap: ending the running clips reads their times from the old timeline.
    if (started_) stop();
    timeline_ = std::move(timeline);
    built_ = false;
    time_ = 0;
}

double TimelinePlayer::duration() const { return timeline_ ? timeline_->duration() : 0; }

bool TimelinePlayer::matches(const Timeline::Track& track, std::string_view name) const {
    return track.name == name || std::find(track.groups.begin(), track.groups.end(), name) != track.groups.end();
}

// Any muted name that fits is enough, so unmuting a track has no effect while one of its groups is
// muted by name.
bool TimelinePlayer::mutedByName(const Timeline::Track& track) const {
    for (auto& [name, muted] : mutedNames_)
        if (muted && matches(track, name)) return true;
    return false;
}

// Looks at runtime bindings first, then the "bindings" path for the track's name, then the track's
// own path. A runtime binding is final: if its handle gives null, the track has no node and the
// paths are not tried.
Node* TimelinePlayer::resolve(const Timeline::Track& track) {
    // The innermost runtime binding wins: the track's own name, then its groups from inside out.
    if (auto it = boundByName_.find(track.name); it != boundByName_.end()) return it->second.get();
    for (auto g = track.groups.rbegin(); g != track.groups.rend(); ++g)
        if (auto it = boundByName_.find(*g); it != boundByName_.end()) return it->second.get();
    auto path = track.binding;
    if (auto it = overridePaths_.find(track.name); it != overridePaths_.end()) path = it->second;
    if (path.empty()) return nullptr;
    Node* n = node().find(path);
    if (!n)
        throw ContentError(fmt::format("{}: key '{}.binding' names no node '{}' below '{}'", timeline_->where(),
                                       track.key, path, node().path()));
    return n;
}

void TimelinePlayer::build() {
    tracks_.clear();
    built_ = true;
    if (!timeline_) return;
    for (auto& track : timeline_->tracks()) {
        TrackState st;
        st.binding = resolve(track);
        st.muted = track.muted || mutedByName(track);
        // Tracks without a factory keep an empty behaviours list, which is why the loops elsewhere
        // count behaviours and not clips.
        if (const auto* factory = TimelineTracks::find(track.type))
            for (auto& clip : track.clips) {
                st.behaviours.push_back((*factory)(*clip.data, fmt::format("{}: {}", timeline_->where(), clip.key)));
                st.behaviours.back()->attach(*this, track, clip);
            }
        st.running.assign(st.behaviours.size(), false);
        tracks_.push_back(std::move(st));
    }
}

void TimelinePlayer::evaluate(double from, double to) {
    if (!timeline_) return;
    ++evaluating_;
    // Lowers the depth even when a behaviour throws; otherwise every later stop() and setTime()
    // would be put off.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{evaluating_};
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        auto& st = tracks_[i];
        if (st.muted) continue;
        const auto& clips = timeline_->tracks()[i].clips;
        Node* b = st.binding.get();
        // The end is not part of the clip: at 2, a clip from 0 to 2 ends and one from 2 to 4
        // starts, so the two never overlap.
        auto inside = [&](const Timeline::Clip& c) { return c.start <= to && to < c.end; };
        // Clips the playhead leaves end before those it enters start.
        for (std::size_t c = 0; c < st.behaviours.size(); ++c) {
            if (!st.running[c] || inside(clips[c])) continue;
            st.running[c] = false;
            // The last frame shows the edge that was crossed. For a clip from 1 to 3, leaving to 5
            // gives local time 2 and leaving back to 0 gives 0.
            st.behaviours[c]->processFrame(b, std::clamp(to, clips[c].start, clips[c].end) - clips[c].start);
            st.behaviours[c]->onEnd(b);
        }
        for (std::size_t c = 0; c < st.behaviours.size(); ++c) {
            const auto& clip = clips[c];
            auto& behaviour = *st.behaviours[c];
            if (inside(clip)) {
                if (!st.running[c]) {
                    st.running[c] = true;
                    behaviour.onStart(b);
                }
                behaviour.processFrame(b, to - clip.start);
            } else if (!st.running[c] &&
                       ((from < clip.start && to >= clip.end) || (to < clip.start && from >= clip.end))) {
                // The clip was jumped over in either direction: a step from 0.9 to 1.6 runs a clip
                // from 1 to 1.5 here with local time 0.5. A clip just ended by the loop above does
                // not run again, since "from" was inside it.
                behaviour.onStart(b);
                behaviour.processFrame(b, clip.end - clip.start);
                behaviour.onEnd(b);
            }
        }
    }
}

// Fires the markers after "from" up to and including "to", so neighbouring steps never fire one
// twice. Moving backwards or standing still fires none.
void TimelinePlayer::fireMarkers(double from, double to) {
    if (!timeline_ || to <= from) return;
    struct Due {
        double time;
        std::size_t order;
        std::string name;
        Handle<Node> node;
    };
    // Names and node handles are copied before any listener runs, because a listener may change
    // the tracks or the timeline.
    std::vector<Due> due;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        if (tracks_[i].muted) continue;
        for (auto& m : timeline_->tracks()[i].markers)
            if (m.time > from && m.time <= to) due.push_back({m.time, due.size(), m.name, tracks_[i].binding});
    }
    // Markers at the same time fire in track order, then in the order listed in the track.
    std::sort(due.begin(), due.end(),
              [](const Due& a, const Due& b) { return a.time != b.time ? a.time < b.time : a.order < b.order; });
    for (auto& d : due) {
        if (Node* n = d.node.get())
            for (std::size_t c = 0; c < n->components().size(); ++c)
                if (auto* r = dynamic_cast<AnimationEventReceiver*>(n->components()[c].get()))
                    r->onAnimationEvent(d.name);
        markers_.dispatch(d.name);
    }
}

void TimelinePlayer::play() {
    if (!timeline_) return;
    if (!built_) build();
    if (playing_) return;
    playing_ = true;
    // After a pause or an earlier setTime() the clips are already entered, so playing again just
    // lets onUpdate() continue.
    if (!started_) {
        started_ = true;
        evaluate(beforeStart, time_);
        if (time_ == 0) fireMarkers(beforeStart, 0);
        settle();
    }
}

void TimelinePlayer::pause() { playing_ = false; }

void TimelinePlayer::stop() {
    // Ending clips now would disturb the loops in evaluate(), so settle() does it later.
    if (evaluating_ > 0) {
        stopPending_ = true;
        return;
    }
    const bool wasActive = started_ || playing_;
    // Needs the old time_ to give each clip its last local time, so the reset to 0 comes after.
    endAll();
    playing_ = false;
    started_ = false;
    time_ = 0;
    // Sent last, when the state is already reset, so a listener can call play() again. Stopping an
    // idle player sends nothing.
    if (wasActive) stopped_.dispatch("stopped");
}

void TimelinePlayer::setTime(double seconds) {
    if (!timeline_) return;
    if (!built_) build();
    seconds = std::clamp(seconds, 0.0, duration());
    if (evaluating_ > 0) {
        seekPending_ = seconds;
        return;
    }
    // On a player not yet started, the move counts from before 0: setTime(5) also runs a clip from
    // 1 to 2 in full.
    evaluate(started_ ? time_ : beforeStart, seconds);
    started_ = true;
    time_ = seconds;
    settle();
}

void TimelinePlayer::settle() {
    // What clips asked for while they ran: seeks in order (a few at most), then a stop.
    for (int i = 0; i < 8 && seekPending_; ++i) {
        const double to = *seekPending_;
        seekPending_.reset();
        evaluate(time_, to);
        time_ = to;
    }
    seekPending_.reset();
    if (stopPending_) {
        stopPending_ = false;
        stop();
    }
}

void TimelinePlayer::endTrack(TrackState& st, const Timeline::Track& track) {
    for (std::size_t c = 0; c < st.behaviours.size(); ++c) {
        if (!st.running[c]) continue;
        // Cleared before the calls, so a stop() made from inside them does not end this clip
        // twice.
        st.running[c] = false;
        const auto& clip = track.clips[c];
        st.behaviours[c]->processFrame(st.binding.get(), std::clamp(time_, clip.start, clip.end) - clip.start);
        st.behaviours[c]->onEnd(st.binding.get());
    }
}

void TimelinePlayer::endAll() {
    if (!timeline_) return;
    for (std::size_t i = 0; i < tracks_.size(); ++i) endTrack(tracks_[i], timeline_->tracks()[i]);
}

void TimelinePlayer::bind(std::string_view track, Node& n) {
    boundByName_[std::string(track)] = Handle<Node>(n);
    if (!built_ || !timeline_) return;
    // Resolves again instead of storing the node directly, because a closer binding may win:
    // binding a group leaves alone a track bound by its own name. Running clips are not restarted.
    for (std::size_t i = 0; i < tracks_.size(); ++i)
        if (matches(timeline_->tracks()[i], track)) tracks_[i].binding = resolve(timeline_->tracks()[i]);
}

void TimelinePlayer::mute(std::string_view name, bool muted) {
    mutedNames_[std::string(name)] = muted;
    if (!built_ || !timeline_) return;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        const auto& track = timeline_->tracks()[i];
        if (!matches(track, name)) continue;
        const bool now = track.muted || mutedByName(track);
        // evaluate() skips muted tracks, so a running clip has to end here. After unmuting, a clip
        // under the playhead starts at the next evaluation.
        if (now && !tracks_[i].muted) endTrack(tracks_[i], track);
        tracks_[i].muted = now;
    }
}

void TimelinePlayer::rebuild() {
    // Has to precede build(), which throws away the old behaviours. A started player then replays
    // the clips up to time_, without firing markers.
    endAll();
    build();
    if (started_) evaluate(beforeStart, time_);
    settle();
}

// Compares track names alone, not group names; the first match wins.
std::optional<std::size_t> TimelinePlayer::findTrack(std::string_view name) const {
    if (!timeline_) return std::nullopt;
    for (std::size_t i = 0; i < timeline_->tracks().size(); ++i)
        if (timeline_->tracks()[i].name == name) return i;
    return std::nullopt;
}

Node* TimelinePlayer::trackBinding(std::size_t track) const {
    return track < tracks_.size() ? tracks_[track].binding.get() : nullptr;
}

void TimelinePlayer::onEnable() {
    if (playOnEnable) {
        stop();
        play();
    }
}

void TimelinePlayer::onDisable() {
    if (started_ || playing_) stop();
}

void TimelinePlayer::onUpdate(float dt) {
    if (!playing_ || !timeline_) return;
    const double step = (unscaled ? clock().unscaledDeltaTime() : dt) * static_cast<double>(speed);
    const double end = duration();
    double next = time_ + step;
    auto advanceTo = [&](double to) {
        const double from = time_;
        evaluate(from, to);
        time_ = to;
        fireMarkers(from, to);
    };
    if (next < end) {
        // Clips run before time_ changes and markers fire after, so a marker listener reads the
        // new time.
        advanceTo(next);
    } else if (wrap == Wrap::Loop && end > 0) {
        // With an end of 4, a step from 3.5 to 4.5 plays up to 4, ends the clips, then plays from
        // before 0 to 0.5, so markers at 0 fire in each round. If the step spans several rounds,
        // fmod drops the whole ones between. The check for end > 0 avoids dividing by zero.
        advanceTo(end);
        endAll();
        time_ = 0;
        next = std::fmod(next - end, end);
        evaluate(beforeStart, next);
        fireMarkers(beforeStart, next);
        time_ = next;
    } else {
        // With Hold, later updates come here again with both times at the end, so no marker
        // repeats.
        advanceTo(end);
        // A seek asked for by a clip in this last step beats the automatic stop, so a clip can
        // jump back and keep playing.
        if (wrap == Wrap::None && !seekPending_) stopPending_ = true;
    }
    settle();
}

}  // namespace eng
