/*
 * Steps an Animator through controllers and clips defined in memory, and checks the state it is
 * in, the values it writes to nodes and the events it sends. Clips are defined first, controllers
 * refer to them by name, and the animator is then given a controller. A changed parameter moves
 * the state in a following frame, while play() jumps and poses at once. A recording component
 * takes the events, tints and sprites. Errors use the file names the content would have on disk,
 * although the JSON is given in code.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/anim/animation_event_receiver.hpp"
#include "engine/anim/animation_library.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/sprite_holder.hpp"
#include "engine/anim/tintable.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "support/engine_fixture.hpp"

namespace {

using nlohmann::json;

// Records what the animator pushes into a node. Events and sprite names are kept in order of
// arrival, repeats included, so a test can tell one call per change from one call per frame; the
// tint keeps only its latest value, which is where an alpha track shows up.
struct View : eng::Component, eng::AnimationEventReceiver, eng::Tintable, eng::SpriteHolder {
    std::vector<std::string> heard, sprites;
    void setSpriteName(std::string_view name) override { sprites.emplace_back(name); }
    eng::Color c = eng::Color::white();
    void onAnimationEvent(std::string_view name) override { heard.emplace_back(name); }
    eng::Color tint() const override { return c; }
    void setTint(eng::Color v) override { c = v; }
};

class AnimatorTest : public test::EngineTest {
protected:
    AnimatorTest() {
        // The last key is at 0.25 s but the event is at 0.3 s, and the clip lasts until the event,
        // so its length is 0.3 s. The two Panel tracks reach a child by its path.
        eng::animations().defineClip("popup_show", json::parse(R"({
            "tracks": [
                {"property": "scale", "ease": "outBack", "keys": [[0, 0], [0.25, 1]]},
                {"path": "Panel", "property": "alpha", "keys": [[0, 0], [0.25, 1]]},
                {"path": "Panel", "property": "active", "keys": [[0, true]]}
            ],
            "events": [{"time": 0.3, "name": "OnShowAnimationFinished"}]
        })"));
        eng::animations().defineClip("popup_hide", json::parse(R"({
            "tracks": [{"property": "scale", "keys": [[0, 1], [0.2, 0]]}],
            "events": [{"time": 0.2, "name": "OnHideAnimationFinished"}]
        })"));
        // The event lies halfway through the stated length, so the loop passes it once every 0.5
        // s.
        eng::animations().defineClip("walk", json::parse(R"({
            "loop": true, "length": 0.5,
            "tracks": [{"property": "x", "keys": [[0, 0], [0.5, 10]]}],
            "events": [{"time": 0.25, "name": "Step"}]
        })"));
        // "any" lets hide start from whichever state is current. exitTime is counted in clip
        // lengths, so 1 leaves show after 0.3 s, and the conditions in a "when" must hold
        // together: with mood at its default of 1, walk alone is not enough.
        eng::animations().defineController("popup", json::parse(R"({
            "parameters": {"show": "trigger", "hide": "trigger", "walk": "bool", "mood": {"type": "int", "default": 1}},
            "default": "hidden",
            "states": {
                "hidden": {},
                "show": {"clip": "popup_show"},
                "shown": {},
                "hide": {"clip": "popup_hide"},
                "walk": {"clip": "walk"},
                "idle": {}
            },
            "transitions": [
                {"from": "any", "to": "hide", "trigger": "hide"},
                {"from": "hidden", "to": "show", "trigger": "show"},
                {"from": "show", "to": "shown", "exitTime": 1},
                {"from": "shown", "to": "walk", "when": {"walk": true, "mood": {"greater": 2}}},
                {"from": "walk", "to": "idle", "when": {"walk": false}}
            ]
        })"));
        panel.addComponent<View>();
        // setController() looks up the child paths of the tracks, so the tree has to be complete
        // before it.
        animator.setController(eng::animations().controller("popup"));
    }
    // Members are initialised in the order declared and before the constructor's body runs: the
    // parent before its child, and the nodes before their components.
    eng::Node& popup = root().createChild("popup");
    eng::Node& panel = popup.createChild("Panel");
    View& view = popup.addComponent<View>();
    eng::Animator& animator = popup.addComponent<eng::Animator>();
};

TEST_F(AnimatorTest, TriggersDriveStatesAndClipEventsReachTheView) {
    EXPECT_EQ(animator.currentState(), "hidden");
    std::vector<std::string> listened;
    auto c = animator.listenEvents([&](const std::string& e) { listened.push_back(e); });
    animator.setTrigger("show");
    // The frame that takes the transition poses the new state at its time 0, so the scale is the
    // first key's 0.
    frames(1);
    EXPECT_EQ(animator.currentState(), "show");
    EXPECT_FLOAT_EQ(popup.scale().x, 0);
    EXPECT_FLOAT_EQ(animator.clipLength("show"), 0.3f);
    EXPECT_FLOAT_EQ(animator.clipLength("popup_hide"), 0.2f);
    // 8 frames are 0.133 s, a little over half of the 0.25 s between the keys: the linear alpha is
    // at about 0.53 while the eased scale is already above 1.
    frames(8);
    EXPECT_GT(popup.scale().x, 1.f);  // out-back overshoots on its way
    EXPECT_GT(panel.component<View>()->c.a, 0.5f);
    // 20 frames into the clip is 0.33 s, past its 0.3 s, so the event has fired and the exit time
    // is reached.
    frames(12);
    EXPECT_FLOAT_EQ(popup.scale().x, 1);
    EXPECT_EQ(animator.currentState(), "shown");  // left by exit time once the clip was over
    EXPECT_EQ(view.heard, std::vector<std::string>{"OnShowAnimationFinished"});
    EXPECT_EQ(listened, view.heard);

    animator.setTrigger("hide");
    // The clip needs 12 frames. Nothing leads on from hide once it is over, so the state stays and
    // the scale is held at the last key.
    frames(20);
    EXPECT_EQ(animator.currentState(), "hide");
    EXPECT_FLOAT_EQ(popup.scale().x, 0);
    EXPECT_EQ(view.heard.back(), "OnHideAnimationFinished");
}

TEST_F(AnimatorTest, ParametersLoopsAndNoProgressWhileInactive) {
    // play() goes to the state directly, so no transition from hidden is needed.
    animator.play("shown");
    animator.setBool("walk", true);
    frames(2);
    EXPECT_EQ(animator.currentState(), "shown");  // mood is still 1
    animator.setInt("mood", 3);
    frames(1);
    EXPECT_EQ(animator.currentState(), "walk");
    frames(60);  // two passes of the half-second loop
    // The second has Step at 0.25 s and 0.75 s. normalizedTime() counts whole passes instead of
    // wrapping to 0: 1 s of a 0.5 s clip is about 2, and 1.9 leaves room for rounding.
    EXPECT_EQ(std::count(view.heard.begin(), view.heard.end(), "Step"), 2);
    EXPECT_GT(animator.normalizedTime(), 1.9f);

    popup.setActive(false);
    const float x = popup.position().x;
    frames(10);
    EXPECT_FLOAT_EQ(popup.position().x, x);
    // Set when the node is already inactive and still honoured, so it may come as late as this.
    // Left off, as in the layers test, reactivation goes back to the default states.
    animator.keepStateOnDisable = true;
    popup.setActive(true);
    EXPECT_EQ(animator.currentState(), "walk");
    animator.setBool("walk", false);
    frames(1);
    EXPECT_EQ(animator.currentState(), "idle");
    EXPECT_TRUE(animator.hasParameter("mood"));
    EXPECT_FALSE(animator.hasParameter("run"));
}

TEST_F(AnimatorTest, SpriteTracksSwapOncePerKey) {
    eng::animations().defineController("blink", json::parse(R"({"states": {"blink": {"clip": {"loop": true, "tracks": [
        {"property": "sprite", "keys": [[0, "sprites/eye_open"], [0.1, "sprites/eye_shut"]]}], "length": 0.2}}}})"));
    animator.setController(eng::animations().controller("blink"));
    // The keys lie at 0 and 0.1 s of a 0.2 s loop, so within 0.4 s the changes fall at 0, 0.1,
    // 0.2, 0.3 and 0.4 s, which gives the five names. A write on every frame would give about 24.
    frames(24);  // two loops of the blink
    EXPECT_EQ(view.sprites, (std::vector<std::string>{"sprites/eye_open", "sprites/eye_shut", "sprites/eye_open",
                                                      "sprites/eye_shut", "sprites/eye_open"}));
}

TEST_F(AnimatorTest, LayersOverrideInOrderAndSavedStatesPlayBack) {
    eng::animations().defineClip("bob", json::parse(R"({"loop": true, "length": 1,
        "tracks": [{"property": "y", "keys": [[0, 0], [0.5, 4], [1, 0]]}, {"property": "x", "keys": [[0, 1]]}]})"));
    eng::animations().defineClip("lean", json::parse(R"({"tracks": [{"property": "x", "keys": [[0, 7]]}]})"));
    eng::animations().defineController("walker", json::parse(R"({
        "parameters": {"hello": "trigger"},
        "layers": [
            {"name": "Body", "states": {"walk": {"clip": "bob"}}},
            {"name": "Wave", "default": "none", "states": {"none": {}, "hello": {"clip": "lean"}},
             "transitions": [{"from": "none", "to": "hello", "trigger": "hello"}]}
        ]})"));
    animator.setController(eng::animations().controller("walker"));
    ASSERT_EQ(animator.layerCount(), 2u);
    // Wave rests in a state without a clip and writes nothing, so the x of 1 from Body shows
    // through until the trigger.
    frames(15);
    EXPECT_FLOAT_EQ(popup.position().x, 1);
    animator.setTrigger("hello");
    // About 16 frames, or 0.27 s, into bob: y climbs 4 in 0.5 s, so it stands near 2.13. lean has
    // no y track and leaves that property to the layer below.
    frames(1);
    EXPECT_EQ(animator.currentState(animator.layerIndex("Wave")), "hello");
    EXPECT_FLOAT_EQ(popup.position().x, 7);   // the later layer wins
    EXPECT_NEAR(popup.position().y, 2, 0.2);  // the body goes on bobbing beneath it

    // The saved state carries the name and the normalised time, and is taken before reactivation
    // throws both away.
    const auto saved = animator.stateInfo(0);
    EXPECT_EQ(saved.state, "walk");
    popup.setActive(false);
    popup.setActive(true);  // back to the default states
    EXPECT_EQ(animator.currentState(1), "none");
    animator.play(saved, 0);
    EXPECT_NEAR(animator.normalizedTime(0), saved.normalizedTime, 1e-5);
    // The arguments are state, normalised time and layer: walk belongs to layer 0, and layer 1 has
    // no such state.
    EXPECT_THROW(animator.play("walk", 0, 1), eng::ContentError);
}

TEST_F(AnimatorTest, ResetTriggerAndPlayAtNormalisedTime) {
    // Set and withdrawn between two frames, so no transition gets to see it.
    animator.setTrigger("show");
    animator.resetTrigger("show");
    frames(2);
    EXPECT_EQ(animator.currentState(), "hidden");
    // play() applies the pose itself, with no frame in between: halfway through a scale from 1 to
    // 0 is 0.5.
    animator.play("hide", 0.5f);
    EXPECT_FLOAT_EQ(popup.scale().x, 0.5f);

    popup.setScale(3.f);
    animator.advance(0);  // applies the pose again
    EXPECT_FLOAT_EQ(popup.scale().x, 0.5f);
    animator.setInt("mood", 5);
    animator.setTrigger("show");
    // Clears the triggers alone and leaves the int at 5. rebind() below also puts the parameters
    // back to their defaults, here 1.
    animator.resetTriggers();
    EXPECT_EQ(animator.getInt("mood"), 5);
    animator.rebind();  // starts over from the entry state
    EXPECT_EQ(animator.currentState(), "hidden");
    EXPECT_EQ(animator.getInt("mood"), 1);
    // From hidden, a surviving show trigger would start show within a frame, so staying put proves
    // that none was left.
    frames(2);
    EXPECT_EQ(animator.currentState(), "hidden");
}

TEST_F(AnimatorTest, MissingStatesClipsAndChildrenNameTheFileAndKey) {
    // Turns a thrown ContentError into its text, so each check is a single comparison. When
    // nothing is thrown, it returns a text that matches none of the expected ones.
    auto message = [](auto&& f) {
        try {
            f();
        } catch (const eng::ContentError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { animator.play("gone"); }), "animations/popup.json: key 'states.gone' is missing");
    // A clip written inline in a state has no file of its own, so the error starts at the
    // controller's file and walks down the keys to the track.
    EXPECT_NE(message([&] {
                  eng::animations().defineController("bad", json::parse(R"({"states": {"a": {"clip": {"tracks": [
                      {"property": "wobble", "keys": [[0, 1]]}]}}}})"));
              }).find("animations/bad.json: states.a.clip: tracks[0]: key 'property'"),
              std::string::npos);
    EXPECT_NE(message([&] {
                  eng::animations().defineController(
                      "bad2", json::parse(R"({"states": {"a": {}}, "transitions": [{"to": "b", "trigger": "x"}]})"));
              }).find("key 'to' names a missing state 'b'"),
              std::string::npos);
    // A track's path can only be tested against an actual node, so both definitions succeed and
    // the error comes from setController(). They stand outside message(), where a throw would fail
    // the test.
    eng::animations().defineClip("lost",
                                 json::parse(R"({"tracks": [{"path": "Nope", "property": "x", "keys": [[0, 1]]}]})"));
    eng::animations().defineController("lost", json::parse(R"({"states": {"a": {"clip": "lost"}}})"));
    auto& other = root().createChild("other").addComponent<eng::Animator>();
    EXPECT_NE(message([&] {
                  other.setController(eng::animations().controller("lost"));
              }).find("animations/lost.json: key 'tracks[0].path' names no child 'Nope'"),
              std::string::npos);
}

}  // namespace
