// The board on screen under a finger: drops that merge, swap, move or return, the bad inputs
// that must bring a lifted chip home, cells that change under a drag, and the pool.

#include <chrono>
#include <functional>
#include <optional>

#include "board/rules/merge_signals.hpp"
#include "board/view/board_view_signals.hpp"
#include "board/view/chip_timer_overlay.hpp"
#include "board/view/cursor_mb.hpp"
#include "board_view_fixture.hpp"
#include "core/popups/popup_signals.hpp"
#include "core/ui/interaction.hpp"
#include "core/ui/text_hints/text_hint_message.hpp"
#include "core/ui/text_hints/text_hint_message_pool.hpp"
#include "core/util/util.hpp"
#include "engine/app/app_signals.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/sql/commit_watch.hpp"
#include "engine/ui/label.hpp"
#include "events/special_event_time_consumers.hpp"

namespace test {
namespace {

using quorbel::qarn::MergeObjectPooling;

TEST_F(BoardViewTest, DropsMergeSwapOrMove) {
    struct Case {
        const char* what;
        const char* other;  // the chip on the drop cell, or none
        const char* expectAtDrop;
        const char* expectAtStart;  // "" for empty
    } cases[] = {
        {"equal chips merge", "ropes_01", "ropes_02", ""},
        {"a different chip swaps", "wood_01", "ropes_01", "wood_01"},
        {"an empty cell takes the chip", nullptr, "ropes_01", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put("ropes_01", 1, 1);
        if (c.other) put(c.other, 3, 1);
        rerender();
        dragTo(at(1, 1), at(3, 1));
        release(at(3, 1));
        settle();
        steps(20);
        EXPECT_EQ(typeAt(3, 1), c.expectAtDrop);
        EXPECT_EQ(typeAt(1, 1), c.expectAtStart);
        expectAtRest(3, 1);
        if (*c.expectAtStart)
            expectAtRest(1, 1);
        else
            EXPECT_FALSE(presenterAt(1, 1));
        // Clear the two cells for the next case.
        for (int col : {1, 3})
            if (auto v = gs->getFieldCellView("chips", 1, col); v && !v->isEmpty()) {
                v->layerTextID = "chips";
                auto work = gs->beginAction();
                rules->DeleteChipOnFieldAndReturnToPool(*v, true);
                work.done();
            }
        settle();
        steps(2);
    }
}

TEST_F(BoardViewTest, AMergeAndAGeneratorTapEachReachTheSaveInOneCommit) {
    // Each move makes a chip the player has not met yet; the meeting is saved with the move.
    put("ropes_01", 1, 1);
    put("ropes_01", 3, 1);
    put("oneshot_01", 4, 4);
    rerender();
    settle();
    steps(2);
    int commits = 0;
    eng::Context::current().service<eng::sql::CommitWatch>().afterCommit = [&] { ++commits; };
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* met;
    } cases[] = {
        {"a merge",
         [&] {
             dragTo(at(1, 1), at(3, 1));
             release(at(3, 1));
         },
         "ropes_02"},
        {"a generator tap",
         [&] {
             tapAt(at(4, 4));
             steps(3);
             settle();
             commits = 0;  // the first tap only selects
             tapAt(at(4, 4));
         },
         "wood_01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(gs->isChipKnownToPlayer(c.met));
        commits = 0;
        c.act();
        settle();
        steps(20);
        EXPECT_EQ(commits, 1);
        EXPECT_TRUE(gs->isChipKnownToPlayer(c.met));
    }
    eng::Context::current().service<eng::sql::CommitWatch>().afterCommit = {};
}

TEST_F(BoardViewTest, ALiftedChipGoesHomeOnEveryInterruption) {
    struct Case {
        const char* what;
        std::function<void(BoardViewTest&)> interrupt;
    } cases[] = {
        {"released over its own cell", [](BoardViewTest& t) { t.release(t.at(1, 1) + glm::vec2(6, 4)); }},
        {"released off the board", [](BoardViewTest& t) { t.release({530, 120}); }},
        {"a second finger comes down",
         [](BoardViewTest& t) {
             t.pointer(Kind::Down, {400, 300}, 1);
             t.steps(1);
             t.pointer(Kind::Up, {400, 300}, 1);
             t.release(t.at(3, 1));
         }},
        {"a popup covers the board",
         [](BoardViewTest& t) {
             quorbel::qarn::InteractionShowPopupSignal::dispatch();
             t.steps(1);
         }},
        {"the game pauses",
         [](BoardViewTest& t) {
             eng::ApplicationPauseSignal::dispatch(true);
             t.steps(1);
         }},
        {"the board is hidden",
         [](BoardViewTest& t) {
             t.boardRoot->setActive(false);
             t.steps(1);
             t.boardRoot->setActive(true);
             t.steps(3);
         }},
    };
    const int id = put("ropes_02", 1, 1);
    rerender();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dragTo(at(1, 1), at(1, 1) + glm::vec2(60, 0));
        ASSERT_TRUE(board->draggedChipTilePresenter()->dragNow);
        c.interrupt(*this);
        pointer(Kind::Up, at(1, 1) + glm::vec2(60, 0));
        steps(30);
        EXPECT_FALSE(board->draggedChipTilePresenter()->dragNow);
        EXPECT_EQ(cell(1, 1).propID, id);
        expectAtRest(1, 1);
    }
}

TEST_F(BoardViewTest, AReturnedChipEndsSelected) {
    put("ropes_02", 2, 2);
    rerender();
    dragTo(at(2, 2), at(2, 2) + glm::vec2(30, 0));
    release(at(2, 2) + glm::vec2(30, 0));
    steps(30);
    EXPECT_TRUE(board->cursor()->isSelected({2, 2, 0}));
    ASSERT_TRUE(board->infoBlock()->chipDetails);
    EXPECT_EQ(board->infoBlock()->chipDetails->fcv.propTypeTextID, "ropes_02");
}

// A popup announced by the popup base deselects the board by the end of that frame, also one that
// only waits in the queue.
TEST_F(BoardViewTest, AnAnnouncedPopupDeselectsTheBoard) {
    put("ropes_02", 0, 0);
    rerender();
    tapAt(at(0, 0));
    steps(3);
    ASSERT_TRUE(board->cursor()->isSelected({0, 0, 0}));
    quorbel::qarn::signals::OnShowPopup::dispatch(nullptr);
    steps(1);
    EXPECT_FALSE(board->cursor()->isSelected({0, 0, 0}));
}

TEST_F(BoardViewTest, AnAutomaticDropLeavesTheSelectionWhereThePlayerPutIt) {
    const int hive = put("hive_01", 4, 4);
    put("ropes_02", 0, 0);
    rerender();
    tapAt(at(0, 0));
    steps(3);
    ASSERT_TRUE(board->cursor()->isSelected({0, 0, 0}));
    {
        auto work = gs->beginAction();
        gs->updadeGeneratorCapacity(gs->getGeneratorView(hive)->ID, 1);  // its reboot refilled it
        work.done();
    }
    run(rules->TryDropFromAutoGenerator(*gs->getGeneratorView(hive)));
    steps(30);
    EXPECT_EQ(chipsOnBoard(), 3);  // the hive dropped
    EXPECT_TRUE(board->cursor()->isSelected({0, 0, 0}));
    ASSERT_TRUE(board->infoBlock()->chipDetails);
    EXPECT_EQ(board->infoBlock()->chipDetails->fcv.propTypeTextID, "ropes_02");
}

TEST_F(BoardViewTest, ADropTheSaveUndidLeavesTheBoard) {
    put("ropes_02", 0, 0);
    rerender();
    {
        auto work = gs->beginAction();
        FieldCell target;
        target.colNumber = 2;
        target.rowNumber = 2;
        ASSERT_TRUE(rules->placeNewChip("ropes_01", target, false, true));
        steps(2);
        ASSERT_TRUE(presenterAt(2, 2) && presenterAt(2, 2)->node().activeInHierarchy());
    }  // ends without done(): the action fails and the save undoes it
    settle();
    steps(5);
    EXPECT_TRUE(cell(2, 2).isEmpty());
    auto* ghost = presenterAt(2, 2);
    EXPECT_FALSE(ghost && ghost->node().activeInHierarchy());
    expectAtRest(0, 0);
}

TEST_F(BoardViewTest, AChipThatVanishesMidDragIsLetGo) {
    put("ropes_01", 1, 1);
    put("ropes_01", 3, 1);
    rerender();
    dragTo(at(1, 1), at(3, 1));
    {
        auto work = gs->beginAction();
        auto v = cell(1, 1);
        rules->DeleteChipOnFieldAndReturnToPool(v, true);
        work.done();
    }
    steps(1);
    release(at(3, 1));
    settle();
    steps(20);
    EXPECT_EQ(typeAt(3, 1), "ropes_01");  // no merge with a ghost
    EXPECT_EQ(typeAt(1, 1), "");
    EXPECT_FALSE(presenterAt(1, 1));
    expectAtRest(3, 1);
}

TEST_F(BoardViewTest, AMoveWhoseTargetFillsWhileWaitingReturns) {
    const int id = put("ropes_01", 1, 1);
    rerender();
    auto held = std::make_shared<std::optional<eng::AsyncSemaphore::Permit>>();
    struct Hold {
        static eng::Task<> run(quorbel::qarn::mergeSystem::MergeSystem* r,
                               std::shared_ptr<std::optional<eng::AsyncSemaphore::Permit>> out) {
            out->emplace(co_await r->semaphore.acquire());
        }
    };
    auto hold = Hold::run(rules.get(), held);
    ASSERT_TRUE(held->has_value());
    dragTo(at(1, 1), at(3, 3));
    release(at(3, 3));
    steps(2);
    const int other = put("wood_01", 3, 3);  // an automatic drop lands on the target meanwhile
    held->reset();
    settle();
    steps(30);
    EXPECT_EQ(cell(1, 1).propID, id);
    EXPECT_EQ(cell(3, 3).propID, other);
    expectAtRest(1, 1);
}

TEST_F(BoardViewTest, TheCursorTapKicksAndSelects) {
    const int id = put("ropes_01", 0, 0);
    rerender();
    std::vector<int> kicked;
    auto c = quorbel::qarn::signals::KickChipSignal::connect([&](std::int32_t p) { kicked.push_back(p); });
    tapAt(at(0, 0));
    steps(3);
    EXPECT_TRUE(board->cursor()->isSelected({0, 0, 0}));
    EXPECT_TRUE(kicked.empty());
    tapAt(at(0, 0));
    steps(3);
    EXPECT_EQ(kicked, std::vector<int>{id});
}

TEST_F(BoardViewTest, AChipTakenOffWhileTheBoardIsHiddenGivesItsPresenterBackToThePool) {
    put("ropes_01", 0, 0);
    rerender();
    auto* pool = MergeObjectPooling::I();
    ASSERT_TRUE(pool && pool->GetReceivedObject({0, 0, 0}));
    boardRoot->setActive(false);
    steps(1);
    auto gone = cell(0, 0);
    rules->DeleteChipOnFieldAndReturnToPool(gone, true);
    EXPECT_FALSE(pool->GetReceivedObject({0, 0, 0}));
}

TEST_F(BoardViewTest, ThePoolHandsOutOnlyPresentersAtRest) {
    put("ropes_01", 0, 0);
    rerender();
    auto* pool = MergeObjectPooling::I();
    ASSERT_TRUE(pool);
    auto* shrinking = presenterAt(0, 0);
    ASSERT_TRUE(shrinking);
    board->PlayDisappearEffect(cell(0, 0));
    EXPECT_FALSE(presenterAt(0, 0));
    // Within the shrink a new chip gets another presenter, so the effect can't hide it.
    auto* next = pool->GetPooledObject({4, 4, 0});
    EXPECT_NE(next, shrinking);
    pool->ReturnToPool({4, 4, 0}, false);
    steps(60);  // the shrink lasts 0.8 s
    EXPECT_FALSE(shrinking->node().activeSelf());
    // Once it has switched itself off it is free again, and back at full size.
    std::vector<quorbel::qarn::ChipOnFieldPresenter*> handed;
    handed.reserve(30);
    for (int i = 0; i < 30; ++i) handed.push_back(pool->GetPooledObject({100 + i, 0, 0}));
    EXPECT_NE(std::find(handed.begin(), handed.end(), shrinking), handed.end());
    EXPECT_FLOAT_EQ(shrinking->visual().scale().x, 1.0f);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

TEST_F(BoardViewTest, ARebootTimerFillsItsRingSmoothlyAndTellsThePrice) {
    const int id = put("ropes_01", 2, 2);
    rerender();
    auto* p = presenterAt(2, 2);
    ASSERT_TRUE(p);
    auto* ring = p->node().find("Timers/Reboot")->component<quorbel::qarn::ChipTimerOverlay>();
    ASSERT_TRUE(ring);
    std::vector<float> told;
    auto c = quorbel::qarn::signals::OnActiveTimerConsumeSignal::connect(
        [&](const quorbel::qarn::db::orm::QarnTimer& t, float remaining, std::int32_t) {
            if (t.propID == id) told.push_back(remaining);
        });
    timeSystem.startTimer(id, rules->rebootGeneratorTimeConsumer, 11);
    timeSystem.playBackgroundTicks();
    steps(10);
    ASSERT_TRUE(ring->node().find("Fill")->activeSelf());
    const float early = ring->progress();
    steps(30);  // half a second, with no tick in between
    EXPECT_GT(ring->progress(), early);
    if (const char* shot = std::getenv("QARN_BOARD_SHOT")) eng::renderer().saveScreenshot(shot);
    ASSERT_FALSE(told.empty());
    // The panel hears the time left at each tick of the timer.
    steps(60);
    EXPECT_LT(told.back(), 11.0f);
    // Another kind's ring of the same chip stays away.
    EXPECT_FALSE(p->node().find("Timers/Chest/Fill")->activeSelf());
    timeSystem.stopBackgroundTicks();
}

// What a chip counts down by itself starts when the board shows it free: an automatic
// generator's first reboot (and it joins the automatic generators), a follower chip's change.
// A chip under a lock waits; showing a chip again starts nothing twice.
TEST_F(BoardViewTest, AShownChipStartsTheTimersItRunsByItself) {
    const int hive = put("hive_01", 2, 2);
    const int bread = put("bread_02", 4, 4);
    const int covered = put("bread_02", 5, 5);
    lock("sand_01", 5, 5);
    const int plain = put("ropes_01", 1, 1);
    auto timersOf = [&](int prop, const std::string& kind) {
        return rules->GetTimersByPropIDAndConsumerName(prop, kind);
    };
    for (int pass = 0; pass < 2; ++pass) {
        rerender();
        const auto reboot = timersOf(hive, rules->rebootGeneratorTimeConsumer.name());
        ASSERT_EQ(reboot.size(), 1u) << pass;
        EXPECT_EQ(reboot[0].durationSecs, 30);
        const auto melt = timersOf(bread, rules->chipFollowerTimeConsumer.name());
        ASSERT_EQ(melt.size(), 1u) << pass;
        EXPECT_EQ(melt[0].durationSecs, 30);
        EXPECT_TRUE(timersOf(covered, rules->chipFollowerTimeConsumer.name()).empty()) << "a locked chip waits";
        EXPECT_TRUE(gs->getTimersByPropIDAndConsumerName(plain, "%", 0).empty());
    }
    ASSERT_FALSE(rules->autoGenerators().empty());
    EXPECT_EQ(rules->autoGenerators().back().propID, hive);
}

// A generator that runs dry off the player's hands (an automatic one kicking out its last drop)
// shows its reboot ring as soon as the rules say so, not at the timer's next tick.
TEST_F(BoardViewTest, AGeneratorRunDryShowsItsRebootRingAtOnce) {
    const int id = put("toolbox_01", 2, 2);
    rerender();
    auto* ring = presenterAt(2, 2)->node().find("Timers/Reboot")->component<quorbel::qarn::ChipTimerOverlay>();
    ASSERT_TRUE(ring);
    ASSERT_FALSE(ring->node().find("Fill")->activeSelf());
    const auto generator = gs->getGeneratorView(id);
    ASSERT_TRUE(generator);
    gs->updadeGeneratorCapacity(generator->ID, 0);
    timeSystem.startTimer(id, rules->rebootGeneratorTimeConsumer, 30);
    eng::spawn(rules->OnGeneratorUpdate(id));
    steps(2);  // no tick runs: the ticks are not playing
    EXPECT_TRUE(ring->node().find("Fill")->activeSelf());
}

// A generator under a lock keeps its running reboot ring hidden when it is drawn.
TEST_F(BoardViewTest, AGeneratorUnderALockShowsNoRing) {
    ASSERT_TRUE(chipUnderLock("toolbox_01", "sand_03", 2, 2));
    const int id = cell(2, 2).propID;
    const auto generator = gs->getGeneratorView(id);
    ASSERT_TRUE(generator);
    gs->updadeGeneratorCapacity(generator->ID, 0);
    timeSystem.startTimer(id, rules->rebootGeneratorTimeConsumer, 30);
    rerender();
    steps(2);  // no tick runs: the ticks are not playing
    auto* ring = presenterAt(2, 2)->node().find("Timers/Reboot")->component<quorbel::qarn::ChipTimerOverlay>();
    ASSERT_TRUE(ring);
    EXPECT_FALSE(ring->node().find("Fill")->activeSelf());
}

// The ticks of a running reboot do not bring its ring over a chip under a lock, whatever the
// lock; once an open lock is broken the next tick shows it.
TEST_F(BoardViewTest, TheTicksShowNoRingOverALockedGenerator) {
    const struct {
        const char* lock;
        int col;
    } cases[] = {{"sand_03", 0}, {"sand_01", 2}, {"fallenstar_01", 4}};
    const auto ringAt = [&](int col) {
        return presenterAt(col, 4)->node().find("Timers/Reboot")->component<quorbel::qarn::ChipTimerOverlay>();
    };
    for (const auto& c : cases) ASSERT_TRUE(chipUnderLock("toolbox_01", c.lock, c.col, 4)) << c.lock;
    for (const auto& c : cases) {
        const int id = cell(c.col, 4).propID;
        const auto generator = gs->getGeneratorView(id);
        ASSERT_TRUE(generator) << c.lock;
        gs->updadeGeneratorCapacity(generator->ID, 0);
        timeSystem.startTimer(id, rules->rebootGeneratorTimeConsumer, 300);
    }
    rerender();
    timeSystem.playBackgroundTicks();
    steps(60 * 2 + 10);  // two ticks and more
    for (const auto& c : cases) {
        auto* ring = ringAt(c.col);
        ASSERT_TRUE(ring) << c.lock;
        EXPECT_FALSE(ring->node().find("Fill")->activeSelf()) << c.lock;
    }
    rules->kickLockAt({0, 4, 0}, true);
    steps(70);
    EXPECT_TRUE(ringAt(0)->node().find("Fill")->activeSelf()) << "free again, it shows its reboot";
    timeSystem.stopBackgroundTicks();
}

// A ring shown the moment its timer starts, in the middle of a second (a generator run dry
// between two ticks), has popped before the tick of the timer's last second: that tick finds
// the timer still running and does not bring the ring back.
TEST_F(BoardViewTest, ARingShownBetweenTicksStaysGoneAfterItsPop) {
    const int id = put("toolbox_01", 2, 2);
    rerender();
    auto* ring = presenterAt(2, 2)->node().find("Timers/Reboot")->component<quorbel::qarn::ChipTimerOverlay>();
    ASSERT_TRUE(ring);
    // The ticks fall 0.8 s into each second; the timer starts at the top of a second.
    ASSERT_NO_FATAL_FAILURE(stepToMillisecond(780));
    timeSystem.playBackgroundTicks();
    ASSERT_NO_FATAL_FAILURE(stepToMillisecond(0));
    const auto generator = gs->getGeneratorView(id);
    ASSERT_TRUE(generator);
    gs->updadeGeneratorCapacity(generator->ID, 0);
    timeSystem.startTimer(id, rules->rebootGeneratorTimeConsumer, 3);
    eng::spawn(rules->OnGeneratorUpdate(id));
    steps(2);
    ASSERT_TRUE(ring->node().find("Fill")->activeSelf());
    bool popped = false, back = false;
    for (int i = 0; i < 60 * 3 && !back; ++i) {
        steps(1);
        const bool showing = ring->node().find("Fill")->activeSelf() && ring->node().scale().x > 0;
        if (!showing)
            popped = true;
        else if (popped)
            back = true;
    }
    EXPECT_TRUE(popped);
    EXPECT_FALSE(back) << "the ring came back after its pop";
    timeSystem.stopBackgroundTicks();
}

// The presenter holds what the rules said of its chip last: at its drawing, when its generator
// changes, and nothing once it is back in the pool.
TEST_F(BoardViewTest, APresenterKeepsTheRulesLastWordOnItsChip) {
    const int id = put("toolbox_01", 1, 4);
    rerender();
    auto* p = presenterAt(1, 4);
    ASSERT_TRUE(p && p->chipDetails);
    ASSERT_TRUE(p->chipDetails->chip && p->chipDetails->generatorView);
    EXPECT_EQ(p->chipDetails->chip->name, "toolbox_01");
    EXPECT_GT(p->chipDetails->generatorView->capacity, 0);
    EXPECT_FALSE(p->chipDetails->isLocked);
    const auto generator = gs->getGeneratorView(id);
    ASSERT_TRUE(generator);
    gs->updadeGeneratorCapacity(generator->ID, 0);
    eng::spawn(rules->OnGeneratorUpdate(id));
    steps(2);
    ASSERT_TRUE(p->chipDetails && p->chipDetails->generatorView);
    EXPECT_EQ(p->chipDetails->generatorView->capacity, 0);
    lock("sand_03", 1, 4);
    rules->renderAllLocks();
    rerender();
    ASSERT_TRUE(p->chipDetails);
    EXPECT_TRUE(p->chipDetails->isLocked);
    p->restoreObject();
    EXPECT_FALSE(p->chipDetails);
}

// A straight flight: at once the chip is no longer held, rises with its rings and hides its
// mark; it flies home in 0.2 s; the caller's landing runs there while the chip still counts as
// in the air; only then does it come to rest, rings down and mark back.
TEST_F(BoardViewTest, AStraightFlightLandsTheCallerBeforeTheChipRests) {
    using quorbel::qarn::ChipOnFieldPresenter;
    using quorbel::qarn::ChipTimerOverlay;
    put("toolbox_01", 2, 3);
    rerender();
    auto* p = presenterAt(2, 3);
    ASSERT_TRUE(p);
    quorbel::qarn::OnCheckTaskSignal::dispatch("toolbox_01", quorbel::qarn::ChipStateMark::NeededForTask);
    auto& mark = *p->node().find("Visual/TaskMark");
    ASSERT_TRUE(mark.activeSelf());
    const auto* sprite = p->node().find("Visual/Sprite")->component<eng::SpriteRenderer>();
    const auto* ring = p->node().find("Timers/Reboot/Fill")->component<eng::Drawable>();
    ASSERT_TRUE(sprite && ring);
    struct Seen {
        bool flying = false, markShown = true;
        int chipOrder = 0, ringOrder = 0;
        float fromHome = 1;
    };
    std::optional<Seen> atLanding;
    const auto home = board->cellCentreWorld({2, 3, 0});
    p->setDragged(true);
    p->runFlyingFrom(home + glm::vec2(3, 2), [&] {
        atLanding = Seen{p->isFlying, mark.activeSelf(), sprite->sortingOrder, ring->sortingOrder,
                         glm::length(p->node().worldPosition() - home)};
    });
    EXPECT_TRUE(p->isFlying);
    EXPECT_FALSE(p->dragNow);
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_EQ(sprite->sortingOrder, ChipOnFieldPresenter::FLY_SORT_ORDER);
    EXPECT_EQ(ring->sortingOrder, ChipTimerOverlay::ON_DRAG_TIMER_ICON_SORT_ORDER);
    steps(6);  // 0.1 s: half way
    EXPECT_FALSE(atLanding);
    steps(8);
    ASSERT_TRUE(atLanding) << "home in 0.2 s";
    EXPECT_TRUE(atLanding->flying) << "the landing runs before the chip rests";
    EXPECT_FALSE(atLanding->markShown);
    EXPECT_EQ(atLanding->chipOrder, ChipOnFieldPresenter::FLY_SORT_ORDER);
    EXPECT_EQ(atLanding->ringOrder, ChipTimerOverlay::ON_DRAG_TIMER_ICON_SORT_ORDER);
    EXPECT_LT(atLanding->fromHome, 0.01f);
    EXPECT_FALSE(p->isFlying);
    EXPECT_TRUE(mark.activeSelf());
    EXPECT_EQ(sprite->sortingOrder, ChipOnFieldPresenter::REST_SORT_ORDER);
    EXPECT_EQ(ring->sortingOrder, ChipTimerOverlay::DEFAULT_TIMER_ICON_SORT_ORDER);
}

// The ring is full one second before its timer is due, then pops and is gone, and stays gone
// through that last second instead of popping again at every tick.
TEST_F(BoardViewTest, ARingFullASecondEarlyPopsAndStaysGone) {
    const int id = put("ropes_01", 2, 2);
    rerender();
    auto* ring = presenterAt(2, 2)->node().find("Timers/Reboot")->component<quorbel::qarn::ChipTimerOverlay>();
    ASSERT_TRUE(ring);
    timeSystem.startTimer(id, rules->rebootGeneratorTimeConsumer, 4);
    timeSystem.playBackgroundTicks();
    steps(10);
    ASSERT_TRUE(ring->node().find("Fill")->activeSelf());
    EXPECT_LT(ring->progress(), 0.2f) << "a fresh timer starts nearly empty";
    steps(60 * 3);  // three seconds: one left
    EXPECT_FLOAT_EQ(ring->progress(), 1.0f);
    steps(45);  // the pop: a little bigger, then shrunk away
    EXPECT_FALSE(ring->node().find("Fill")->activeSelf());
    steps(20);
    EXPECT_FALSE(ring->node().find("Fill")->activeSelf()) << "no second pop in the last second";
    timeSystem.stopBackgroundTicks();
}

// The save hands a freed timer ID to the next timer: a generator run dry again shows its new
// reboot ring, though the ring popped for a timer of that same ID before.
TEST_F(BoardViewTest, ARebootRingShowsForTheNextTimerThatTakesAFreedID) {
    const int id = put("toolbox_01", 2, 2);
    rerender();
    auto* ring = presenterAt(2, 2)->node().find("Timers/Reboot")->component<quorbel::qarn::ChipTimerOverlay>();
    ASSERT_TRUE(ring);
    const auto runDry = [&](int seconds) {
        const auto generator = gs->getGeneratorView(id);
        EXPECT_TRUE(generator);
        if (generator) gs->updadeGeneratorCapacity(generator->ID, 0);
        const int timer = timeSystem.startTimer(id, rules->rebootGeneratorTimeConsumer, seconds);
        eng::spawn(rules->OnGeneratorUpdate(id));
        return timer;
    };
    timeSystem.playBackgroundTicks();
    const int first = runDry(3);
    steps(60 * 3);  // it fills and pops in the reboot's last second
    ASSERT_FALSE(ring->node().find("Fill")->activeSelf());
    timeSystem.stopBackgroundTicks();
    // The reboot ends as a completion ends it: its row goes, which frees its ID.
    const auto reboot = rules->GetTimersByPropIDAndConsumerName(id, rules->rebootGeneratorTimeConsumer.name());
    ASSERT_EQ(reboot.size(), 1u);
    gs->destroyTimer(reboot.front(), true);
    steps(2);
    timeSystem.playBackgroundTicks();
    const int second = runDry(30);
    ASSERT_EQ(second, first) << "the save reuses the freed id";
    for (int seconds : {2, 12}) {
        steps(60 * (seconds == 2 ? 2 : 10));
        SCOPED_TRACE(seconds);
        EXPECT_TRUE(ring->node().find("Fill")->activeSelf());
        EXPECT_GT(ring->progress(), 0.0f);
    }
    timeSystem.stopBackgroundTicks();
}

// A generator refilled while its reboot runs (the chips an advert brings) has charges again: its
// reboot ring goes at once and the ticks of that reboot do not bring it back.
TEST_F(BoardViewTest, ARefilledGeneratorDropsItsRebootRing) {
    const int id = put("toolbox_01", 2, 2);
    rerender();
    auto* ring = presenterAt(2, 2)->node().find("Timers/Reboot")->component<quorbel::qarn::ChipTimerOverlay>();
    ASSERT_TRUE(ring);
    const auto generator = gs->getGeneratorView(id);
    ASSERT_TRUE(generator);
    gs->updadeGeneratorCapacity(generator->ID, 0);
    timeSystem.startTimer(id, rules->rebootGeneratorTimeConsumer, 30);
    eng::spawn(rules->OnGeneratorUpdate(id));
    timeSystem.playBackgroundTicks();
    steps(70);
    ASSERT_TRUE(ring->node().find("Fill")->activeSelf());
    gs->updadeGeneratorCapacity(generator->ID, 6);
    eng::spawn(rules->OnGeneratorUpdate(id));
    steps(2);
    EXPECT_FALSE(ring->node().find("Fill")->activeSelf()) << "gone with the refill";
    steps(60 * 3);
    EXPECT_FALSE(ring->node().find("Fill")->activeSelf()) << "and not back at the next ticks";
    ASSERT_FALSE(rules->GetTimersByPropIDAndConsumerName(id, rules->rebootGeneratorTimeConsumer.name()).empty());
    timeSystem.stopBackgroundTicks();
}

// A new timer arriving while the ring still pops for the last one (a generator drained again the
// moment it refilled) stops the pop and fills for the new timer.
TEST_F(BoardViewTest, ATimerStartedDuringThePopFillsTheRing) {
    const int id = put("ropes_01", 2, 2);
    rerender();
    auto* ring = presenterAt(2, 2)->node().find("Timers/Reboot")->component<quorbel::qarn::ChipTimerOverlay>();
    ASSERT_TRUE(ring);
    const auto timer = [&](int ID, int duration, int secondsAgo) {
        quorbel::qarn::db::orm::QarnTimer t;
        t.ID = ID;
        t.propID = id;
        t.durationSecs = duration;
        t.startedAt =
            std::chrono::time_point_cast<std::chrono::seconds>(eng::clock().now()) - std::chrono::seconds(secondsAgo);
        return t;
    };
    ring->UpdateTimerVisualisation(timer(9998, 10, 9));  // in its last second: full, and popping
    steps(10);
    ASSERT_FLOAT_EQ(ring->progress(), 1.0f);
    ring->UpdateTimerVisualisation(timer(9999, 30, 0));
    steps(60);  // longer than the pop would have taken
    EXPECT_TRUE(ring->node().find("Fill")->activeSelf());
    EXPECT_FLOAT_EQ(ring->node().scale().x, 1.0f);
    EXPECT_LT(ring->progress(), 0.2f);
}

// A ring handed on to another chip (a pooled presenter) shows that chip's timer, though the
// save gave it the ID of the timer the ring popped for on the chip before.
TEST_F(BoardViewTest, ARingHandedOnShowsTheNextChipsTimerOfTheSameID) {
    const int first = put("ropes_01", 2, 2);
    const int next = put("ropes_01", 4, 4);
    rerender();
    auto* ring = presenterAt(2, 2)->node().find("Timers/Reboot")->component<quorbel::qarn::ChipTimerOverlay>();
    ASSERT_TRUE(ring);
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(eng::clock().now());
    quorbel::qarn::db::orm::QarnTimer timer;
    timer.ID = 9997;
    timer.propID = first;
    timer.durationSecs = 10;
    timer.startedAt = now - std::chrono::seconds(9);
    ring->UpdateTimerVisualisation(timer);  // in its last second: it pops
    steps(60);
    ASSERT_FALSE(ring->node().find("Fill")->activeSelf());
    ring->bind(next);
    timer.propID = next;
    timer.durationSecs = 30;
    timer.startedAt = now;
    ring->UpdateTimerVisualisation(timer);
    steps(2);
    EXPECT_TRUE(ring->node().find("Fill")->activeSelf());
}

TEST_F(BoardViewTest, AnOpeningChestOffersItsSpeedUpWithTheTimeLeft) {
    const int id = put("chest_01", 2, 3);
    rerender();
    auto chest = rules->getFieldCellView(rules->chipsLayer(), {2, 3, 0});
    ASSERT_TRUE(chest);
    quorbel::qarn::signals::StartChestWithTimerSignal::dispatch(*chest);
    steps(2);
    const auto timers = rules->GetTimersByPropIDAndConsumerName(id, rules->chestTimeConsumer.name());
    ASSERT_FALSE(timers.empty());
    board->startRoutine(board->selectAndShowChipInfo(*chest, false, false));
    steps(10);
    auto* speedUp = board->infoBlock()->node().find("Buttons/SpeedUpButton");
    ASSERT_TRUE(speedUp && speedUp->activeInHierarchy());
    const auto caption = speedUp->find("Caption")->component<eng::Label>()->text();
    EXPECT_EQ(caption, quorbel::qarn::util::ConvenientTimeDisplay(timers.front().getRemainingSecs()));
    if (const char* shot = std::getenv("QARN_BOARD_SHOT")) eng::renderer().saveScreenshot(shot);
}

TEST_F(BoardViewTest, AFallenStarsLockTimeShowsAsItsOwnRing) {
    const int id = put("fallenstarshard_01", 3, 3);
    rerender();
    auto* p = presenterAt(3, 3);
    ASSERT_TRUE(p);
    quorbel::qarn::FallenStarTimeConsumer stars;
    timeSystem.addTimeConsumer(stars);
    timeSystem.startTimer(id, stars, 60);
    timeSystem.playBackgroundTicks();
    steps(20);
    auto* ring = p->node().find("Timers/FallenStar")->component<quorbel::qarn::ChipTimerOverlay>();
    ASSERT_TRUE(ring);
    EXPECT_TRUE(ring->node().find("Fill")->activeSelf());
    EXPECT_FALSE(p->node().find("Timers/Life/Fill")->activeSelf());
    steps(60);
    EXPECT_GT(ring->progress(), 0.0f);
    if (const char* shot = std::getenv("QARN_BOARD_SHOT")) eng::renderer().saveScreenshot(shot);
    timeSystem.stopBackgroundTicks();
    timeSystem.destroyTimers(id, stars);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

TEST_F(BoardViewTest, ATextHintRisesOverItsCellAndGoes) {
    using Pool = quorbel::qarn::tutorial::TextHintMessagePoolingObjects;
    auto& panel = eng::templates().instantiate("tutorial/text_hint_panel", root());
    steps(2);
    auto* pool = Pool::I(Pool::Kind::MERGE);
    ASSERT_TRUE(pool);
    auto shown = [&] {
        std::vector<const quorbel::qarn::tutorial::TextHintMessage*> on;
        for (const auto& h : pool->pooled())
            if (h && h->node().activeSelf()) on.push_back(h.get());
        return on;
    };
    board->ShowMergeMessage({2, 2, 0}, 4);
    steps(2);
    EXPECT_TRUE(shown().empty()) << "no praise below level five";

    board->ShowMergeMessage({2, 2, 0}, 5);
    steps(10);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown().front()->pictureName(), "sprites/textHints/Good");
    // It rises from the cell's place on the screen.
    const glm::vec2 cell = board->cellScreenPosition({2, 2, 0});
    EXPECT_NEAR(shown().front()->node().worldPosition().x, cell.x, 2.0f);
    EXPECT_GT(shown().front()->node().worldPosition().y, cell.y - 40);
    if (const char* shot = std::getenv("QARN_BOARD_SHOT")) eng::renderer().saveScreenshot(shot);
    steps(120);
    EXPECT_TRUE(shown().empty()) << "back in its pool";
    panel.destroy();
    steps(1);
}

// A message the rules ask for reaches the board that shows the cell: a generator whose reboot is
// over says "done" over it.
TEST_F(BoardViewTest, AGeneratorTheRulesRefillSaysDoneOverItsCell) {
    using Pool = quorbel::qarn::tutorial::TextHintMessagePoolingObjects;
    auto& panel = eng::templates().instantiate("tutorial/text_hint_panel", root());
    const int hive = put("hive_01", 2, 2);
    rerender();
    steps(2);
    auto* pool = Pool::I(Pool::Kind::MERGE);
    ASSERT_TRUE(pool);
    auto shown = [&] {
        std::vector<std::string> on;
        for (const auto& h : pool->pooled())
            if (h && h->node().activeSelf()) on.push_back(h->pictureName());
        return on;
    };
    ASSERT_TRUE(shown().empty());
    quorbel::qarn::db::orm::QarnTimer timer;
    timer.propID = hive;
    run(rules->OnChestTimerCompleteHandler(timer));
    steps(10);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown().front(), "sprites/textHints/Done");
    panel.destroy();
    steps(1);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

TEST_F(BoardViewTest, TaskMarksFollowTheLastWordPerChipType) {
    using quorbel::qarn::ChipStateMark;
    using quorbel::qarn::OnCheckTaskSignal;
    put("ropes_01", 0, 0);
    put("wood_01", 1, 0);
    chipUnderLock("ropes_01", "sand_03", 2, 0);  // an open lock: the chip shows, greyed
    OnCheckTaskSignal::dispatch("ropes_01", ChipStateMark::NeededForTask);
    OnCheckTaskSignal::dispatch("ropes_01", ChipStateMark::ReadyToComplete);
    EXPECT_EQ(presenterAt(0, 0)->mark(), ChipStateMark::ReadyToComplete);
    EXPECT_EQ(presenterAt(1, 0)->mark(), ChipStateMark::Empty);
    EXPECT_TRUE(presenterAt(0, 0)->node().find("Visual/TaskMark")->activeSelf());
    EXPECT_FALSE(presenterAt(2, 0)->node().find("Visual/TaskMark")->activeSelf()) << "a locked chip can't be handed in";
    OnCheckTaskSignal::dispatch("ropes_01", ChipStateMark::OnSale);  // no board picture: the mark stays
    EXPECT_EQ(presenterAt(0, 0)->mark(), ChipStateMark::ReadyToComplete);
    EXPECT_TRUE(presenterAt(0, 0)->node().find("Visual/TaskMark")->activeSelf());
    OnCheckTaskSignal::dispatch("", ChipStateMark::Empty);
    EXPECT_EQ(presenterAt(0, 0)->mark(), ChipStateMark::Empty);
    EXPECT_FALSE(presenterAt(0, 0)->node().find("Visual/TaskMark")->activeSelf());
}

}  // namespace
}  // namespace test

namespace test {
namespace {

TEST_F(BoardViewTest, AFlickActsAtOnceAndItsReleaseDoesNothingMore) {
    put("ropes_01", 1, 1);
    put("ropes_01", 3, 1);
    rerender();
    const auto from = at(1, 1), to = at(3, 1);
    pointer(Kind::Down, from);
    steps(1);
    for (int i = 1; i <= 10; ++i) {
        pointer(Kind::Move, from + (to - from) * (float(i) / 10));
        steps(1);
    }
    release(to);  // within the tap threshold and far: a swipe
    settle();
    steps(20);
    EXPECT_EQ(typeAt(3, 1), "ropes_02");
    EXPECT_EQ(typeAt(1, 1), "");
    // The next press starts afresh: the swipe left no state behind.
    tapAt(at(3, 1));
    steps(3);
    EXPECT_TRUE(board->cursor()->isSelected({3, 1, 0}));
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// Drawing a chip is what starts its own clock: an automatic generator's first charge and the
// turn of a chip into its follower. A chip under a lock waits until it is free.
TEST_F(BoardViewTest, DrawingAFreeChipStartsItsOwnClock) {
    struct Case {
        const char* type;
        std::string kind;
    } cases[] = {{"hive_01", std::string(rules->rebootGeneratorTimeConsumer.name())},
                 {"bread_02", std::string(rules->chipFollowerTimeConsumer.name())}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        gs->clearProps();
        rules->renderAllLocks();
        rerender();
        const int free = put(c.type, 1, 1);
        const int locked = put(c.type, 4, 4);
        lock("sand_03", 4, 4);
        rules->renderAllLocks();
        rerender();
        settle();
        EXPECT_EQ(rules->GetTimersByPropIDAndConsumerName(free, c.kind).size(), 1u);
        EXPECT_TRUE(rules->GetTimersByPropIDAndConsumerName(locked, c.kind).empty());
        rerender();  // drawn again: still the one clock
        settle();
        EXPECT_EQ(rules->GetTimersByPropIDAndConsumerName(free, c.kind).size(), 1u);
    }
}

}  // namespace
}  // namespace test
