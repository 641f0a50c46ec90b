/*
 * Plays small cutscenes and checks which clips, markers and stops the timeline player reports.
 * Track types registered here create behaviours that write each call into the fixture's log, so a
 * test compares whole sequences of calls, including their order. Time moves in three ways: frames
 * of the usual length, single frames of a chosen length, and direct seeks. Most tests share the
 * "intro" timeline built in the fixture's constructor, with the player on a scene node and the
 * bound node as its child.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/anim/animation_event_receiver.hpp"
#include "engine/anim/animation_library.hpp"
#include "engine/anim/timeline_player.hpp"
#include "engine/anim/timeline_tracks.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "support/engine_fixture.hpp"

namespace {

using nlohmann::json;

// Points at the running fixture's log, because the player creates the behaviours and a test cannot
// pass them one. It is valid only while that fixture lives.
std::vector<std::string>* probeLog = nullptr;

/// A custom track type that writes down what the player asks of it.
class Probe final : public eng::PlayableBehaviour {
public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    void onStart(eng::Node* n) override { note("start", n); }
    // The time is counted from the clip's start, not the timeline's, and is rounded to two
    // decimals so it can be compared as text.
    void processFrame(eng::Node* n, double t) override { note(fmt::format("frame {:.2f}", t), n); }
    void onEnd(eng::Node* n) override { note("end", n); }

private:
    void note(const std::string& what, eng::Node* n) {
        probeLog->push_back(fmt::format("{} {} @{}", tag_, what, n ? n->name() : "-"));
    }
    std::string tag_;
};

struct Listener : eng::Component, eng::AnimationEventReceiver {
    std::vector<std::string> heard;
    void onAnimationEvent(std::string_view name) override { heard.emplace_back(name); }
};

class TimelineTest : public test::EngineTest {
protected:
    // The members declared below are already initialised when this body runs, so the log and the
    // player can be used here.
    TimelineTest() {
        probeLog = &log;
        // Must come before defineTimeline, which refuses a track type it does not know. The second
        // argument says where the clip stands in its file, so a missing "tag" is reported with
        // that place.
        eng::TimelineTracks::add("probe", [](const json& clip, const std::string& where) {
            return std::make_unique<Probe>(eng::Props(clip, where).require<std::string>("tag"));
        });
        // Clip "a" runs from 1.2 to 1.3 and "b" from 2 to 2.5; a clip gives its length either as a
        // duration or as an end.
        eng::animations().defineTimeline("intro", json::parse(R"({
            "duration": 3,
            "tracks": [
                {"type": "activation", "name": "Hero shown", "binding": "Hero", "clips": [{"start": 0, "end": 1}]},
                {"type": "group", "name": "Effects", "tracks": [
                    {"type": "probe", "name": "flash", "binding": "Hero", "clips": [
                        {"start": 1.2, "duration": 0.1, "tag": "a"},
                        {"start": 2, "end": 2.5, "tag": "b"}]}
                ]},
                {"type": "signal", "name": "Signals", "binding": "Hero", "markers": [
                    {"time": 0.5, "name": "ShowDialogue"}, {"time": 2.9, "name": "Done"}]}
            ]
        })"));
        player.setTimeline(eng::animations().timeline("intro"));
    }
    std::vector<std::string> log;
    // The order of these members matters: each initialiser uses one declared above it.
    eng::Node& scene = root().createChild("cutscene");
    eng::Node& hero = scene.createChild("Hero");
    Listener& heroListener = hero.addComponent<Listener>();
    eng::TimelinePlayer& player = scene.addComponent<eng::TimelinePlayer>();
};

TEST_F(TimelineTest, AFrameThatJumpsAClipStillRunsItsStartAndEnd) {
    hero.setActive(false);
    player.play();
    // No frame has run yet: play() itself applies time 0, where the activation clip is already
    // running.
    EXPECT_TRUE(hero.activeSelf());
    ctx.world->frame(1.25);  // one long frame from 0 to 1.25: the hero's clip ends, "a" is entered
    EXPECT_FALSE(hero.activeSelf());
    ctx.world->frame(0.5);  // past the end of "a"
    // At 1.25 the clip is 0.05 in. The next frame lands at 1.75, past its end, so it gets a last
    // frame at its full length of 0.10 before it ends.
    EXPECT_EQ(log,
              (std::vector<std::string>{"a start @Hero", "a frame 0.05 @Hero", "a frame 0.10 @Hero", "a end @Hero"}));
    log.clear();
    player.setTime(2.7);  // jumps over the whole of "b"
    EXPECT_EQ(log, (std::vector<std::string>{"b start @Hero", "b frame 0.50 @Hero", "b end @Hero"}));
    log.clear();
    player.setTime(0.2);  // and back over both again
    // Going backwards, clips still run in track order and are shown at their end time, not in
    // reverse.
    EXPECT_EQ(log, (std::vector<std::string>{"a start @Hero", "a frame 0.10 @Hero", "a end @Hero", "b start @Hero",
                                             "b frame 0.50 @Hero", "b end @Hero"}));
    EXPECT_TRUE(hero.activeSelf());
}

TEST_F(TimelineTest, MarkersFireAsPlaybackPassesThemAndTheEndStops) {
    std::vector<std::string> markers;
    int stopped = 0;
    auto m = player.listenMarkers([&](const std::string& n) { markers.push_back(n); });
    auto s = player.listenStopped([&] { ++stopped; });
    player.play();
    frames(40);
    EXPECT_EQ(markers, std::vector<std::string>{"ShowDialogue"});
    player.pause();
    // At 60 frames a second this is over three seconds, enough to reach the end if the pause did
    // not hold.
    frames(200);
    EXPECT_EQ(stopped, 0);
    player.setTime(2.8);  // markers do not fire on a seek
    EXPECT_EQ(markers.size(), 1u);
    player.play();
    // Half a second from 2.8 passes the marker at 2.9 and the end at 3; the player then stops and
    // goes back to 0.
    frames(30);
    EXPECT_EQ(markers, (std::vector<std::string>{"ShowDialogue", "Done"}));
    EXPECT_EQ(heroListener.heard, markers);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(player.time(), 0);
}

TEST_F(TimelineTest, LoopHoldRebindAndMute) {
    auto& stand = scene.createChild("Stand");
    player.wrap = eng::TimelinePlayer::Wrap::Loop;
    player.play();
    player.bind("Effects", stand);
    // 270 frames are 4.5 seconds, which is 1.5 into the second pass. So "a" starts twice, at 1.2
    // in both passes, while "b" has ended just once.
    frames(60 * 4 + 30);  // a loop and a half
    EXPECT_EQ(std::count(log.begin(), log.end(), "a start @Stand"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b end @Stand"), 1);
    EXPECT_FALSE(hero.activeSelf());  // shown again in the second pass, and hidden again

    log.clear();
    player.setTime(2.1);
    EXPECT_EQ(log.back(), "b frame 0.10 @Stand");
    player.mute("Effects", true);  // a running clip of a muted group ends
    EXPECT_EQ(log.back(), "b end @Stand");
    log.clear();
    player.setTime(2.3);
    EXPECT_TRUE(log.empty());

    player.mute("Effects", false);
    player.wrap = eng::TimelinePlayer::Wrap::Hold;
    player.setTime(2.9);
    // Half a second from 2.9 would reach 3.4; Hold keeps the time at 3 and the player counts as
    // playing.
    frames(30);
    EXPECT_TRUE(player.playing());
    EXPECT_DOUBLE_EQ(player.time(), 3);
}

/// A part of a dialogue: near its end it asks to hold, and when it ends it holds the timeline there.
class HoldingPart final : public eng::PlayableBehaviour {
public:
    // Has to run before the other hooks, which use the clip without checking it. The clip pointer
    // is borrowed from the timeline, while the handle can be tested for a player that is gone.
    void attach(eng::TimelinePlayer& p, const eng::Timeline::Track&, const eng::Timeline::Clip& c) override {
        player_ = eng::Handle<eng::TimelinePlayer>(p);
        clip_ = &c;
    }
    void onStart(eng::Node*) override { probeLog->push_back("begin " + clip_->name); }
    void processFrame(eng::Node*, double t) override {
        // For a clip of one second this is true after 0.9, so a clip left earlier does not hold
        // the player.
        if (t > clip_->end - clip_->start - 0.1) holdScheduled_ = true;
    }
    void onEnd(eng::Node*) override {
        probeLog->push_back("end " + clip_->name);
        if (!holdScheduled_ || !player_) return;
        // Cleared before the seek, because setTime runs behaviours inside this call and an end
        // reached again must not hold a second time.
        holdScheduled_ = false;
        player_->setTime(clip_->end);
        player_->pause();
    }

private:
    eng::Handle<eng::TimelinePlayer> player_;
    const eng::Timeline::Clip* clip_ = nullptr;
    bool holdScheduled_ = false;
};

TEST_F(TimelineTest, AClipCanHoldItsPlayerAtItsEndUntilToldToGoOn) {
    eng::TimelineTracks::add("talk", [](const json&, const std::string&) { return std::make_unique<HoldingPart>(); });
    // No duration is given; the timeline ends with its last clip, at 2.
    eng::animations().defineTimeline("talk", json::parse(R"({"tracks": [{"type": "talk", "name": "Dialogue",
        "clips": [{"start": 0, "end": 1, "name": "hello"}, {"start": 1, "end": 2, "name": "bye"}]}]})"));
    player.setTimeline(eng::animations().timeline("talk"));
    player.play();
    ctx.world->frame(0.95);
    // This frame would reach 1.45; the part's onEnd seeks back to 1, which is also where "bye"
    // begins.
    ctx.world->frame(0.5);  // past the end of "hello": held there
    EXPECT_FALSE(player.playing());
    EXPECT_DOUBLE_EQ(player.time(), 1);
    frames(30);
    EXPECT_DOUBLE_EQ(player.time(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"begin hello", "end hello", "begin bye"}));
    log.clear();
    player.play();  // the tap
    // 1.5 seconds take "bye" past its end, where it holds the player at 2 in the same way instead
    // of letting it return to 0.
    frames(90);
    EXPECT_EQ(log, std::vector<std::string>{"end bye"});
    EXPECT_DOUBLE_EQ(player.time(), 2);
    EXPECT_EQ(player.findTrack("Dialogue"), 0u);
}

TEST_F(TimelineTest, BadCutscenesNameTheFileAndKey) {
    auto message = [](auto&& f) {
        try {
            f();
        } catch (const eng::ContentError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(message([] {
                  eng::animations().defineTimeline("bad", json::parse(R"({"tracks": [{"type": "dance"}]})"));
              }).find("cutscenes/bad.json: tracks[0]: key 'type' names no track type 'dance'"),
              std::string::npos);
    EXPECT_NE(message([] {
                  eng::animations().defineTimeline(
                      "bad", json::parse(R"({"tracks": [{"type": "probe", "clips": [{"start": 0, "end": 1}]}]})"));
              }).find("tracks[0].clips[0]: key 'tag' is missing"),
              std::string::npos);
    // A binding to an unknown node passes here and when the timeline is set; play() is what looks
    // for the node and reports it.
    eng::animations().defineTimeline(
        "lost", json::parse(R"({"tracks": [{"type": "activation", "binding": "Nobody", "clips": []}]})"));
    player.setTimeline(eng::animations().timeline("lost"));
    EXPECT_NE(message([&] { player.play(); }).find("cutscenes/lost.json: key 'tracks[0].binding' names no node"),
              std::string::npos);
}

}  // namespace
