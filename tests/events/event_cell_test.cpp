/*
 * Runs a live StarFallNight on the board scene and checks frame by frame what the player meets:
 * the star's flight into the event cell, the input held meanwhile, the reward screen, and the
 * cell's place in the task bar. Most tests put a star on the board, collect it through the events
 * system, step frames, then read labels, the input state and signal counts. The tests themselves
 * dispatch the signals that refresh the cell or end a queued action, so each moment can be checked
 * on its own. Others open the event screens directly, or move the clock on to reach the next event
 * or to free a locked star.
 */
#include <gtest/gtest.h>

#include "board/rules/merge_signals.hpp"
#include "board/view/chip_on_field_presenter.hpp"
#include "board/view/merge_field_mb.hpp"
#include "board_view_fixture.hpp"
#include "core/popups/popup_closing.hpp"
#include "core/signals/app_signals.hpp"
#include "core/timer_signals.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/input/fingers.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "events/constellation_widget.hpp"
#include "events/special_event_cell_view.hpp"
#include "events/special_event_popup.hpp"
#include "events/special_event_progress_widget.hpp"
#include "events/special_event_signals.hpp"
#include "events/special_events_active.hpp"
#include "events/special_events_system.hpp"
#include "meta/meta_signals.hpp"
#include "meta/task_bar/task_bar_scroll_controller.hpp"
#include "state/game_state_signals.hpp"
#include "tutorial/tutorial_system.hpp"

namespace {

using namespace quorbel::qarn;

/// The board root with its task bar, a running StarFallNight (the fixtures' first event) and
/// the cell that collected stars fly into.
class EventCellTest : public test::BoardViewTest {
protected:
    // AppReadySignal sets off the first event's start, so everything that takes part in it has to
    // be in place before the dispatch: the config, the completed task, the time consumers, the
    // enabled system and the reward counter.
    void SetUp() override {
        BoardViewTest::SetUp();
        events.configure(*store);
        // With task_1_001 as the sole completed task, a cycle that waits for another task cannot
        // be chosen, which leaves StarFallNight as the running event.
        events.isTaskCompleted = [](const std::string& task) { return task == "task_1_001"; };
        timeSystem.addTimeConsumer(events.preStartTimeConsumer());
        timeSystem.addTimeConsumer(events.eventTimeConsumer());
        timeSystem.addTimeConsumer(events.fallenStarTimeConsumer());
        conf->specialEventsSystem = &events;
        activeEvents.emplace(events);
        events.enable();
        conns.push_back(signals::ShowSERewardPopupSignal::connect(
            [this](const signals::gamestate::VisualisationInfo&) { ++rewardShows; }));
        signals::AppReadySignal::dispatch();
        // The start is spread over frames, so it is stepped until the system is idle. The cap of
        // 600 turns a start that never settles into a failed assertion below instead of a hang.
        for (int i = 0; i < 600 && !events.idle(); ++i) steps(1);
        steps(3);
        cellView = boardRoot->componentInChildren<SpecialEventCellView>(true);
        ASSERT_TRUE(cellView);
        ASSERT_TRUE(SpecialEventCellView::receiving());
    }
    // Goes back through SetUp in reverse: the system is disabled and activeEvents, which was built
    // on it, is destroyed while the board of the base fixture still stands.
    void TearDown() override {
        events.disable();
        activeEvents.reset();
        BoardViewTest::TearDown();
    }
    // Collects the star by calling the events system directly, without a touch on the board. The
    // extra frame lets the flight begin, so a caller can check the locked input straight away. The
    // result tells whether the chip was accepted as an event collectable.
    bool tapStar(int propID) {
        auto view = gs->getPropViewByID(propID);
        EXPECT_TRUE(view);
        const bool collected = run(events.IsEventCollectableChip(propID, *view));
        steps(1);
        return collected;
    }
    std::string progressLabel() {
        auto* label = cellView->node().find("Card/Widgets/StarFallNightWidget/Progress/Label");
        // A missing label gives "?", which matches no expected progress, so the comparison fails
        // with a readable value instead of a null access.
        return label ? label->component<eng::Label>()->text() : "?";
    }

