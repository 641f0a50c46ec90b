// The tutorial in the real game on its own content: steps started by the game's signals, their
// rows in the save, what a running step allows, the switch-off and a restart.

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "board/rules/board_tutorial_signals.hpp"
#include "core/game_fixture.hpp"
#include "core/signals/app_signals.hpp"
#include "core/tutorial_step_config.hpp"
#include "meta/meta_signals.hpp"
#include "state/db_manager.hpp"
#include "tutorial/tutorial_signals.hpp"
#include "tutorial/tutorial_step.hpp"
#include "tutorial/tutorial_system.hpp"

namespace {

using namespace quorbel::qarn;
using tutorial::TutorialSignalParseHelper;

TEST(ConditionTextTest, KeysAndArgumentsAsTheStepsWriteThem) {
    struct Case {
        std::string text, key, argument;
        bool known;
    };
    // An argument needs at least one character: "tapChip:" gives no key at all, though tapChip is
    // a known one. A well-formed text with an unknown key is still split into key and argument,
    // but has no signal. A line break ends the argument.
    const std::vector<Case> cases = {
        {"tapAny:merge", "tapAny", "merge", true},
        {"metType:ropes_02", "metType", "ropes_02", true},
        // The key runs to the last colon, so a second colon makes an unknown key.
        {"interactUI:idol:x", "interactUI:idol", "x", false},
        // A '-' ends a key: the match starts after it.
        {"x-tapChip:mirror_01", "tapChip", "mirror_01", true},
        {"putInInventory:any\nsecond line", "putInInventory", "any", true},
        {"", "", "", false},
        {"tapChip:", "", "", false},
        {"noSuchKey:1", "noSuchKey", "1", false},
    };
    for (const auto& c : cases) {
        const auto parsed = TutorialSignalParseHelper::GetCompleteSignalByString(c.text);
        EXPECT_EQ(parsed.signal.has_value(), c.known) << c.text;
        EXPECT_EQ(parsed.key, c.key) << c.text;
        // An absent argument is compared as an empty text, so the table does not tell the two
        // apart.
        EXPECT_EQ(parsed.argument.value_or(""), c.argument) << c.text;
    }
}

class TutorialTest : public test::GameTest {
protected:
    // Usable only after boot(), as both pointers on the way are followed unchecked.
    tutorial::TutorialSystem& system() { return *AppInfo::conf()->tutorialSystem; }
    // Gives the stored flags as available, then completed: (true, false) is a step under way and
    // (false, true) one that is done. A step with no row also reads as (false, false), so that
    // pair would not prove that a row exists.
    std::pair<bool, bool> row(const std::string& id) {
        const auto r = gs().getTutorialStep(id);
        return r ? std::pair{r->isAvailable, r->isCompleted} : std::pair{false, false};
    }
    // The IDs of the steps active now, in the system's own order, which matters when a test
    // compares the whole list.
    std::vector<std::string> running() {
        std::vector<std::string> out;
        for (const auto& s : system().activeTutorialSteps()) out.push_back(s->config().textID);
        return out;
    }
    /// The way a new player reaches the first board step: the story, the first task, the board.
    void playToTheFirstMerge() {
        signals::DialogStartedTutorialSignal::dispatch("dialog_0");
        signals::DialogFinishedSignal::dispatch("dialog_0");
        signals::TaskCompleteTutorialSignal::dispatch("task_1_001");
        signals::SwitchToTutorialSignal::dispatch("merge");
        run(1);
    }
    // Builds a board cell by hand, without touching the save. The propID is 1 for all of them, so
    // only type, column and row tell two chips apart in the checks.
    db::orm::FieldCellView chip(const std::string& type, int col, int row) {
        db::orm::FieldCellView c;
        c.colNumber = col;
        c.rowNumber = row;
        c.propID = 1;
        c.propTypeTextID = type;
        return c;
    }
};

TEST_F(TutorialTest, TheFirstDialogueStartsTheTutorialOnceAndItsFollowerRunsAtOnce) {
    boot();
    ASSERT_FALSE(AppInfo::TutorialIsDisabled());
    signals::DialogStartedTutorialSignal::dispatch("dialog_0");
    // No time is run after the dispatch, so the first step is written done and its follower
    // started within the signal itself.
    EXPECT_EQ(row("step_00_startTutorial"), std::pair(false, true));
    EXPECT_EQ(row("step_01_meta_readStory"), std::pair(true, false));
    EXPECT_EQ(running(), std::vector<std::string>{"step_01_meta_readStory"});

    signals::DialogStartedTutorialSignal::dispatch("dialog_0");
    // The starting signal comes a second time and must neither start step_00 again nor add a
    // second copy of step_01.
    EXPECT_EQ(running(), std::vector<std::string>{"step_01_meta_readStory"});
    signals::DialogFinishedSignal::dispatch("dialog_other");
    // The signal is the right one but its argument is not, so the step stays open until dialog_0
    // itself is finished.
    EXPECT_EQ(row("step_01_meta_readStory"), std::pair(true, false));
    signals::DialogFinishedSignal::dispatch("dialog_0");
    EXPECT_EQ(row("step_01_meta_readStory"), std::pair(false, true));
    EXPECT_EQ(running(), std::vector<std::string>{"step_02_meta_buyFirstTask"});
}

TEST_F(TutorialTest, ABoardStepAllowsOnlyItsChipsAndTheWayToTheBoard) {
    boot();
    // Both buttons are made known to the system before the step starts. The checks below then show
    // that the step blocks one and leaves the other usable and highlighted.
    system().AddMarkedElementToList("CartButton");
    system().AddMarkedElementToList("ToMergeButton");
    playToTheFirstMerge();
    ASSERT_EQ(running(), std::vector<std::string>{"step_04_merge_mergeHammers"});

    EXPECT_FALSE(system().GetIsInteractionBlockedByTutorial(nullptr, false));
    // Asks whether the chip is blocked, so false means the player may use it. The step lets
    // workplace_01 at column 1, row 2 through and holds back workplace_04 at column 3, row 1.
    EXPECT_FALSE(AppInfo::getChipInteractionBlockedByTutorial(chip("workplace_01", 1, 2), false));
    EXPECT_TRUE(AppInfo::getChipInteractionBlockedByTutorial(chip("workplace_04", 3, 1), false));
    // Tapping (a generator kick) waits for the next step.
    EXPECT_TRUE(AppInfo::getChipInteractionBlockedByTutorial(chip("workplace_01", 1, 2), true));
    EXPECT_TRUE(AppInfo::getIsMergeHintBlockedByTutorial());
    EXPECT_TRUE(AppInfo::getIsMarkedElementInteractionBlocked("CartButton"));
    EXPECT_FALSE(AppInfo::getIsMarkedElementInteractionBlocked("ToMergeButton"));
    EXPECT_TRUE(AppInfo::getIsMarkedElementHighlightEnabled("ToMergeButton"));
    // Being free to move is not leave to tap: the same chip that passes the first check above gets
    // no tap permission from this step.
    EXPECT_FALSE(AppInfo::getChipTapAllowedByTutorial(chip("workplace_01", 1, 2)));

    signals::MergeChipResultTutorialSignal::dispatch("workplace_03");
    // The result of the merge has to match. A workplace_03 leaves the step running, and the
    // workplace_02 that follows ends it.
    EXPECT_EQ(running(), std::vector<std::string>{"step_04_merge_mergeHammers"});
    signals::MergeChipResultTutorialSignal::dispatch("workplace_02");
    EXPECT_EQ(running(), std::vector<std::string>{"step_05_merge_tapGenerator"});
    // The chip that was blocked during the merge step is free in the next one, even for a tap.
    EXPECT_FALSE(AppInfo::getChipInteractionBlockedByTutorial(chip("workplace_04", 3, 1), true));
}

TEST_F(TutorialTest, AChipMetForTheFirstTimeStartsItsStepWithAFingerOnIt) {
    boot();
    signals::MeetUnlockedChipToPlayerTutorialSignal::dispatch("mirror_01");
    ASSERT_EQ(running(), std::vector<std::string>{"step_35_merge_meetMirror"});
    // Kept as a reference so that the later check sees the running step's own config and not an
    // earlier copy. It is last used before the tap that ends the step.
    const auto& config = system().activeTutorialSteps().front()->config();
    EXPECT_EQ(config.accentElementStringIDs, std::vector<std::string>{"tapFinger:mirror_01"});
    EXPECT_EQ(config.selectedChipInInfoBlockTextID, "mirror_01");
    EXPECT_TRUE(AppInfo::getChipTapAllowedByTutorial(chip("mirror_01", 0, 0)));

    // Met again while its step runs: the step keeps what it shows.
    signals::MeetUnlockedChipToPlayerTutorialSignal::dispatch("mirror_01");
    // A second entry in this list would mean that meeting the chip again had added its finger once
    // more.
    EXPECT_EQ(config.accentElementStringIDs, std::vector<std::string>{"tapFinger:mirror_01"});
    signals::TapChipTutorialSignal::dispatch("Mirror_01");
    // IDs are compared with their case, so Mirror_01 does not end the step and mirror_01 does.
    EXPECT_EQ(row("step_35_merge_meetMirror"), std::pair(true, false));
    signals::TapChipTutorialSignal::dispatch("mirror_01");
    EXPECT_EQ(row("step_35_merge_meetMirror"), std::pair(false, true));
    EXPECT_TRUE(running().empty());
}

TEST_F(TutorialTest, TheSwitchOffEndsEveryStepAndLeavesNothingRestricted) {
    boot();
    playToTheFirstMerge();
    signals::KickGeneratorNoEnergy::dispatch();
    // Two steps run side by side here, the merge step and the one started by the lack of energy,
    // so the switch-off has more than one to end.
    ASSERT_EQ(running().size(), 2u);
    // Not completed before the switch-off. The same question gives true below without the step
    // having been played.
    EXPECT_FALSE(AppInfo::GetIsSpeedUpChestTutorialStepCompleted());

    signals::DeactivateTutorialSignal::dispatch();
    EXPECT_TRUE(running().empty());
    EXPECT_TRUE(AppInfo::TutorialIsDisabled());
    EXPECT_TRUE(gs().getTutorialIsDisabled());
    EXPECT_TRUE(gs().getAdsIsUnlocked());
    // Every stored row must end as completed and no longer available. The condition is true, and
    // the check fails, if either flag is wrong.
    for (const auto& r : gs().getAllTutorialSteps()) EXPECT_FALSE(r.isAvailable || !r.isCompleted) << r.textID;
    // This chip is one the merge step holds back, so false shows that the restriction went away
    // with the step.
    EXPECT_FALSE(AppInfo::getChipInteractionBlockedByTutorial(chip("workplace_04", 3, 1), false));
    EXPECT_TRUE(AppInfo::GetIsSpeedUpChestTutorialStepCompleted());
    EXPECT_TRUE(AppInfo::GetNoEnergyTutorialStepIsCompleted());

    // Nothing starts any more.
    signals::MeetUnlockedChipToPlayerTutorialSignal::dispatch("mirror_01");
    EXPECT_TRUE(running().empty());
    signals::DeactivateTutorialSignal::dispatch();
}

TEST_F(TutorialTest, AStoredStepThatCannotBeShownAgainEndsAtStartUpAndItsFollowerEndsByItself) {
    boot();
    // A bubble step that was on screen when the game closed comes back as the start-up does.
    gs().updateTutorialStepAvailability("step_23_merge_meetBubble", true);
    // The line above changed only the stored row. This call reads such rows and acts on them, and
    // the step ends here without being shown, which starts its follower.
    system().ActivateAvailableSteps();
    EXPECT_EQ(row("step_23_merge_meetBubble"), std::pair(false, true));
    ASSERT_EQ(running(), std::vector<std::string>{"step_24_merge_unlockBubble"});
    // With no bubble left to unlock, the follower does not hold the player.
    run(21);
    EXPECT_EQ(row("step_24_merge_unlockBubble"), std::pair(false, true));
    EXPECT_TRUE(running().empty());
}

TEST_F(TutorialTest, ASaveWhoseTutorialEndedWithoutTheAdvertUnlockGetsItAtStartUp) {
    using Var = db::GameState::DBVar;
    boot();
    // Sets the flag straight in the state without sending the switch-off signal, which would have
    // granted the unlock too. That leaves a tutorial that is over and no unlock stored.
    gs().setTutorialIsDisabled(true);
    ASSERT_FALSE(gs().getVariableStr(Var::IsAdsUnlocked)) << "a fresh save has no unlock yet";
    // Called by hand to repeat the start-up work on the state just prepared.
    system().configure();
    EXPECT_TRUE(gs().getAdsIsUnlocked()) << "an old save brought forward with its tutorial over";
    // An unlock the save holds, even a refusal, is its own and stays.
    gs().setVariableStr(Var::IsAdsUnlocked, "False");
    // What counts is whether a value is stored, not what it says: an absent one is filled in,
    // while a stored "False" is left alone.
    system().configure();
    EXPECT_EQ(gs().getVariableStr(Var::IsAdsUnlocked).value_or(""), "False");
}

TEST_F(TutorialTest, OfflineTheShopGiftStepIsNeverShownAndItsFollowerIsDoneToo) {
    boot();
    // With the device unreachable, the step asked for below must be passed over.
    switches(
        {{"notificationPermission", {{"answer", "accept"}, {"delaySeconds", 0}}}, {"device", {{"reachable", false}}}});
    run(0.1);
    signals::TriggerTutorialStepActivation::dispatch("step_19_meta_freeGiftShop");
    EXPECT_TRUE(running().empty());
    EXPECT_EQ(row("step_19_meta_freeGiftShop"), std::pair(false, true));
    // The follower has to be written done along with the step. If only the first were, the second
    // would remain open although what leads up to it was never shown.
    EXPECT_EQ(row("step_20_meta_closeShop"), std::pair(false, true));
    EXPECT_FALSE(AppInfo::GetIsShopScrollBockedByTutorial());
}

// A player who took the free refill from the counter before tapping a generator on an empty bar
// never sees the out-of-energy step: the next such tap writes it done. When it was the last step
// left, the tutorial ends there.
TEST_F(TutorialTest, TheOutOfEnergyStepWrittenDoneAsTheLastOneEndsTheTutorial) {
    boot();
    std::ifstream file(std::string(QARN_SOURCE_ROOT) + "/content/config/tutorialSteps.json");
    // Goes through the step list of the real content, so a step added there is covered here
    // without a change to the test.
    for (const auto& step : nlohmann::json::parse(file)) {
        const auto id = step.value("textID", "");
        // The energy step is the one to be finished by the signal below, and the finish step is
        // left for the tutorial to deal with.
        if (id == "step_32_merge_needEnergy" || id == "step_00_finishTutorial") continue;
        // Only some steps have a row at this point: an existing one is updated and an absent one
        // inserted. Both calls store not available and completed.
        if (gs().getTutorialStep(id))
            gs().updateTutorialStepAvailabilityAndCompletion(id, false, true);
        else
            gs().insertTutorialStep(id, false, true);
    }
    // The count is kept as text. One refill already taken is what lets the step be written done
    // without being shown.
    gs().setFreeEnergyPurchaseAmount("1");
    ASSERT_FALSE(gs().getTutorialIsDisabled());
    signals::KickGeneratorNoEnergy::dispatch();
    run(1);
    // Looks at the completed flag alone, since second is the completed half of the pair.
    EXPECT_EQ(row("step_32_merge_needEnergy").second, true);
    EXPECT_TRUE(gs().getTutorialIsDisabled()) << "every step is done, yet the tutorial goes on";
}

TEST_F(TutorialTest, TheLastGuidedStepEndsByItselfAndStartsTheFinishStep) {
    boot();
    signals::TriggerTutorialStepActivation::dispatch("step_16_merge_onYourOwn");
    ASSERT_EQ(running(), std::vector<std::string>{"step_16_merge_onYourOwn"});
    // No signal is sent in between, so only the passing of time can end the step.
    run(6);
    EXPECT_EQ(row("step_16_merge_onYourOwn"), std::pair(false, true));
    // The finish step being done does not by itself switch the tutorial off. Another step starts
    // right after it, whereas in the test before this one nothing was left and the tutorial ended.
    EXPECT_EQ(row("step_00_finishTutorial"), std::pair(false, true));
    EXPECT_EQ(running(), std::vector<std::string>{"step_18_0_meta_blockShop"});
    // Steps still to come keep the tutorial on.
    EXPECT_FALSE(AppInfo::TutorialIsDisabled());
}

}  // namespace
