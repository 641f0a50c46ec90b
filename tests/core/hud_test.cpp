// The HUD on the real game: counters show the profile minus what is still flying, flights
// release queued changes in queue order when their first particle lands, and an undone sale
// whose coins are still flying leaves the number alone.

#include "board/rules/merge_signals.hpp"
#include "core/hud/bottom_panel_mb.hpp"
#include "core/hud/flying_element.hpp"
#include "core/hud/info_message_controller.hpp"
#include "core/hud/resource_flight_animation.hpp"
#include "core/hud/top_panel_mb.hpp"
#include "core/popups/popup_signals.hpp"
#include "core/signals/app_signals.hpp"
#include "core/ui/camera_size_fitter.hpp"
#include "core/ui/localized_text.hpp"
#include "core/ui/safe_area_pinner.hpp"
#include "core/ui/toolkit.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "game_fixture.hpp"
#include "shop/shop_system.hpp"
#include "state/game_state_signals.hpp"

namespace {

using quorbel::qarn::AppInfo;
using quorbel::qarn::TopPanelMB;
namespace signals = quorbel::qarn::signals;
namespace db = quorbel::qarn::db;
using VisInfoType = signals::gamestate::VisInfoType;
using Info = signals::gamestate::VisualisationInfo;

class HudTest : public test::GameTest {
protected:
    TopPanelMB& top() { return *AppInfo::topPanelMB(); }
    /// Commits a change to the profile, as its sender does, and asks for its showing.
    void change(const db::PlayerProfileDiff& diff, VisInfoType type) {
        gs().commitChangeToPlayerProfile(diff, true, false);
        Info info;
        info.type = type;
        info.worldPos = {270, 480, 0};
        signals::RequestPlayerProfileChangeVisualisationSignal::dispatch(diff, info);
    }
    int shown(quorbel::qarn::AIndicatorWidget& w) { return w.targetValue(); }