    std::optional<SpecialEventsActive> activeEvents;
    SpecialEventCellView* cellView = nullptr;
    int rewardShows = 0;
};

// One star fills a whole level here. The label goes from 0/2 to 2/2 on landing and stays there
// although the saved progress has moved on; the refresh signal then lets it show the next level's
// 0/2. The last 120 frames prove that the refresh does not report the same landing again.
TEST_F(EventCellTest, ALevelUpLandsOnceHoldsTheBarFullAndGivesTheInputBack) {
    EXPECT_EQ(progressLabel(), "0/2");
    ASSERT_TRUE(tapStar(put("starbit_01", 0, 0)));
    EXPECT_FALSE(eng::fingers().enabled());  // the star is in the air
    EXPECT_EQ(rewardShows, 0);
    steps(120);
    EXPECT_TRUE(eng::fingers().enabled());
    EXPECT_EQ(rewardShows, 1);
    EXPECT_EQ(progressLabel(), "2/2");  // the level just reached, full, until its screen has gone

    signals::RefreshSECellWidgetSignal::dispatch("StarFallNight");
    EXPECT_EQ(progressLabel(), "0/2");
    steps(120);
    EXPECT_EQ(rewardShows, 1);
}

TEST_F(EventCellTest, TheRewardScreenWaitsForTheIndicatorsHitParticlesToStop) {
    // A long-lived hit burst: the reward screen must follow its last particle, however late.
    auto* hit = cellView->node().find("Card/Widgets/StarFallNightWidget/Indicator/Hit");
    ASSERT_TRUE(hit);
    auto* particles = hit->component<eng::ParticleSystem>();
    ASSERT_TRUE(particles);
    // The preset is copied, changed and set back. Equal bounds of 3 seconds give the burst a known
    // long life, so a reward screen shown after a fixed short delay would come while particles are
    // alive and be caught.
    auto preset = particles->preset();
    preset.lifetime = {3.f, 3.f};
    particles->setPreset(preset);

    ASSERT_TRUE(tapStar(put("starbit_01", 0, 0)));
    // hitSeen keeps the test from passing emptily: without it, a burst that never played would
    // also count as one that had stopped in time.
    bool hitSeen = false, shownWhileHitAlive = false;
    for (int i = 0; i < 600 && rewardShows == 0; ++i) {
        steps(1);
        hitSeen = hitSeen || particles->alive();
        // Checked in the very frame in which the reward count rises, since the loop ends there and
        // a later look could find the particles already gone.
        if (rewardShows > 0 && particles->alive()) shownWhileHitAlive = true;
    }
    EXPECT_TRUE(hitSeen) << "the landing burst never played";
    EXPECT_EQ(rewardShows, 1);
    EXPECT_FALSE(shownWhileHitAlive) << "the reward screen came before the hit particles had stopped";
    EXPECT_FALSE(particles->alive());
}

TEST_F(EventCellTest, TheInputStaysLockedUntilTheLastOfTwoStarsInTheAirHasLanded) {
    ASSERT_TRUE(tapStar(put("starbit_01", 0, 0)));
    // The gap makes the two flights overlap without landing together, so there are frames in which
    // the first star has landed and the second has not. Those are the frames a plain on/off lock
    // would get wrong.
    steps(10);
    ASSERT_TRUE(tapStar(put("starbit_01", 1, 0)));  // a second star follows it into the cell
    int unlockedFrames = 0;
    for (int i = 0; i < 240 && rewardShows < 2; ++i) {
        steps(1);
        // The count is read again after the step because the second landing rightly frees the
        // input. That last frame must not be taken for a leak.
        if (rewardShows < 2 && eng::fingers().enabled()) ++unlockedFrames;
    }
    EXPECT_EQ(rewardShows, 2) << "each star pays a level";
    EXPECT_EQ(unlockedFrames, 0) << "the first landing gave the input back with a star still in the air";
    EXPECT_TRUE(eng::fingers().enabled());
}

// Two holders lock the input at overlapping times, and each may end just its own hold. The first
// half lets the tutorial's pause run out during a flight; the second lets a star land during the
// pause.
TEST_F(EventCellTest, AStarInTheAirAndATutorialStepsPauseEachHoldTheInputForThemselves) {
    tutorial::TutorialSystem tutorial;
    const double pause = tutorial.settings().blockInputOnStepCompleteInSeconds;
    // Counts the frames in which the input is on although a hold should be in force.
    const auto leaks = [&](double seconds) {
        int frames = 0;
        // Seconds become frames at 60 a second and the fraction is cut off, so a window of 0.25
        // seconds steps 15 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            steps(1);
            if (eng::fingers().enabled()) ++frames;
        }
        return frames;
    };

