/*
 * Plays a three-part dialogue timeline and checks when parts end, whether the player stops there
 * and what the dialogue's controls are told. The track parsed from JSON drives the player, its
 * signals are recorded in ends and skipShown, and ShowDialogSpeechSignal with a clip's name moves
 * playback on to that part.
 */
#include <nlohmann/json.hpp>

#include <memory>

#include "engine/anim/timeline.hpp"
#include "engine/anim/timeline_player.hpp"
#include "engine/scene/node.hpp"
#include "meta/dialogs/dialogue_behaviour.hpp"
#include "meta/meta_signals.hpp"
#include "support/engine_fixture.hpp"

namespace {

namespace mg = quorbel::qarn::mg;
namespace signals = quorbel::qarn::signals;

// A cutscene of three parts: the first waits for a tap, the second does not, the third waits.
class DialogueTrack : public test::EngineTest {
protected:
    DialogueTrack() {
        mg::DialogueBehaviour::registerTrack();
        // Parts a and c leave both flags out and so rely on their defaults: pause at the end and
        // show the skip button.
        const auto data = nlohmann::json::parse(R"({"tracks": [{"type": "dialogue", "name": "Dialogue", "clips": [
            {"start": 0, "end": 1, "name": "a"},
            {"start": 1, "end": 2, "name": "b", "hasToPause": false, "showSkipButton": false},
            {"start": 2, "end": 3, "name": "c"}]}]})");
        player = &root().createChild("Cutscene").addComponent<eng::TimelinePlayer>();
        player->setTimeline(std::make_shared<eng::Timeline>(eng::Timeline::parse(data, "test")));
        ends_ = signals::EndCutscenePartSignal::connect([this](bool pauses) { ends.push_back(pauses); });
        controls_ = signals::ControlDialogElementFromTimelineSignal::connect(
            [this](const mg::ControlsInfo& c) { skipShown.push_back(c.showSkipButton); });
    }
    eng::TimelinePlayer* player = nullptr;
    std::vector<bool> ends, skipShown;
    eng::Connection ends_, controls_;
};

TEST_F(DialogueTrack, APausingPartHoldsAtItsEndUntilTheNextPartIsAskedFor) {
    player->play();
    const auto& dict = mg::DialogueBehaviour::cutsceneControlsDict();
    ASSERT_EQ(dict.size(), 3u);
    EXPECT_FALSE(dict.at("b").hasToPause);
    frames(120);
    EXPECT_FALSE(player->playing());
    EXPECT_NEAR(player->time(), 1.0, 0.01);
    EXPECT_EQ(ends, std::vector<bool>{true});
    // The next part plays on through its end without stopping; the third holds again.
    signals::ShowDialogSpeechSignal::dispatch("b");
    // From b's start at 1 these frames bring the time to about 1.92, before c begins at 2, and b's
    // end must already be reported by then.
    frames(55);
    EXPECT_EQ(ends, (std::vector<bool>{true, false}));
    signals::ShowDialogSpeechSignal::dispatch("c");
    frames(120);
    EXPECT_NEAR(player->time(), 3.0, 0.01);
    EXPECT_EQ(ends, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(skipShown, (std::vector<bool>{true, false, true}));
}

TEST_F(DialogueTrack, AFrameLongerThanTheEndWindowStillReachesTheEnd) {
    player->play();
    // One step of 1.5 would land in the middle of b. The end of a must still be reported, once,
    // and the time must stay below 1, where b begins.
    ctx.world->frame(1.5);
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_FALSE(player->playing());
    EXPECT_LT(player->time(), 1.0);
}

}  // namespace