    /// The board's bars, its band, its tray and its camera, once the board is shown.
    struct BoardParts {
        eng::Node* bar = nullptr;
        eng::Node* bottom = nullptr;
        eng::Node* band = nullptr;
        eng::Node* tray = nullptr;
        eng::Node* camera = nullptr;
        bool whole() const { return bar && bottom && band && tray && camera; }
    };
    BoardParts showBoard() {
        signals::SwitchToMergeSignal::dispatch();
        run(3);
        auto* board = eng::world().root().findTail("MergeRoot");
        if (!board || !board->activeInHierarchy()) return {};
        return {board->findTail("TaskBar"), board->findTail("BottomPanel"), board->findTail("FieldArea"),
                board->find("Field/Tray"), board->find("MergeCamera")};
    }
    /// The fitter of the shown board's camera, on the camera or above it.
    quorbel::qarn::ui::CameraSizeFitter* shownBoardsFitter() {
        auto* camera = showBoard().camera;
        if (!camera) return nullptr;
        if (auto* fitter = camera->component<quorbel::qarn::ui::CameraSizeFitter>()) return fitter;
        return camera->componentInParent<quorbel::qarn::ui::CameraSizeFitter>();
    }
};

db::PlayerProfileDiff coins(int n) {
    db::PlayerProfileDiff d;
    d.coins = n;
    return d;
}

TEST_F(HudTest, ARefreshDuringFlightsShowsTheProfileLessWhatIsStillFlying) {
    boot();
    ASSERT_NE(AppInfo::topPanelMB(), nullptr);
    const int before = gs().pp().coins;
    change(coins(10), VisInfoType::shopAnimation);
    change(coins(20), VisInfoType::shopAnimation);
    signals::RefreshGameStateSignal::dispatch(&gs());
    EXPECT_EQ(shown(top().GetCoinsWidget()), before);

    // The first arrival releases the head change only; a refresh now agrees.
    auto& reaction = top().GetCoinsWidget().indicatorAnimation();
    reaction.PlayAnimation("flight-a");
    reaction.PlayAnimation("flight-a");  // more particles of the same flight only punch
    EXPECT_EQ(shown(top().GetCoinsWidget()), before + 10);
    signals::RefreshGameStateSignal::dispatch(&gs());
    EXPECT_EQ(shown(top().GetCoinsWidget()), before + 10);
    reaction.PlayAnimation("flight-b");
    EXPECT_EQ(shown(top().GetCoinsWidget()), before + 30);
    EXPECT_TRUE(reaction.GetPPDiffQueue().empty());
}

TEST_F(HudTest, FlightsReleaseChangesInQueueOrderWhicheverLandsFirst) {
    boot();
    std::vector<int> released;
    auto c = signals::PlayerProfileChangeVisualisationFinishedSignal::connect(
        [&](const db::PlayerProfileDiff& d, const Info&) { released.push_back(d.coins); });
    change(coins(10), VisInfoType::shopAnimation);
    change(coins(20), VisInfoType::shopAnimation);
    std::vector<quorbel::qarn::Animations::ResourceFlightAnimation*> flights;
    eng::world().root().componentsInChildren(flights, true);
    ASSERT_EQ(flights.size(), 2u);
    // The later flight lands first: it still releases the head change.
    top().GetCoinsWidget().indicatorAnimation().PlayAnimation(flights[1]->flightId());
    top().GetCoinsWidget().indicatorAnimation().PlayAnimation(flights[0]->flightId());
    EXPECT_EQ(released, (std::vector<int>{10, 20}));
    EXPECT_NE(flights[0]->flightId(), flights[1]->flightId());
}

TEST_F(HudTest, RealParticlesLandAndMoveTheNumber) {
    boot();
    const int before = gs().pp().coins;
    change(coins(25), VisInfoType::shopAnimation);
    EXPECT_EQ(shown(top().GetCoinsWidget()), before);
    run(4);
    EXPECT_EQ(shown(top().GetCoinsWidget()), before + 25);
    EXPECT_TRUE(top().GetCoinsWidget().indicatorAnimation().GetPPDiffQueue().empty());
}

TEST_F(HudTest, AnUndoneSaleStillFlyingLeavesTheNumberWhereItWas) {
    boot();
    const int before = gs().pp().coins;
    change(coins(8), VisInfoType::sellChip);
    // The undo takes the price back and is shown without a flight.
    gs().commitChangeToPlayerProfile(coins(-8), true, false);
    Info undo;
    undo.type = VisInfoType::undoSellChip;
    signals::PlayerProfileChangeVisualisationFinishedSignal::dispatch(coins(-8), undo);
    EXPECT_TRUE(top().GetCoinsWidget().indicatorAnimation().GetPPDiffQueue().empty());
    EXPECT_EQ(shown(top().GetCoinsWidget()), before);
    run(4);
    EXPECT_EQ(shown(top().GetCoinsWidget()), before);
}

TEST_F(HudTest, CoinsGrantedWithoutAFlightJoinTheNextArrival) {
    boot();
    const int before = gs().pp().coins;
    auto& widget = top().GetCoinsWidget();
    gs().commitChangeToPlayerProfile(coins(7), true, false);
    widget.SetAdditionalValue(coins(7));
    signals::RefreshGameStateSignal::dispatch(&gs());
    EXPECT_EQ(shown(widget), before);
    change(coins(10), VisInfoType::shopAnimation);
    widget.indicatorAnimation().PlayAnimation("flight");
    EXPECT_EQ(shown(widget), before + 17);
    EXPECT_EQ(widget.GetAdditionalValue().coins, 0);
}

TEST_F(HudTest, ASpendWhileCoinsAreFlyingNeverShowsADebtAndTheCounterComesToRestOnTheSave) {
    boot();
    auto& widget = top().GetCoinsWidget();
    const int before = gs().pp().coins;
    // An order pays 25 from its cell; before the coins land the player spends all but 3 of them.
    change(coins(25), VisInfoType::orderCompleteCoinsAnimation);
    signals::RequestPlayerProfileChangeSignal::dispatch(coins(-(before + 22)), true);
    ASSERT_EQ(gs().pp().coins, 3);
    int lowest = before;
    ASSERT_TRUE(runUntil(
        [&] {
            lowest = std::min({lowest, shown(widget), static_cast<int>(widget.displayedValue())});
            return widget.indicatorAnimation().flightsInAir() == 0;
        },
        10));
    EXPECT_GE(lowest, 0);
    run(1);
    EXPECT_EQ(shown(widget), 3);
    EXPECT_EQ(static_cast<int>(widget.displayedValue()), 3);
    EXPECT_TRUE(widget.indicatorAnimation().GetPPDiffQueue().empty());
}

TEST_F(HudTest, AFlightThatNeverLandsOrNeverStartsStillBringsEveryCounterToTheSave) {
    boot();
    using Flight = quorbel::qarn::Animations::ResourceFlightAnimation;
    const std::vector<std::pair<const char*, std::function<void(Flight&)>>> losses{
        {"its screen removes it", [](Flight& f) { f.node().destroy(); }},
        {"its particles die on the way", [](Flight& f) { f.node().component<eng::ParticleSystem>()->clear(); }},
    };
    for (const auto& [how, lose] : losses) {
        db::PlayerProfileDiff gain;
        gain.coins = 12;
        gain.gems = 4;
        change(gain, VisInfoType::shopAnimation);
        std::vector<Flight*> flights;
        eng::world().root().componentsInChildren(flights, true);
        ASSERT_EQ(flights.size(), 2u) << how;
        for (auto* f : flights) lose(*f);
        run(0.1);
        for (auto* w :
             std::initializer_list<quorbel::qarn::AIndicatorWidget*>{&top().GetCoinsWidget(), &top().GetGemsWidget()}) {
            EXPECT_TRUE(w->indicatorAnimation().GetPPDiffQueue().empty()) << how;
            EXPECT_EQ(w->indicatorAnimation().flightsInAir(), 0) << how;
        }
        EXPECT_EQ(shown(top().GetCoinsWidget()), gs().pp().coins) << how;
        EXPECT_EQ(shown(top().GetGemsWidget()), gs().pp().gems) << how;
    }
    // Nothing flies for a change of no flying kind; it is shown at once.
    change(coins(5), VisInfoType::emptyType);
    EXPECT_EQ(shown(top().GetCoinsWidget()), gs().pp().coins);
    EXPECT_TRUE(top().GetCoinsWidget().indicatorAnimation().GetPPDiffQueue().empty());
}

TEST_F(HudTest, ASwappedSaveShowsItsOwnNumbersWithoutTheOldSavesFlights) {
    boot();
    auto& widget = top().GetCoinsWidget();
    change(coins(30), VisInfoType::shopAnimation);
    ASSERT_FALSE(widget.indicatorAnimation().GetPPDiffQueue().empty());
    signals::GameStateReinitializedSignal::dispatch();
    EXPECT_TRUE(widget.indicatorAnimation().GetPPDiffQueue().empty());
    EXPECT_EQ(shown(widget), gs().pp().coins);
    run(4);  // the old flight lands on nothing
    EXPECT_EQ(shown(widget), gs().pp().coins);
}

TEST_F(HudTest, TheCartBadgeShowsNewDailyDealsOnceTheShopIsTaughtAndGoesWhenTheShopOpens) {
    options.noTutorial = true;  // a save without the guided part counts every step as taught
    boot();
    ASSERT_TRUE(runUntil([] { return AppInfo::conf()->shopSystem->shopIsPrepared; }, 5));
    ASSERT_TRUE(AppInfo::GetIsShopTutorialStepCompleted());
    EXPECT_FALSE(top().cartBadgeShown());
    signals::ShopBlockOffersUpdatedSignal::dispatch(quorbel::qarn::shop::BlockType::ENERGY);
    EXPECT_FALSE(top().cartBadgeShown()) << "only the daily deals are news";
    signals::ShopBlockOffersUpdatedSignal::dispatch(quorbel::qarn::shop::BlockType::DAILYDEALS);
    EXPECT_TRUE(top().cartBadgeShown());
    top().ShowShop(quorbel::qarn::shop::BlockType::OTHER, false);
    EXPECT_FALSE(top().cartBadgeShown());
    signals::DailyDealsTimerStartedSignal::dispatch();
    EXPECT_TRUE(top().cartBadgeShown());
}

TEST(FlightTables, AmountsAndLevelsPickTheirRow) {
    quorbel::qarn::Animations::ResourceFlightAnimation flight;
    flight.amountToParticlesArray = {{1, 3}, {10, 5}, {100, 8}};
    for (auto [amount, count] :
         std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {9, 3}, {10, 5}, {99, 5}, {100, 8}, {1000, 8}})
        EXPECT_EQ(flight.ConvertAmountToNumberOfParticles(amount), count) << amount;
    flight.amountToParticlesArray.clear();
    EXPECT_EQ(flight.ConvertAmountToNumberOfParticles(50), 0);
    flight.levelsToCoinsArray = {2, 4, 6, 8};
    for (auto [level, count] : std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {3, 6}, {7, 8}})
        EXPECT_EQ(flight.ConvertLevelToNumberOfParticles(level), count) << level;
}

}  // namespace