    // A step ends while a star flies: the step's short pause must not give the star's lock back.
    ASSERT_TRUE(tapStar(put("starbit_01", 0, 0)));
    tutorial.BlockInput();
    EXPECT_EQ(leaks(pause + 0.1), 0) << "the end of the tutorial's pause gave the input back mid-flight";
    // Starts from the frames that leaks has already stepped and counts on to the landing, so
    // landing ends up as the flight's length in frames. The second half uses it to time its pause.
    int landing = static_cast<int>((pause + 0.1) * 60);
    for (; landing < 240 && rewardShows < 1; ++landing) steps(1);
    ASSERT_EQ(rewardShows, 1);
    steps(1);
    ASSERT_TRUE(eng::fingers().enabled());

    // A step ends just before the next star lands: the landing must not end the step's pause.
    const int pauseFrames = static_cast<int>(pause * 60);
    ASSERT_TRUE(tapStar(put("starbit_01", 1, 0)));
    // Stops half a pause short of the landing. With a pause of 30 frames the step ends 15 frames
    // before the star lands, so the landing falls in the middle of the pause.
    steps(landing - pauseFrames / 2);
    ASSERT_EQ(rewardShows, 1) << "the star is still in the air";
    tutorial.BlockInput();
    // Two frames are left off so that the window ends inside the pause. With 30 frames it covers
    // about 28, some 13 of them after the landing, where the input must still be off.
    EXPECT_EQ(leaks((pauseFrames - 2) / 60.0), 0) << "a landing star ended the tutorial's pause";
    EXPECT_EQ(rewardShows, 2);
    steps(60);
    EXPECT_TRUE(eng::fingers().enabled());
}

// A flight whose cell is switched off gets no landing, yet it holds the input and owes a reward
// screen. Both must be settled at once, which is why no frame is stepped before the checks. The
// 120 frames afterwards show that the flight does not end a second time.
TEST_F(EventCellTest, ACellGoneMidFlightStillEndsItsFlight) {
    ASSERT_TRUE(tapStar(put("starbit_01", 0, 0)));
    ASSERT_FALSE(eng::fingers().enabled());
    cellView->node().setActive(false);  // the board is left while the star flies
    EXPECT_TRUE(eng::fingers().enabled());
    EXPECT_EQ(rewardShows, 1);
    steps(120);
    EXPECT_EQ(rewardShows, 1);
}

TEST_F(EventCellTest, TheEventsCellFollowsThePocketAndGoesOnceItsFinishedScreenHasRun) {
    auto* bar = boardRoot->componentInChildren<mg::TaskBarScrollController>(true);
    ASSERT_TRUE(bar);
    const auto shown = [&] {
        std::vector<std::string> out;
        for (const auto& d : bar->data()) out.push_back(d->cellDataTextID);
        return out;
    };
    {
        // The chip reaches the pocket inside one finished action, and the signal goes out after
        // it, so the bar reads the stored pocket when it rebuilds its list.
        auto work = gs->beginAction();
        gs->putPropToPocket(rules->GetNewChip("ropes_01"), true);
        work.done();
    }
    signals::PocketWasChangedSignal::dispatch();
    steps(3);
    EXPECT_EQ(shown(), (std::vector<std::string>{"poketCellData", "StarFallNight", "noOrders"}));
    auto* pocket = bar->cellView("poketCellData");
    ASSERT_TRUE(pocket && bar->cellView("StarFallNight") == cellView);
    EXPECT_LT(pocket->node().worldPosition().x, cellView->node().worldPosition().x) << "the pocket stands first";

    // The finished screen is queued while the event still shows; the cell waits for its end.
    const auto row = events.GetCurrentSpecialEvents().front();
    signals::MetaActionToQueue::dispatch(mg::MetaActionType::SHOW_SE_FINISHED_SCREEN, std::any{row});
    // The event is marked finished after its screen was queued. That order matters: with no
    // finished screen waiting, the refresh below would send the cell away, as the next test shows.
    gs->setFinishedSpecialEventPropId(row.propID);
    signals::RefreshSECellWidgetSignal::dispatch("StarFallNight");
    steps(3);
    EXPECT_EQ(bar->cellView("StarFallNight"), cellView);
    EXPECT_TRUE(SpecialEventCellView::receiving());

    signals::MetaActionFinish::dispatch(mg::MetaActionType::SHOW_SE_FINISHED_SCREEN);
    EXPECT_TRUE(cellView->isDestroyAnimationPlaying());
    steps(3);
    // The entry leaves the bar's data within a few frames, while the view stays on to play its
    // destroy animation. Only after that is the view gone and receiving() false, hence the
    // separate checks.
    EXPECT_EQ(shown(), (std::vector<std::string>{"poketCellData", "noOrders"}));
    steps(60);
    EXPECT_EQ(bar->cellView("StarFallNight"), nullptr);
    EXPECT_FALSE(SpecialEventCellView::receiving());
}

