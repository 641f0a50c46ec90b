// The looks a chip wears and the effects it plays, on the real presenter template.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/rules/merge_signals.hpp"
#include "board/view/chip_on_field_presenter.hpp"
#include "board/view/chip_timer_overlay.hpp"
#include "board/view/lock_on_field_presenter.hpp"
#include "board_view_fixture.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/app/app_signals.hpp"
#include "engine/render/radial_fill.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"

namespace test {
namespace {

using quorbel::qarn::ChipOnFieldPresenter;

bool shown(const ChipOnFieldPresenter& p, const char* path) {
    const auto* n = p.node().find(path);
    return n && n->activeInHierarchy();
}

TEST_F(BoardViewTest, ALastLevelChipGlowsAndAnyOtherDoesNot) {
    put("ropes_03", 0, 0);
    put("ropes_01", 1, 0);
    rerender();
    auto* top = presenterAt(0, 0);
    auto* low = presenterAt(1, 0);
    ASSERT_TRUE(top && low);
    ASSERT_TRUE(shown(*top, "Visual/MaxGlow"));
    EXPECT_FALSE(shown(*low, "Visual/MaxGlow"));
    auto* glow = top->node().find("Visual/MaxGlow/Glow")->component<eng::SpriteRenderer>();
    const float first = glow->color.a;
    steps(20);
    // It fades in from nothing, with its swirl of sparks.
    EXPECT_TRUE(glow->enabled());
    EXPECT_GT(glow->color.a, first);
    EXPECT_TRUE(top->node().find("Visual/MaxGlow/Vortex")->component<eng::ParticleSystem>()->alive());
    // Merged away (the cell now shows a lower chip), the glow goes with it.
    put("ropes_01", 0, 0);
    rerender();
    EXPECT_FALSE(shown(*presenterAt(0, 0), "Visual/MaxGlow"));
    // Under an open lock the last level still shows its mark, greyed, without the glow; under a
    // lock that hides it, neither.
    chipUnderLock("ropes_03", "sand_03", 2, 0);
    chipUnderLock("ropes_03", "sand_01", 3, 0);
    EXPECT_TRUE(shown(*presenterAt(2, 0), "Visual/MaxMark"));
    EXPECT_FALSE(shown(*presenterAt(2, 0), "Visual/MaxGlow"));
    EXPECT_FALSE(shown(*presenterAt(3, 0), "Visual/MaxMark"));
}

TEST_F(BoardViewTest, ABubbleWobblesAroundItsChipUntilItBursts) {
    auto* p = chipUnderLock("ropes_01", "bubble_01", 2, 2);
    ASSERT_TRUE(p && p->isBubble);
    ASSERT_TRUE(shown(*p, "Visual/BubbleShell"));
    auto& shell = *p->node().find("Visual/BubbleShell");
    std::vector<float> sizes;
    for (int i = 0; i < 30; ++i) {
        steps(1);
        sizes.push_back(shell.scale().x);
    }
    EXPECT_NE(*std::min_element(sizes.begin(), sizes.end()), *std::max_element(sizes.begin(), sizes.end()));
    p->Unblock();
    EXPECT_FALSE(shell.activeSelf());
    EXPECT_FLOAT_EQ(shell.scale().x, 1.0f);
    EXPECT_TRUE(p->node().find("BubblePop")->component<eng::ParticleSystem>()->alive());
}

TEST_F(BoardViewTest, EffectsEndByThemselvesAfterTheirTime) {
    put("ropes_01", 3, 3);
    auto* star = chipUnderLock("ropes_02", "fallenstar_01", 4, 3);
    auto* chip = presenterAt(3, 3);
    ASSERT_TRUE(chip && star);
    // The glitter of a chip back from the storehouse lasts four seconds.
    chip->ActivateAfterStorehouseDropEffect();
    steps(60 * 3);
    EXPECT_TRUE(shown(*chip, "AfterDrop"));
    steps(60 * 2);
    EXPECT_FALSE(shown(*chip, "AfterDrop"));
    // A fallen star hides its chip for a moment under its trail, then shows it in its shell.
    star->ActivateFallenStarStartEffect();
    EXPECT_TRUE(shown(*star, "StarStart"));
    EXPECT_FALSE(shown(*star, "Visual/Sprite"));
    steps(30);
    EXPECT_TRUE(shown(*star, "Visual/Sprite"));
    EXPECT_TRUE(shown(*star, "Visual/StarShell"));
    steps(120);
    EXPECT_FALSE(shown(*star, "StarStart"));
    // Pooled in mid-trail, nothing of it is left on the reused presenter.
    star->ActivateFallenStarStartEffect();
    star->restoreObject();
    EXPECT_TRUE(shown(*star, "Visual/Sprite"));
    EXPECT_FALSE(shown(*star, "StarStart"));
}

// A merge beside a star that has just fallen draws the star's cell again while its trail still
// runs: the chip stays hidden under the trail until the trail's moment is over.
TEST_F(BoardViewTest, AFallenStarDrawnAgainInItsTrailStaysHiddenUntilTheTrailsMoment) {
    chipUnderLock("ropes_02", "fallenstar_01", 4, 3);
    auto* star = presenterAt(4, 3);
    ASSERT_TRUE(star);
    star->ActivateFallenStarStartEffect();
    rules->renderAllChips();
    steps(2);
    star = presenterAt(4, 3);
    ASSERT_TRUE(star);
    EXPECT_FALSE(shown(*star, "Visual/Sprite"));
    EXPECT_FALSE(shown(*star, "Visual/StarShell"));
    steps(30);
    EXPECT_TRUE(shown(*star, "Visual/Sprite"));
    EXPECT_TRUE(shown(*star, "Visual/StarShell"));
}

// The rules play their effects on the board that shows the cell: the last sand lock kicked off a
// chip puffs on it.
TEST_F(BoardViewTest, ASandLockTheRulesBreakPuffsOnItsChip) {
    auto* chip = chipUnderLock("ropes_01", "sand_03", 2, 2);
    ASSERT_TRUE(chip);
    auto* puff = chip->node().find("Puff")->component<eng::ParticleSystem>();
    ASSERT_FALSE(puff->alive());
    rules->kickLockAt({2, 2, 0}, true);
    EXPECT_TRUE(puff->alive());
    const auto left = gs->getFieldCellView("locks", 2, 2);
    EXPECT_TRUE(!left || left->isEmpty()) << "the lock is gone";
}

// What the merge hint picks, from what lies on the board (no orders open).
TEST_F(BoardViewTest, TheMergeHintPrefersOrdinaryChipsAndAFreeChipBesideAHalfLockedOne) {
    struct Chip {
        const char* type;
        int col, row;
        const char* lock;
    };
    struct Case {
        const char* what;
        std::vector<Chip> chips;
        const char* hinted;  // nullptr: no hint
        bool halfLocked;
    };
    const std::vector<Case> cases = {
        {"an ordinary pair before a pair of generators",
         {{"toolbox_01", 0, 0, nullptr},
          {"toolbox_01", 1, 0, nullptr},
          {"wood_01", 3, 3, nullptr},
          {"wood_01", 4, 4, nullptr}},
         "wood_01",
         false},
        {"a free chip beside a half-locked one before two free ones",
         {{"wood_01", 0, 0, nullptr},
          {"wood_01", 1, 0, nullptr},
          {"ropes_01", 2, 2, nullptr},
          {"ropes_01", 3, 3, "sand_03"}},
         "ropes_01",
         true},
        {"last-level chips are never hinted",
         {{"ropes_03", 0, 0, nullptr}, {"ropes_03", 2, 2, nullptr}},
         nullptr,
         false},
        {"nor a chip in a bubble", {{"ropes_01", 0, 0, nullptr}, {"ropes_01", 2, 2, "bubble_01"}}, nullptr, false},
        {"nor a chip hidden under sand", {{"ropes_01", 0, 0, nullptr}, {"ropes_01", 2, 2, "sand_01"}}, nullptr, false},
    };
    for (const auto& c : cases) {
        gs->clearProps();
        rules->renderAllLocks();
        rerender();
        for (const auto& chip : c.chips) {
            put(chip.type, chip.col, chip.row);
            if (chip.lock) lock(chip.lock, chip.col, chip.row);
        }
        rules->renderAllLocks();
        rerender();
        const auto hint = board->findDuplicates();
        if (!c.hinted) {
            EXPECT_FALSE(hint) << c.what;
            continue;
        }
        ASSERT_TRUE(hint) << c.what;
        EXPECT_EQ(hint->first.propTypeTextID, c.hinted) << c.what;
        EXPECT_EQ(hint->second.propTypeTextID, c.hinted) << c.what;
        EXPECT_EQ(hint->isHalfLocked, c.halfLocked) << c.what;
    }
}

TEST_F(BoardViewTest, AGeneratorGlowsWhileItHasChargesAndBurnsWhenBoosted) {
    const auto lent = lendSave();
    const int box = put("toolbox_01", 2, 2);
    put("ropes_01", 3, 2);
    rerender();
    auto* p = presenterAt(2, 2);
    ASSERT_TRUE(p);
    EXPECT_TRUE(shown(*p, "Visual/GeneratorGlow"));
    EXPECT_FALSE(shown(*p, "Visual/GeneratorGlow/Boost"));
    EXPECT_FALSE(shown(*presenterAt(3, 2), "Visual/GeneratorGlow"));
    // Boosted by an advert, and then spent: the glow follows each change of the generator.
    gs->setGenBoostedAdsCount(box, "1");
    quorbel::qarn::signals::OnGeneratorUpdateSignal::dispatch(cell(2, 2));
    EXPECT_TRUE(shown(*p, "Visual/GeneratorGlow/Boost"));
    gs->setGenBoostedAdsCount(box, "0");
    gs->updadeGeneratorCapacity(gs->getGeneratorView(box)->ID, 0);
    quorbel::qarn::signals::OnGeneratorUpdateSignal::dispatch(cell(2, 2));
    EXPECT_FALSE(shown(*p, "Visual/GeneratorGlow"));
}

TEST_F(BoardViewTest, AChipDrawnAgainKeepsTheRingOfItsTimer) {
    const int chest = put("chest_01", 2, 2);
    rerender();
    // The chest starts opening and is drawn again: its ring must still hear the ticks.
    timeSystem.startTimer(chest, rules->chestTimeConsumer, 30);
    rerender();
    timeSystem.playBackgroundTicks();
    steps(90);
    auto* p = presenterAt(2, 2);
    ASSERT_TRUE(p);
    EXPECT_TRUE(shown(*p, "Timers/Chest/Fill"));
    EXPECT_FALSE(shown(*p, "Timers/Reboot/Fill"));
    timeSystem.stopBackgroundTicks();
}

// The hint comes back after every change of the board, not only after a tap: a merge ends
// the drag that cancelled it, and the next quiet spell shows the pair that is left.
TEST_F(BoardViewTest, TheMergeHintReturnsAQuietSpellAfterAMerge) {
    put("ropes_01", 1, 1);
    put("ropes_01", 3, 1);
    put("wood_01", 0, 4);
    put("wood_01", 2, 5);
    rerender();
    dragTo(at(1, 1), at(3, 1));
    EXPECT_FALSE(board->hintShown());
    release(at(3, 1));
    settle();
    steps(20);
    ASSERT_EQ(typeAt(3, 1), "ropes_02");
    steps(static_cast<int>(rules->content().duplicateHintTimer * 60) + 30);
    ASSERT_TRUE(board->hintShown());
    const auto hint = board->findDuplicates();
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->first.propTypeTextID, "wood_01");
}

// A chip in flight (back home after a refused drop, or out of the pocket) carries its timer
// ring and its generator glow above the board with it, as a dragged one does, and sets them
// down again when it lands.
TEST_F(BoardViewTest, AFlyingChipCarriesItsRingAndGlowAboveTheBoard) {
    put("toolbox_01", 2, 2);
    rerender();
    auto* p = presenterAt(2, 2);
    ASSERT_TRUE(p);
    auto order = [p](const char* path) { return p->node().find(path)->component<eng::SpriteRenderer>()->sortingOrder; };
    const int ringAtRest = order("Timers/Reboot/Ring");
    const int glowAtRest = order("Visual/GeneratorGlow/Rays");
    for (const bool kink : {false, true}) {
        SCOPED_TRACE(kink ? "kinked flight" : "straight flight");
        const glm::vec2 from = p->homeWorld() + glm::vec2{1.5f, -2.0f};
        if (kink)
            p->runKinkFlyingFrom(from, nullptr);
        else
            p->runFlyingFrom(from, nullptr);
        const int sprite = p->node().find("Visual/Sprite")->component<eng::SpriteRenderer>()->sortingOrder;
        EXPECT_GT(order("Timers/Reboot/Ring"), sprite) << "the ring is drawn over the flying chip";
        EXPECT_GE(order("Visual/GeneratorGlow/Rays"), sprite - 1) << "the glow rises with it";
        steps(90);
        EXPECT_FALSE(p->isFlying);
        EXPECT_EQ(order("Timers/Reboot/Ring"), ringAtRest);
        EXPECT_EQ(order("Visual/GeneratorGlow/Rays"), glowAtRest);
    }
}

// The star-fall night's last chip rises with its falling sparks and its glow's swirl when it is
// lifted or flies: they stay over the locks and the other chips' rings it passes, and go back
// to their places at rest.
TEST_F(BoardViewTest, ALastLevelChipCarriesItsSparksAboveTheBoard) {
    using quorbel::qarn::LockOnFieldPresenter;
    put("starshard_01", 3, 3);
    rerender();
    auto* p = presenterAt(3, 3);
    ASSERT_TRUE(p);
    ASSERT_TRUE(shown(*p, "StarMaxLevel")) << "the event's last level keeps its falling sparks";
    put("ropes_03", 4, 3);
    rerender();
    EXPECT_TRUE(shown(*presenterAt(4, 3), "Visual/MaxMark"));
    EXPECT_FALSE(shown(*presenterAt(4, 3), "StarMaxLevel")) << "a last level of no event has none";
    auto order = [p](const char* path) { return p->node().find(path)->component<eng::ParticleSystem>()->sortingOrder; };
    const int sparksAtRest = order("StarMaxLevel"), swirlAtRest = order("Visual/MaxGlow/Vortex");
    const auto raised = [&](const char* how) {
        const int sprite = p->node().find("Visual/Sprite")->component<eng::SpriteRenderer>()->sortingOrder;
        for (const char* path : {"StarMaxLevel", "Visual/MaxGlow/Vortex"}) {
            EXPECT_GT(order(path), sprite) << how << ": " << path;
            EXPECT_GT(order(path), LockOnFieldPresenter::SORT_ORDER) << how << ": " << path;
        }
    };
    const auto atRest = [&](const char* how) {
        EXPECT_EQ(order("StarMaxLevel"), sparksAtRest) << how;
        EXPECT_EQ(order("Visual/MaxGlow/Vortex"), swirlAtRest) << how;
    };
    p->setDragged(true);
    raised("held");
    p->setDragged(false);
    atRest("let go");
    p->runFlyingFrom(p->homeWorld() + glm::vec2{1.5f, -2.0f}, nullptr);
    raised("flying");
    steps(30);
    atRest("landed");
}

// The ring tells the info panel the time left once a tick, not once a frame: on a full board
// every frame's report would price and redraw the panel again and again.
TEST_F(BoardViewTest, ARunningRingReportsItsTimeLeftOncePerTick) {
    const int chest = put("chest_01", 2, 2);
    rerender();
    timeSystem.startTimer(chest, rules->chestTimeConsumer, 30);
    int reports = 0;
    auto counting = quorbel::qarn::signals::OnActiveTimerConsumeSignal::connect(
        [&](const quorbel::qarn::signals::QarnTimer&, float, std::int32_t) { ++reports; });
    timeSystem.playBackgroundTicks();
    steps(180);
    timeSystem.stopBackgroundTicks();
    ASSERT_TRUE(shown(*presenterAt(2, 2), "Timers/Chest/Fill"));
    // Three seconds are three ticks (one more when the first lands at the start).
    EXPECT_GE(reports, 2);
    EXPECT_LE(reports, 4);
}

// The used sundial leaves the board at once, but its sparkle outlives it: the presenter going
// back to the pool (as the cleared cell sends it) does not cut the particles short.
TEST_F(BoardViewTest, AUsedSundialsSparkleOutlivesTheChip) {
    put("ropes_01", 3, 3);
    rerender();
    auto* p = presenterAt(3, 3);
    ASSERT_TRUE(p);
    const auto before = liveParticleSystems();
    p->activateSundialSelfEffect();
    EXPECT_FALSE(shown(*p, "Visual"));
    p->restoreObject();
    p->node().setActive(false);
    steps(10);
    EXPECT_GT(liveParticleSystems(), before) << "the sparkle plays on where the sundial stood";
    steps(60 * 4);
    EXPECT_EQ(liveParticleSystems(), before) << "and ends by itself";
}

// A chip picked up just after it landed from a merge leaves its puff of the merge behind: the
// particles stop, so they do not trail under the finger.
TEST_F(BoardViewTest, PickingUpAJustMergedChipStopsItsPlop) {
    put("ropes_02", 1, 1);
    rerender();
    auto* p = presenterAt(1, 1);
    ASSERT_TRUE(p);
    auto* plop = p->node().find("Plop")->component<eng::ParticleSystem>();
    p->activatePlopEffect();
    steps(2);
    ASSERT_TRUE(plop->alive());
    p->setDragged(true);
    EXPECT_FALSE(plop->alive());
    p->setDragged(false);
}

// A chip that turns into its follower shows its empty ring as soon as it is drawn, before the
// timer's first tick fills it.
TEST_F(BoardViewTest, AFollowerChipShowsItsEmptyRingAtOnce) {
    put("bread_02", 3, 1);
    rerender();
    auto* p = presenterAt(3, 1);
    ASSERT_TRUE(p);
    auto* fill = p->node().find("Timers/Follower/Fill");
    ASSERT_TRUE(fill);
    EXPECT_TRUE(fill->activeInHierarchy());
    EXPECT_FLOAT_EQ(fill->component<eng::RadialFill>()->fill, 0.0f);
    EXPECT_FALSE(shown(*p, "Timers/Reboot/Fill")) << "only the follower's own ring";
}

// Lifted with its chip, each ring rises to its own order: the reboot family's (and the fallen
// star's) over the lifetime ring, each icon one below its ring, and all back down on landing.
TEST_F(BoardViewTest, LiftedRingsRiseToTheirOwnOrders) {
    put("toolbox_01", 2, 2);
    rerender();
    auto* p = presenterAt(2, 2);
    ASSERT_TRUE(p);
    auto order = [p](const std::string& path) {
        const auto* n = p->node().find(path);
        if (const auto* fill = n->component<eng::RadialFill>()) return fill->sortingOrder;
        return n->component<eng::SpriteRenderer>()->sortingOrder;
    };
    struct Expected {
        const char* ring;
        int lifted;
    };
    const Expected rings[] = {{"Reboot", 22}, {"Chest", 22}, {"Follower", 22}, {"FallenStar", 22}, {"Life", 21}};
    p->setDragged(true);
    for (const auto& r : rings) {
        SCOPED_TRACE(r.ring);
        EXPECT_EQ(order(std::string("Timers/") + r.ring + "/Fill"), r.lifted);
        EXPECT_EQ(order(std::string("Timers/") + r.ring + "/Ring"), r.lifted - 1);
    }
    p->setDragged(false);
    for (const auto& r : rings) {
        SCOPED_TRACE(r.ring);
        EXPECT_EQ(order(std::string("Timers/") + r.ring + "/Fill"), 15);
        EXPECT_EQ(order(std::string("Timers/") + r.ring + "/Ring"), 14);
    }
}

// A sold chip shrinks to nothing first; only then does its puff show where it stood, and the
// puff plays out after the presenter has switched itself off.
TEST_F(BoardViewTest, ASoldChipsPuffComesAfterItHasShrunk) {
    put("ropes_01", 3, 3);
    rerender();
    auto* p = presenterAt(3, 3);
    ASSERT_TRUE(p);
    const auto before = liveParticleSystems();
    eng::Handle<ChipOnFieldPresenter> sold(p);
    p->activateSoldEffect();
    steps(30);
    EXPECT_EQ(liveParticleSystems(), before) << "no puff while the chip still shrinks";
    steps(30);
    ASSERT_TRUE(sold);
    EXPECT_FALSE(sold->node().activeSelf()) << "gone after 0.8 s";
    EXPECT_GT(liveParticleSystems(), before) << "the puff plays where it stood";
    steps(60 * 4);
    EXPECT_EQ(liveParticleSystems(), before) << "and ends by itself";
}

// A chip sold off the board shrinks away under its old type: an order for that type coming in
// meanwhile marks the chips still there, never the one on its way out.
TEST_F(BoardViewTest, AChipShrinkingAwayTakesNoTaskMark) {
    using quorbel::qarn::ChipStateMark;
    using quorbel::qarn::OnCheckTaskSignal;
    put("ropes_01", 3, 3);
    put("ropes_01", 0, 0);
    rerender();
    eng::Handle<ChipOnFieldPresenter> sold(presenterAt(3, 3));
    ASSERT_TRUE(sold);
    ASSERT_TRUE(run(rules->sellChipOnField(cell(3, 3))));
    steps(10);
    ASSERT_TRUE(sold);
    ASSERT_TRUE(sold->node().activeSelf()) << "still shrinking";
    ASSERT_NE(presenterAt(3, 3), sold.get()) << "back in the pool";
    OnCheckTaskSignal::dispatch("ropes_01", ChipStateMark::NeededForTask);
    EXPECT_EQ(presenterAt(0, 0)->mark(), ChipStateMark::NeededForTask);
    EXPECT_EQ(sold->mark(), ChipStateMark::Empty);
    EXPECT_FALSE(shown(*sold, "Visual/TaskMark"));
}

// A generator's glow lies under the chip at rest and rises above the board with it, its lights a
// step above its glows; a glow that comes on while its chip is held (charges back mid-drag) comes
// on raised, not at rest under the board's other chips.
TEST_F(BoardViewTest, AGeneratorsGlowComesOnRaisedWhileItsChipIsHeld) {
    const auto lent = lendSave();
    const int box = put("toolbox_01", 2, 2);
    rerender();
    auto* p = presenterAt(2, 2);
    ASSERT_TRUE(p);
    auto order = [p](const char* path) {
        auto* n = p->node().find(path);
        if (auto* r = n->component<eng::SpriteRenderer>()) return r->sortingOrder;
        return n->component<eng::ParticleSystem>()->sortingOrder;
    };
    auto orders = [&] {
        return std::vector<int>{order("Visual/GeneratorGlow/Rays"), order("Visual/GeneratorGlow/Circle"),
                                order("Visual/GeneratorGlow/Boost/Glow"), order("Visual/GeneratorGlow/Boost/Sparks")};
    };
    const std::vector<int> atRest{12, 11, 11, 12}, raised{22, 21, 21, 22};
    EXPECT_EQ(orders(), atRest);
    p->setDragged(true);
    EXPECT_EQ(orders(), raised);
    const int generator = gs->getGeneratorView(box)->ID;
    const int charges = gs->getGeneratorView(box)->capacity;
    gs->updadeGeneratorCapacity(generator, 0);
    quorbel::qarn::signals::OnGeneratorUpdateSignal::dispatch(cell(2, 2));
    ASSERT_FALSE(shown(*p, "Visual/GeneratorGlow"));
    gs->updadeGeneratorCapacity(generator, charges);
    quorbel::qarn::signals::OnGeneratorUpdateSignal::dispatch(cell(2, 2));
    ASSERT_TRUE(shown(*p, "Visual/GeneratorGlow"));
    EXPECT_EQ(orders(), raised) << "switched on while held";
    p->setDragged(false);
    EXPECT_EQ(orders(), atRest);
}

// A used-up chip only shrinks away, with no puff (that is a sale's); a chip that appears grows a
// little past its size and takes the last quarter second to settle back to it.
TEST_F(BoardViewTest, AUsedUpChipShrinksAwayQuietlyAndANewOneOvershootsBeforeItSettles) {
    put("ropes_01", 3, 3);
    put("wood_01", 1, 1);
    rerender();
    auto* gone = presenterAt(3, 3);
    ASSERT_TRUE(gone);
    const auto before = liveParticleSystems();
    eng::Handle<ChipOnFieldPresenter> shrinking(gone);
    board->PlayDisappearEffect(cell(3, 3));
    long most = before;
    for (int frame = 0; frame < 60; ++frame) {
        steps(1);
        most = std::max(most, liveParticleSystems());
    }
    EXPECT_EQ(most, before) << "no puff while it shrinks";
    ASSERT_TRUE(shrinking);
    EXPECT_FALSE(shrinking->node().activeSelf()) << "gone after 0.8 s";

    auto* p = presenterAt(1, 1);
    ASSERT_TRUE(p);
    p->activateAppearance();
    steps(15);  // the growth ends a quarter second before the appearance does
    EXPECT_NEAR(p->visual().scale().x, ChipOnFieldPresenter::APPEARANCE_OVERSHOOT, 0.02f);
    steps(9);
    EXPECT_GT(p->visual().scale().x, 1.005f) << "still settling back";
    steps(30);
    EXPECT_FLOAT_EQ(p->visual().scale().x, 1.0f);
}

// A chip jumps onto its cell in the configured time (0.9 s as the game ships), and the caller's
// landing runs as it reaches full size, 0.3 s in.
TEST_F(BoardViewTest, AJumpLandsTheCallerAtFullSizeAndEndsOnTime) {
    put("ropes_01", 2, 2);
    rerender();
    auto* p = presenterAt(2, 2);
    ASSERT_TRUE(p);
    const auto& conf = rules->content().chipJumpingConf;
    int frame = 0, calledAt = -1, landedAt = -1;
    float sizeWhenCalled = 0;
    p->runKinkFlyingFrom(p->homeWorld() + glm::vec2{2.0f, -3.0f}, [&] {
        calledAt = frame;
        sizeWhenCalled = p->visual().scale().x;
    });
    EXPECT_FLOAT_EQ(p->visual().scale().x, 0.0f) << "it starts from nothing";
    // The landing tilts the picture about its flat axes: seen face on, its height and width swing
    // and settle, and it never turns in its own plane.
    auto& picture = p->node().find("Visual/Sprite")->component<eng::SpriteRenderer>()->node();
    float shortest = 1.0f, turnedMost = 0.0f;
    for (frame = 1; frame <= 120; ++frame) {
        steps(1);
        if (landedAt < 0 && !p->isFlying) landedAt = frame;
        shortest = std::min({shortest, picture.scale().x, picture.scale().y});
        turnedMost = std::max(turnedMost, std::abs(p->visual().rotation()));
    }
    EXPECT_NEAR(calledAt, conf.firstScaleDuration * 60, 2);
    EXPECT_NEAR(sizeWhenCalled, conf.firstScaleDiff, 0.05f);
    EXPECT_NEAR(landedAt, conf.jumpDuration * 60, 2);
    expectAtRest(2, 2);
    EXPECT_FLOAT_EQ(p->visual().scale().x, 1.0f);
    EXPECT_FLOAT_EQ(p->visual().rotation(), 0.0f);
    EXPECT_FLOAT_EQ(turnedMost, 0.0f);
    EXPECT_LT(shortest, 0.99f) << "the tilt shows";
    EXPECT_FLOAT_EQ(picture.scale().x, 1.0f);
    EXPECT_FLOAT_EQ(picture.scale().y, 1.0f);
}

// A chip thrown back just after it has landed from its jump flies home like any other: what is
// left of the landing's bounce must not snap it home the moment its return begins.
TEST_F(BoardViewTest, AChipThrownBackJustAfterItsJumpFliesHome) {
    put("ropes_01", 2, 2);
    rerender();
    auto* p = presenterAt(2, 2);
    ASSERT_TRUE(p);
    const auto& conf = rules->content().chipJumpingConf;
    p->runKinkFlyingFrom(p->homeWorld() + glm::vec2{2.0f, -3.0f}, nullptr);
    steps(static_cast<int>(conf.jumpDuration * 60) + 2);
    ASSERT_FALSE(p->isFlying) << "it has landed";
    // Pressed, carried off the board in a few frames and let go there: the drop is refused.
    const glm::vec2 from = at(2, 2), away{from.x, 20.0f};
    pointer(Kind::Down, from);
    steps(1);
    for (int i = 1; i <= 6; ++i) {
        pointer(Kind::Move, from + (away - from) * (float(i) / 6));
        steps(1);
    }
    release(away);
    steps(2);
    EXPECT_TRUE(p->isFlying) << "its way home takes a while";
    EXPECT_GT(glm::length(p->node().worldPosition() - p->homeWorld()), 0.05f);
    steps(30);
    expectAtRest(2, 2);
    EXPECT_FLOAT_EQ(p->visual().scale().x, 1.0f);
    EXPECT_FLOAT_EQ(p->visual().rotation(), 0.0f);
}

// A chip drawn again shows the rings of its running timers as they stand, in the same frame:
// a chest half open shows half its ring before the next tick comes.
TEST_F(BoardViewTest, AChipDrawnAgainShowsItsRunningRingAtOnce) {
    const int chest = put("chest_01", 2, 2);
    rerender();
    timeSystem.startTimer(chest, rules->chestTimeConsumer, 30);
    ctx.clock.skip(std::chrono::seconds(15));
    rules->renderAllChips();
    auto* p = presenterAt(2, 2);
    ASSERT_TRUE(p);
    EXPECT_TRUE(shown(*p, "Timers/Chest/Fill"));
    const auto* fill = p->node().find("Timers/Chest/Fill")->component<eng::RadialFill>();
    EXPECT_NEAR(fill->fill, 0.5f, 0.05f);
}

// A running ring's fill is one steady tween that the ticks leave alone; back from the
// background it is dropped, and the ring shows the share of its timer really run and fills on
// from there at the new pace.
TEST_F(BoardViewTest, ARingBackFromTheBackgroundCatchesUpWithItsTimer) {
    const int chest = put("chest_01", 2, 2);
    rerender();
    auto* ring = presenterAt(2, 2)->timerOverlay(quorbel::qarn::ChipOnFieldPresenter::CHEST_VISUALISER);
    ASSERT_TRUE(ring);
    timeSystem.startTimer(chest, rules->chestTimeConsumer, 41);
    timeSystem.playBackgroundTicks();
    steps(60);
    ASSERT_LT(ring->progress(), 0.1f);
    // Twenty seconds pass with no frame: the ticks that come after them do not move the fill.
    ctx.clock.skip(std::chrono::seconds(20));
    steps(70);
    EXPECT_LT(ring->progress(), 0.15f);
    eng::ApplicationFocusSignal::dispatch(true);
    const float back = ring->progress();
    const auto timer = rules->GetTimersByPropIDAndConsumerName(chest, rules->chestTimeConsumer.name()).front();
    const float left = static_cast<float>(timer.getRemainingSecs());
    EXPECT_NEAR(back, 1.0f - left / 41.0f, 0.01f);
    // Full a second before the end: the rest fills over the time left but one.
    steps(60);
    EXPECT_NEAR(ring->progress(), back + (1.0f - back) / (left - 1.0f), 0.01f);
    timeSystem.stopBackgroundTicks();
}

// Under an open lock a chip reads greyed, not yet yours; in a bubble or under a fallen star it
// keeps its own colours.
TEST_F(BoardViewTest, OnlyAnOpenLockGreysItsChip) {
    const struct {
        const char* lock;
        bool greyed;
    } cases[] = {{"sand_03", true}, {"bubble_01", false}, {"fallenstar_01", false}};
    int col = 0;
    for (const auto& c : cases) {
        auto* p = chipUnderLock("ropes_02", c.lock, col++, 4);
        ASSERT_TRUE(p) << c.lock;
        const auto color = p->node().find("Visual/Sprite")->component<eng::SpriteRenderer>()->color;
        const bool white = color.r == 1.0f && color.g == 1.0f && color.b == 1.0f;
        EXPECT_EQ(!white, c.greyed) << c.lock;
    }
}

}  // namespace
}  // namespace test