namespace {

TEST_F(HudTest, AnIconFlightEndsAfterItsMoveAndAShowOffAndTakesItsCargoAlong) {
    boot();
    auto& cargo = eng::world().root().createChild("Cargo");
    eng::Handle<eng::Node> carried(&cargo);
    int called = 0;
    quorbel::qarn::ui::FlyingElementData data(cargo, {300, 900, 0});
    data.Duration = 0.6f;
    data.CallbackAction = [&] { ++called; };
    signals::FlyPropSignal::dispatch(data);
    run(1.7);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(carried);
    run(0.2);  // 0.6 s of move plus 1.2 s of show-off
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(carried) << "the carried object goes with the view";
}

// An object already on the interface (a building's chip hovering over the map) starts its
// flight where it stands, not where the map camera would put that point.
TEST_F(HudTest, ACarriedInterfaceObjectStartsItsFlightWhereItStands) {
    boot();
    auto& cargo = top().node().createChild("Cargo");
    cargo.setWorldPosition(top().node().worldPosition() + glm::vec2(40, -120));
    const glm::vec2 before = cargo.worldPosition();
    quorbel::qarn::ui::FlyingElementData data(cargo, {300, 900, 0});
    data.Duration = 0.6f;
    signals::FlyPropSignal::dispatch(data);
    run(0.2);  // the show-off scales it in place; the move starts later
    EXPECT_NE(cargo.parent(), &top().node()) << "it rides the flight";
    EXPECT_NEAR(cargo.worldPosition().x, before.x, 0.5f);
    EXPECT_NEAR(cargo.worldPosition().y, before.y, 0.5f);
}

TEST_F(HudTest, AMissingResourceMessageReleasesTouchesOnceEvenWhenItsParentGoesFirst) {
    boot();
    int unlocks = 0;
    auto c = signals::UnlockedTouchesSignal::connect([&] { ++unlocks; });
    signals::ShowShopWithMessageSignal::dispatch(quorbel::qarn::shop::BlockType::GEMS, glm::vec3(0.0f),
                                                 quorbel::qarn::shop::InfoMessageType::mergeField);
    EXPECT_TRUE(quorbel::qarn::ui::InfoMessageController::IsShowing());
    top().InfoMessageParentTransform()->children().front()->destroy();  // its parent closes under it
    run(0.1);
    EXPECT_FALSE(quorbel::qarn::ui::InfoMessageController::IsShowing());
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(top().InfoMessageParentTransform()->children().empty());

    signals::ShowShopWithMessageSignal::dispatch(quorbel::qarn::shop::BlockType::COINS, glm::vec3(0.0f),
                                                 quorbel::qarn::shop::InfoMessageType::mergeField);
    run(3);  // its animation ends with the release
    EXPECT_FALSE(quorbel::qarn::ui::InfoMessageController::IsShowing());
    EXPECT_EQ(unlocks, 2);
    EXPECT_TRUE(top().InfoMessageParentTransform()->children().empty());
}

}  // namespace