// The counterpart of the test above: no finished screen is queued, so there is no action whose end
// the cell could wait for. The mark alone must not remove it; the refresh that follows the reward
// screen does.
TEST_F(EventCellTest, AnEventOverAtItsLastLevelLeavesTheBarOnceItsRewardScreenHasGone) {
    auto* bar = boardRoot->componentInChildren<mg::TaskBarScrollController>(true);
    ASSERT_TRUE(bar);
    gs->setFinishedSpecialEventPropId(events.GetCurrentSpecialEvents().front().propID);
    EXPECT_FALSE(cellView->isDestroyAnimationPlaying()) << "no finished screen comes, but the reward screen is up";
    signals::RefreshSECellWidgetSignal::dispatch("StarFallNight");
    EXPECT_TRUE(cellView->isDestroyAnimationPlaying());
    steps(60);
    EXPECT_EQ(bar->cellView("StarFallNight"), nullptr);
    EXPECT_FALSE(SpecialEventCellView::receiving());
}

TEST_F(EventCellTest, EveryEventScreenTakesTheTextHintsAwayWhenItShows) {
    for (const char* name : {"SpecialEventPreStartPopup", "SpecialEventStartPopup", "SpecialEventMainPopup",
                             "SpecialEventRewardPopup", "SpecialEventFinishedPopup"}) {
        SCOPED_TRACE(name);
        // Counted afresh for each screen, so one that hides the hints cannot cover for another
        // that does not. More than one hide is allowed.
        int hides = 0;
        auto heard = signals::HideTextHintMessageSignal::connect([&](bool) { ++hides; });
        auto& screen = eng::templates().instantiate(std::string("popups/") + name, *boardRoot);
        screen.setActive(true);  // as the popup framework shows it
        steps(1);
        EXPECT_GE(hides, 1) << "a text hint over the board stays on top of the screen";
        screen.destroy();
        steps(1);
    }
}

TEST_F(EventCellTest, EachKindsMainScreenAndOverviewCountItsProgressItsOwnWay) {
    const auto labelOf = [](eng::Node& root, const std::string& path) {
        // A label that exists but sits under an inactive node counts as hidden, so a view of the
        // wrong kind left switched off cannot pass with the right text.
        auto* n = root.find(path);
        return n && n->activeInHierarchy() ? n->component<eng::Label>()->text() : std::string("(hidden)");
    };
    const auto shown = [](eng::Node& root, const std::string& path) {
        auto* n = root.find(path);
        return n && n->activeInHierarchy();
    };
    struct Case {
        const char* kind;
        std::int32_t level, experience;
        const char* main;      // the main screen's bar
        const char* overview;  // the tasks overview's bar, where the kind has one to count
    };
    // StarFallNight starts again from zero at each level, BeachChillOut counts from the threshold
    // of the level it is at, and MagicLights counts the levels of its orders.
    for (const auto& c : {Case{"StarFallNight", 1, 1, "1/2", "1/2"}, Case{"BeachChillOut", 2, 40, "30/90", "30/90"},
                          Case{"MagicLights", 0, 0, "0/2", nullptr}}) {
        SCOPED_TRACE(c.kind);
        // The row is built by hand and not stored, so any level and experience can be shown
        // without playing up to them. BeachChillOut at 40 gives 30/90 because its level began at
        // 10 and the next begins at 100: 40 - 10 of 100 - 10.
        db::orm::SpecialEvent row;
        row.textID = c.kind;
        row.propID = 4242;
        row.level = c.level;
        row.experience = c.experience;
        const std::string view = std::string("Container/Views/") + c.kind + "View/";
        auto& screen = eng::templates().instantiate("popups/SpecialEventMainPopup", *boardRoot);
        screen.setActive(true);
        steps(1);
        screen.component<SpecialEventPopup>()->Init(row, std::nullopt, {});
        steps(1);
        EXPECT_EQ(labelOf(screen, view + "Progress/Label"), c.main);
        // Only MagicLights' screen shows the chips its next order asks for.
        EXPECT_EQ(shown(screen, view + "Required/Item0") && shown(screen, view + "Required/Item1"),
                  std::string(c.kind) == "MagicLights");
        screen.destroy();
        // MagicLights has no overview text to compare, so its null entry skips this part.
        if (c.overview) {
            auto& overview = eng::templates().instantiate("events/special_event_progress", *boardRoot);
            steps(1);
            overview.component<SpecialEventProgressWidget>()->Init(row);
            EXPECT_EQ(labelOf(overview, std::string("Content/Views/") + c.kind + "View/Progress/Label"), c.overview);
            overview.destroy();
        }
        steps(1);
    }
}

// Which stars animate depends on starsCountSinceLastShow, a static that outlives the screen. It is
// therefore set before each call, and the end of the test checks that a completed show has put it
// back to 0.
TEST_F(EventCellTest, AConstellationLightsOnlyTheStarsCollectedSinceItLastShowedOneByOne) {
    auto& screen = eng::templates().instantiate("popups/SpecialEventMainPopup", *boardRoot);
    screen.setActive(true);
    steps(1);
    auto* sky = screen.componentInChildren<ConstellationWidget>(true);
    ASSERT_TRUE(sky);
    // Joins the animator states of the first three stars, each followed by a space, so that one
    // comparison covers both the states and their order.
    const auto states = [&] {
        std::string out;
        auto& stars = sky->currentConstellation()->node();
        for (int i = 0; i < 3; ++i)
            out +=
                std::string(stars.find("Star" + std::to_string(i))->component<eng::Animator>()->currentState()) + " ";
        return out;
    };
    int completions = 0;

    // Nothing collected since the last show: the stars show lit at once and nothing completes.
    ConstellationView::starsCountSinceLastShow = 0;
    sky->SetCurrentConstellation(0, 2, [&] { ++completions; });
    steps(120);
    EXPECT_EQ(states(), "lit lit unlit ");
    EXPECT_EQ(completions, 0);

    // Two of three collected since: the first is lit at once, the other two light one by one
    // half a second apart after a half-second pause, then the constellation completes.
    ConstellationView::starsCountSinceLastShow = 2;
    // Three stars with two new ones leave 3 - 2 = 1 lit from the start.
    sky->SetCurrentConstellation(0, 3, [&] { ++completions; });
    steps(1);
    EXPECT_EQ(states(), "lit unlit unlit ");
    // This makes 31 frames since the call, just past the half-second pause of 30, so the second
    // star has begun. The next 35 make 66, past the 60 at which the third begins.
    steps(30);
    EXPECT_EQ(states(), "lit StarAdd unlit ");
    steps(35);
    // Only the two ends are compared: the middle star may still be playing StarAdd or may already
    // be lit. "StarAdd " with its space is 8 characters long.
    EXPECT_EQ(states().substr(0, 4), "lit ");
    EXPECT_EQ(states().substr(states().size() - 8), "StarAdd ");
    EXPECT_EQ(completions, 0);
    steps(40);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ConstellationView::starsCountSinceLastShow, 0);
    screen.destroy();
    steps(1);
}

// Closing has to disable the whole screen on the first tap, because each accepted close would tell
// the queue to start another action.
TEST_F(EventCellTest, AnEventScreenClosesOnceAsEveryPopupDoes) {
    const auto row = events.GetCurrentSpecialEvents().front();
    for (const char* name : {"SpecialEventPreStartPopup", "SpecialEventMainPopup", "SpecialEventFinishedPopup"}) {
        SCOPED_TRACE(name);
        events.ShowScreenNow(name, row);
        auto* current = eng::popups().current();
        ASSERT_TRUE(current && current->popupName() == name);
        auto* screen = current->node().component<SpecialEventPopup>();
        ASSERT_TRUE(screen && dynamic_cast<ui::PopupClosing*>(screen));
        steps(60);  // its show animation
        std::vector<eng::Button*> buttons;
        // The buttons are gathered before the click, while the screen is certainly still there,
        // and cover the whole screen, not just the close button.
        current->node().componentsInChildren(buttons, true);
        auto* close = current->node().find("Container/Close")->component<eng::Button>();
        int nexts = 0;
        auto heard = signals::StartNextAction::connect([&](bool) { ++nexts; });
        close->click();
        close->click();  // a second tap while it hides
        for (auto* b : buttons) EXPECT_FALSE(b->interactable) << b->node().name() << " still works while it hides";
        steps(60);
        EXPECT_EQ(eng::popups().current(), nullptr);
        EXPECT_EQ(nexts, 1) << "the queue must be told once that the screen has gone";
    }
}