namespace {

TEST_F(HudTest, APoolHandsOutItsIdleObjectsOldestFirstThenMakesMore) {
    boot();
    auto& parent = eng::world().root().createChild("PoolParent");
    for (bool autoDisable : {true, false}) {
        quorbel::qarn::ui::ObjectsPool pool(3, "hud/reward_widget", parent, autoDisable);
        std::vector<eng::Node*> made;
        for (auto& child : parent.children()) made.push_back(child.get());
        ASSERT_EQ(made.size(), 3u);
        for (auto* n : made) EXPECT_FALSE(n->activeSelf());
        for (auto* n : made) EXPECT_EQ(pool.Pop(), n);
        auto* fresh = pool.Pop();
        EXPECT_EQ(std::count(made.begin(), made.end(), fresh), 0);
        EXPECT_TRUE(fresh->activeSelf());
        pool.Push(*fresh);
        EXPECT_EQ(fresh->activeSelf(), !autoDisable);
        for (auto& child : parent.children()) child->destroy();
        run(1.0 / 60);
    }
}

}  // namespace

namespace {

TEST_F(HudTest, ARunningTotemShowsInfiniteEnergyUntilItEndsOrTheSaveIsSwapped) {
    boot();
    auto& energy = top().GetEnergyWidget();
    int shopAsks = 0;
    auto c = signals::ShowShopSignal::connect([&](quorbel::qarn::shop::BlockType) { ++shopAsks; });
    signals::StartTotemSignal::dispatch(42);
    quorbel::qarn::signals::QarnTimer other, totem;
    other.propID = 7;
    totem.propID = 42;
    signals::OnActiveTimerConsumeSignal::dispatch(other, 30.f, 0);
    EXPECT_FALSE(energy.infiniteState()) << "another prop's timer changes nothing";
    signals::OnActiveTimerConsumeSignal::dispatch(totem, 65.f, 0);
    EXPECT_TRUE(energy.infiniteState());
    energy.ButtonClickHandler();
    EXPECT_EQ(shopAsks, 0) << "the energy button rests while energy is infinite";

    signals::GameStateReinitializedSignal::dispatch();
    EXPECT_FALSE(energy.infiniteState());
    EXPECT_EQ(energy.activeTotemTimerID, -1);
    energy.ButtonClickHandler();
    EXPECT_EQ(shopAsks, 1);

    signals::StartTotemSignal::dispatch(42);
    signals::OnActiveTimerConsumeSignal::dispatch(totem, 10.f, 0);
    signals::TotemTimerCompleteSignal::dispatch(totem);
    EXPECT_FALSE(energy.infiniteState());
}

}  // namespace

namespace {

// The device's notch and home bar reach the HUD at start, and a changed safe area moves it again.
TEST_F(HudTest, TheHudKeepsInsideTheDevicesSafeAreaAndFollowsItsChanges) {
    switches({{"notificationPermission", {{"answer", "accept"}, {"delaySeconds", 0}}},
              {"device", {{"safeArea", {0, 80, 0, 60}}}}});
    boot();
    std::vector<quorbel::qarn::ui::SafeAreaPinner*> pinners;
    eng::world().root().componentsInChildren(pinners);
    ASSERT_FALSE(pinners.empty());
    auto& pinned = eng::rectOf(pinners.front()->node());
    auto& screen = eng::rectOf(*pinners.front()->node().parent());
    // Insets as fractions of the screen's height (960 pixels): the canvas scales uniformly.
    const auto insets = [&] {
        const auto inner = pinned.worldRect(), outer = screen.worldRect();
        const float h = outer.size().y;
        return glm::vec4((inner.min.x - outer.min.x) / h, (inner.min.y - outer.min.y) / h,
                         (outer.max.x - inner.max.x) / h, (outer.max.y - inner.max.y) / h);
    };
    const auto atStart = insets();
    EXPECT_NEAR(atStart.y, 80.f / 960, 1e-3);
    EXPECT_NEAR(atStart.w, 60.f / 960, 1e-3);
    EXPECT_NEAR(atStart.x, 0, 1e-3);

    switches({{"notificationPermission", {{"answer", "accept"}, {"delaySeconds", 0}}},
              {"device", {{"safeArea", {20, 0, 20, 0}}}}});
    run(1);
    const auto changed = insets();
    EXPECT_NEAR(changed.x, 20.f / 960, 1e-3);
    EXPECT_NEAR(changed.z, 20.f / 960, 1e-3);
    EXPECT_NEAR(changed.y, 0, 1e-3);
    EXPECT_NEAR(changed.w, 0, 1e-3);
}

// On a notched phone the board's own bars keep inside the safe area as the HUD does: the task
// bar stays below the top panel and the board's bottom panel above the home bar. With or without
// the notch the board itself shows whole between its two bars.
TEST_F(HudTest, TheBoardsBarsKeepInsideTheDevicesSafeAreaToo) {
    boot();
    const auto [bar, bottom, band, tray, camera] = showBoard();
    ASSERT_TRUE(bar && bottom && tray && camera);
    const auto screen = eng::rectOf(top().node().componentInParent<eng::Canvas>()->rootCanvas().node()).worldRect();
    const float k = screen.size().y / 960.f;
    const auto expectInside = [&](float homeBar) {
        const auto topPanel = eng::rectOf(top().node()).worldRect();
        const auto barRect = eng::rectOf(*bar).worldRect();
        const auto bottomRect = eng::rectOf(*bottom).worldRect();
        // The bar's cards are laid out to touch the top panel's lower edge by a pixel or two.
        EXPECT_LE(barRect.max.y, topPanel.min.y + 2) << "the task bar is not under the top panel";
        EXPECT_GE(bottomRect.min.y, screen.min.y + homeBar * k - 1) << "the board's panel clears the home bar";
        const auto trayBounds = tray->component<eng::SpriteRenderer>()->bounds();
        ASSERT_TRUE(trayBounds);
        const auto* cam = camera->component<eng::Camera>();
        EXPECT_LE(cam->worldToScreen(trayBounds->max).y, barRect.min.y + 1) << "the task bar covers the board";
        EXPECT_GE(cam->worldToScreen(trayBounds->min).y, bottomRect.max.y - 1) << "the bottom panel covers the board";
    };
    {
        SCOPED_TRACE("no notch");
        expectInside(0);
    }
    // The device's switches change while the board is shown: the board and its bars follow.
    switches({{"notificationPermission", {{"answer", "accept"}, {"delaySeconds", 0}}},
              {"device", {{"safeArea", {0, 80, 0, 60}}}}});
    run(2);
    SCOPED_TRACE("notch and home bar");
    expectInside(60);
}

// On a 20:9 phone the board is fitted to the band's width, which leaves room above and below it:
// the bars close up on the board instead of leaving empty sky between them and it, the board
// keeping the size it was fitted to and neither bar covering it. On the map the HUD's bottom
// panel stands where it is laid out.
TEST_F(HudTest, OnATallPhoneTheBarsCloseUpOnTheBoardWhichKeepsItsSize) {
    eng::useHeadlessRenderer({540, 1200});
    eng::screen().setSize({540, 1200});
    boot();
    const auto parts = showBoard();
    ASSERT_TRUE(parts.whole());
    const auto [bar, bottom, band, tray, camera] = parts;
    const auto* cam = camera->component<eng::Camera>();
    const auto bounds = tray->component<eng::SpriteRenderer>()->bounds();
    ASSERT_TRUE(bounds);
    const glm::vec2 trayMin = cam->worldToScreen(bounds->min), trayMax = cam->worldToScreen(bounds->max);
    const auto barRect = eng::rectOf(*bar).worldRect();
    const auto bottomRect = eng::rectOf(*bottom).worldRect();
    EXPECT_GT(trayMax.x - trayMin.x, eng::rectOf(*band).worldRect().size().x * 0.95f)
        << "the board fills the band's width";
    EXPECT_GE(barRect.min.y, trayMax.y - 1) << "the task bar covers the board";
    EXPECT_LE(barRect.min.y, trayMax.y + 10) << "empty sky between the task bar and the board";
    EXPECT_LE(bottomRect.max.y, trayMin.y + 1) << "the bottom panel covers the board";
    EXPECT_GE(bottomRect.max.y, trayMin.y - 40) << "empty sky between the board and the bottom panel";

    signals::SwitchToMetaSignal::dispatch();
    run(3);
    auto* hudBottom = AppInfo::bottomPanelMB();
    ASSERT_TRUE(hudBottom && hudBottom->node().parent());
    EXPECT_NEAR(eng::rectOf(hudBottom->node()).worldRect().min.y,
                eng::rectOf(*hudBottom->node().parent()).worldRect().min.y, 1)
        << "on the map the HUD's bottom panel stands at the foot of the screen";
}

// The panels close up on the board only while the screen is narrow: once the window is widened
// past the narrow threshold, a new fit says so, and a later panel does not move on an old ratio.
TEST_F(HudTest, TheBoardsFitRatioIsClearedWhenTheWindowWidens) {
    boot();
    auto* fitter = shownBoardsFitter();
    ASSERT_TRUE(fitter);
    fitter->FitCameraSize();
    EXPECT_GT(quorbel::qarn::ui::CameraSizeFitter::offset(), 0.f) << "540x960 is narrow";
    eng::useHeadlessRenderer({768, 1024});
    fitter->FitCameraSize();
    EXPECT_EQ(quorbel::qarn::ui::CameraSizeFitter::offset(), 0.f) << "768x1024 is not narrow";
}

// The fit ratio tells the panels how much smaller the board is drawn than at the camera's base
// size: on a narrow screen whose fit leaves the camera at that base size the board is not drawn
// smaller, so the ratio must not ask the bars to close up.
TEST_F(HudTest, ABoardFittedAtItsBaseSizeIsNotDrawnSmaller) {
    boot();
    auto* fitter = shownBoardsFitter();
    ASSERT_TRUE(fitter);
    auto* cam = fitter->camera();
    for (const glm::ivec2 window :
         {glm::ivec2{540, 960}, glm::ivec2{560, 960}, glm::ivec2{580, 1000}, glm::ivec2{540, 1200}}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        eng::useHeadlessRenderer(window);
        fitter->CalculateFieldOffset();
        const float base = cam->size;
        fitter->FitCameraSize();
        ASSERT_LT(static_cast<float>(window.x) / static_cast<float>(window.y),
                  quorbel::qarn::ui::CameraSizeFitter::screenRatioThreshold);
        EXPECT_NEAR(quorbel::qarn::ui::CameraSizeFitter::offset() * cam->size, base, 1e-3)
            << "the ratio is the base size over the fitted size (fitted " << cam->size << ")";
        if (cam->size <= base + 1e-4f)
            EXPECT_GE(quorbel::qarn::ui::CameraSizeFitter::offset(), 1.f - 1e-5f)
                << "a board at its base size is not drawn smaller";
    }
}
}  // namespace

namespace {

// Tapped before the shop is taught, the cart does not open it and says why in the message line.
TEST_F(HudTest, TheCartTappedBeforeTheShopIsTaughtSaysWhenItOpens) {
    boot();
    ASSERT_FALSE(AppInfo::GetIsShopTutorialStepCompleted());
    auto* cart = top().node().find("CartButton");
    ASSERT_TRUE(cart && cart->component<eng::Button>());
    cart->component<eng::Button>()->click();
    run(0.5);
    std::vector<quorbel::qarn::ui::InfoMessageController*> messages;
    top().InfoMessageParentTransform()->componentsInChildren(messages, false);
    ASSERT_EQ(messages.size(), 1u);
    auto* text = messages.front()->node().find("Text");
    ASSERT_TRUE(text && text->component<quorbel::qarn::ui::LocalizedText>());
    EXPECT_EQ(text->component<quorbel::qarn::ui::LocalizedText>()->key, "label_ShopOpensLater");
}

}  // namespace