TEST_F(EventCellTest, ABeachDrinkThatFliesOutOfAMergeLandsWithAPlop) {
    // StarFallNight's period ends, then the countdown of BeachChillOut, the next of the cycle.
    for (int i = 0; i < 40 && !events.IsSpecialEventStarted("BeachChillOut"); ++i) {
        eng::clock().skip(std::chrono::hours(2));
        signals::AskToProcessCompletedTimersSignal::dispatch(gs->getAllCompletedQarnTimers());
        for (int f = 0; f < 600 && !events.idle(); ++f) steps(1);
        steps(3);
    }
    ASSERT_TRUE(events.IsSpecialEventStarted("BeachChillOut"));
    const auto* result = rules->getChipByTextID("ropes_02");
    const auto target = cell(2, 2);
    for (int merges = 0; merges < 2; ++merges) run(events.TryToDropChipEvent(result, target));
    std::optional<FCV> drink;
    for (const auto& c : gs->getFieldCells("chips"))
        if (c.propTypeTextID.rfind("shell", 0) == 0 || c.propTypeTextID.rfind("cocktail", 0) == 0)
            drink = cell(c.colNumber, c.rowNumber);
    ASSERT_TRUE(drink) << "the second merge drops a drink";
    // The flight from the merge lands, and the drink makes its plop there.
    bool plopped = false;
    for (int i = 0; i < 120 && !plopped; ++i) {
        steps(1);
        // Looked up anew in each frame, as the chip's presenter and its Plop node may not be there
        // until the flight has landed.
        auto* presenter = board->getChipOnFieldPresenter(*drink, false);
        auto* plop = presenter ? presenter->node().find("Plop") : nullptr;
        auto* particles = plop ? plop->component<eng::ParticleSystem>() : nullptr;
        plopped = particles && plop->activeInHierarchy() && particles->emitting();
    }
    EXPECT_TRUE(plopped) << "the drink lands without its plop";
}

}  // namespace

namespace {

TEST_F(EventCellTest, AFallenStarFreedUnderADraggedStarBecomesItsMergeTargetAtOnce) {
    const auto* result = rules->getChipByTextID("ropes_02");
    for (int merges = 0; merges < 2; ++merges) run(events.TryToDropChipEvent(result, cell(2, 2)));
    std::optional<FCV> fallen;
    // The search runs before the free star is put down, so the dropped star is the one starbit_01
    // it can find. The drop may land away from the merge cell, hence the search over the whole
    // field.
    for (const auto& c : gs->getFieldCells("chips"))
        if (c.propTypeTextID == "starbit_01") fallen = cell(c.colNumber, c.rowNumber);
    ASSERT_TRUE(fallen) << "the second merge drops a fallen star";
    // getFieldCellView takes the row before the column, while cell() and at() take the column
    // first.
    ASSERT_FALSE(gs->getFieldCellView("locks", fallen->rowNumber, fallen->colNumber)->isEmpty());
    // Picks the corner, or its neighbour if the fallen star took the corner, so that the two stars
    // never share a cell.
    const glm::ivec2 free = fallen->colNumber == 0 && fallen->rowNumber == 0 ? glm::ivec2{1, 0} : glm::ivec2{0, 0};
    put("starbit_01", free.x, free.y);
    rerender();

    // A free star is held over the locked one: no merge while the lock is on.
    const auto over = at(fallen->colNumber, fallen->rowNumber);
    dragTo(at(free.x, free.y), over);
    steps(5);
    auto* dragged = board->draggedChipTilePresenter();
    ASSERT_TRUE(dragged && dragged->dragNow);
    EXPECT_FALSE(dragged->otherFCV);

    // The lock runs out while the finger rests: the freed star shows as the target without a move.
    eng::clock().skip(std::chrono::seconds(61));
    signals::AskToProcessCompletedTimersSignal::dispatch(gs->getAllCompletedQarnTimers());
    // The pointer does not move from here on, so a new merge target can come only from the change
    // on the board and not from a drag update.
    for (int i = 0; i < 600 && !events.idle(); ++i) steps(1);
    steps(3);
    ASSERT_TRUE(gs->getFieldCellView("locks", fallen->rowNumber, fallen->colNumber)->isEmpty());
    ASSERT_TRUE(dragged->dragNow) << "the finger still holds the star";
    ASSERT_TRUE(dragged->otherFCV) << "the freed star is no merge target until the finger moves";
    EXPECT_EQ(dragged->otherFCV->propID, fallen->propID);
    // Ends the drag within the test, so no held pointer is left for the teardown.
    release(over);
    steps(30);
}

}  // namespace
