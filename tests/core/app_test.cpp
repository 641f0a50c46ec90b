// The game scene's App on the real game: pause and resume around the five-minute restart, sale
// and undo one at a time, the profile requests it commits, and the order of the mode switches.

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

#include "board/rules/merge_signals.hpp"
#include "board/rules/merge_system.hpp"
#include "core/example_timer_visualiser.hpp"
#include "core/game_mode_selector.hpp"
#include "core/game_play_statistics.hpp"
#include "core/inject_service.hpp"
#include "core/signals/app_signals.hpp"
#include "core/time_system.hpp"
#include "core/timer_signals.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/core/clock.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game_fixture.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"
#include "services/backend_auth_system.hpp"
#include "services/push_notifications_manager.hpp"
#include "state/db_signals.hpp"
#include "state/game_state_signals.hpp"

namespace {

using quorbel::qarn::AppInfo;
using quorbel::qarn::GameModeSelector;
namespace signals = quorbel::qarn::signals;
namespace db = quorbel::qarn::db;

// ---- pause and resume

struct Away {
    int seconds;
    bool restarts;
};
// GoogleTest finds this by its name and signature and uses it to describe the parameter when a
// case fails.
void PrintTo(const Away& a, std::ostream* os) { *os << a.seconds << " s away"; }

class ResumeTest : public test::GameTest, public testing::WithParamInterface<Away> {};

TEST_P(ResumeTest, FiveMinutesAwayStartsTheGameAgainAndLessResumesTheTick) {
    boot();
    lifecycle().pause();
    EXPECT_FALSE(AppInfo::timeSystem().isRunning());
    // The clock is moved by hand, so an hour away costs the test no real time.
    eng::clock().skip(std::chrono::seconds(GetParam().seconds));
    lifecycle().resume();
    EXPECT_EQ(game->restartRequested(), GetParam().restarts);
    EXPECT_EQ(logged("reboot app"), GetParam().restarts);
    // Restarting and ticking exclude each other: a game about to start again must leave its time
    // system stopped, and one that stays must run it again.
    EXPECT_EQ(AppInfo::timeSystem().isRunning(), !GetParam().restarts);
}

// The limit is 300 seconds and belongs to the restart side: 299 resumes, 300 restarts. At -600 the
// clock was set back while away, which counts as less than the limit. Cases are named by index
// because a test name may not hold a minus sign.
INSTANTIATE_TEST_SUITE_P(Away, ResumeTest,
                         testing::Values(Away{299, false}, Away{300, true}, Away{3600, true}, Away{-600, false}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

class AppTest : public test::GameTest {
protected:
    // Takes the first chip on the start board that has a known type and a positive price, is no
    // generator and lies under no lock. The tests need such a chip because its sale must go
    // through and change the coins by an amount that can be seen.
    db::orm::FieldCellView sellableChip() {
        auto* rules = AppInfo::conf()->mergeSystem;
        for (const auto& cell : gs().getFieldCells(rules->chipsLayer())) {
            const auto* chip = rules->getChipByTextID(cell.propTypeTextID);
            if (!chip || chip->sellPrice <= 0 || rules->isGenerator(cell.propTypeTextID)) continue;
            if (auto lock = gs().getFieldCellView(rules->locksLayer(), cell.rowNumber, cell.colNumber);
                lock && !lock->isEmpty())
                continue;
            auto out = cell;
            // The layer is filled in by hand because the sale test later uses it to look the cell
            // up again after the undo.
            out.layerTextID = rules->chipsLayer();
            return out;
        }
        // ADD_FAILURE marks the test as failed without leaving it, so a value still has to be
        // returned; it is an empty view.
        ADD_FAILURE() << "the start board has no sellable chip";
        return {};
    }
    // Reads the persisted profile, so a test can compare it with gs().coins() and notice a change
    // that reached one and not the other.
    int persistedCoins() { return db::GameState::persistedPP()->coins; }
};

// A device that refuses the restart leaves the game running: it must go on ticking.
// Views reach the long-lived systems through the registry once the game is ready.
TEST_F(AppTest, TheRegistryHoldsTheSystemsAndTheNotificationServiceOnceReady) {
    boot();
    namespace q = quorbel::qarn;
    // Pointers are compared, not contents: the registry must hand out the very instances that
    // AppInfo holds, and the notification service must be the component on the app's own node.
    EXPECT_EQ(q::app::InjectService::Get<q::db::GameState>(), AppInfo::gameState());
    EXPECT_EQ(q::app::InjectService::Get<q::mg::MetaSystem>(), AppInfo::metaSystem());
    auto* notifications = q::app::InjectService::Get<q::services::PushNotificationsManager>();
    ASSERT_NE(notifications, nullptr);
    EXPECT_EQ(notifications, app().node().component<q::services::PushNotificationsManager>());
}

TEST_F(AppTest, ARefusedRestartResumesTheTick) {
    // The switches are set before boot(), so the device already refuses a restart when the game
    // comes up.
    switches(
        {{"notificationPermission", {{"answer", "accept"}, {"delaySeconds", 0}}}, {"device", {{"restart", false}}}});
    boot();
    lifecycle().pause();
    eng::clock().skip(std::chrono::minutes(10));
    lifecycle().resume();
    // Ten minutes is past the limit, so a restart is attempted and logged; because the device
    // refuses it, restartRequested() stays false and the tick has to be started again.
    EXPECT_TRUE(logged("reboot app"));
    EXPECT_FALSE(game->restartRequested());
    EXPECT_TRUE(AppInfo::timeSystem().isRunning());
    // The running flag alone would not prove that time moves, so the played seconds must grow over
    // three more seconds.
    const auto played = gs().totalPlayedSeconds();
    run(3);
    EXPECT_GT(gs().totalPlayedSeconds(), played);
}

// The save's advert counters ask the one advert gate: the tutorial's unlock and the remote switch.
TEST_F(AppTest, TheSavesAdvertCountersFollowTheRemoteSwitch) {
    boot();
    gs().setAdsIsUnlocked(true);
    gs().setVariableStr(db::GameState::DBVar::FlashSaleRefreshForAdsAvailable, "2");
    // Confirms that the counter reads 2 while adverts are allowed, so the 0 further down can come
    // from the remote switch alone.
    ASSERT_EQ(gs().getFlashSaleRefreshForAdsAmountAvailable(), 2);
    AppInfo::conf()->backendAuthSystem->remoteConfig().apply({{"AdsSwitcher", std::string("b")}});
    ASSERT_FALSE(AppInfo::IsAdsAllowed());
    EXPECT_EQ(gs().getFlashSaleRefreshForAdsAmountAvailable(), 0) << "adverts switched off remotely";
}

// The pause time is written in local time; a daylight-saving change while away must not move it.
struct ZoneChange {
    int before, after;  // the zone's offset in hours
    int awaySeconds;
    bool restarts;
};
void PrintTo(const ZoneChange& z, std::ostream* os) {
    *os << "UTC+" << z.before << " to UTC+" << z.after << ", " << z.awaySeconds << " s away";
}
class DaylightSavingTest : public test::GameTest, public testing::WithParamInterface<ZoneChange> {};

TEST_P(DaylightSavingTest, TimeAwayIsCountedTheSameAcrossAChangeOfTheClocks) {
    boot();
    eng::clock().setUtcOffsetSeconds(GetParam().before * 3600);
    // The change is set for 30 seconds after the pause, so the pause is recorded under the old
    // offset and the resume happens under the new one. The shortest absence, 60 seconds, still
    // spans it.
    eng::clock().changeZoneAt(eng::clock().now() + std::chrono::seconds(30), GetParam().after * 3600);
    lifecycle().pause();
    eng::clock().skip(std::chrono::seconds(GetParam().awaySeconds));
    lifecycle().resume();
    EXPECT_EQ(game->restartRequested(), GetParam().restarts);
    EXPECT_EQ(AppInfo::timeSystem().isRunning(), !GetParam().restarts);
}

// Comparing local times would give a wrong answer in the first two cases. From UTC+1 to UTC+2, 60
// seconds look like 61 minutes and would restart; from UTC+2 to UTC+1, 64 minutes look like 4 and
// would not. In the third, 4 minutes look like minus 56, and the game must simply resume.
INSTANTIATE_TEST_SUITE_P(Clocks, DaylightSavingTest,
                         testing::Values(ZoneChange{1, 2, 60, false}, ZoneChange{2, 1, 64 * 60, true},
                                         ZoneChange{2, 1, 4 * 60, false}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(AppTest, APauseSavesTheTimeAndAQuitPausesFirst) {
    boot();
    const auto before = eng::clock().now();
    // No pause is called here, so the stopped tick and the stored finish time show that quitting
    // goes through the pause steps before the loop finishes.
    lifecycle().quit();
    EXPECT_FALSE(AppInfo::timeSystem().isRunning());
    const auto stored = gs().getLastSessionFinishedTime();
    EXPECT_LE(std::chrono::abs(stored - before), std::chrono::seconds(1));
    EXPECT_TRUE(loop->finished());
}

// ---- sale and undo

TEST_F(AppTest, ASaleIsPaidOnceAndUndoneOnce) {
    boot();
    const auto chip = sellableChip();
    // Price and coins are read before the sale, since the chip is gone and the balance changed
    // afterwards.
    const int price = app().getSellPriceForChip(chip.propTypeTextID);
    const int coins = gs().coins();
    app().sellChipOnField(chip, false);
    app().sellChipOnField(chip, false);  // a second tap while the first sale runs
    EXPECT_TRUE(app().saleOrUndoInProgress());
    ASSERT_TRUE(runUntil([&] { return !app().saleOrUndoInProgress(); }, 2));
    // The view still describes the sold chip, so this call works from stale data and must pay
    // nothing.
    app().sellChipOnField(chip, false);  // the same chip again, once it is gone
    ASSERT_TRUE(runUntil([&] { return !app().saleOrUndoInProgress(); }, 2));
    // Three calls may pay once. With 100 coins and a price of 5 the balance is 105, not 110 or
    // 115, both in memory and in the saved profile.
    EXPECT_EQ(gs().coins(), coins + price);
    EXPECT_EQ(persistedCoins(), coins + price);
    EXPECT_EQ(app().undoSellPrice(), price);

    int undoShown = 0;
    auto c = signals::UndoSellVisualiseSignal::connect([&](const auto&) { ++undoShown; });
    app().undoSellOnField();
    // Called again while the first undo runs, then once more below after it has finished;
    // undoShown must still be 1.
    app().undoSellOnField();
    ASSERT_TRUE(runUntil([&] { return !app().saleOrUndoInProgress(); }, 2));
    app().undoSellOnField();
    // Gives the last undo half a second in which a wrong effect could show before the balances are
    // checked.
    run(0.5);
    EXPECT_EQ(undoShown, 1);
    EXPECT_EQ(gs().coins(), coins);
    EXPECT_EQ(persistedCoins(), coins);
    EXPECT_EQ(app().undoSellPrice(), 0);
    EXPECT_FALSE(app().canUndoSell());
    const auto back = gs().getFieldCellView(chip.layerTextID, chip.rowNumber, chip.colNumber);
    ASSERT_TRUE(back);
    // The propID must match as well as the position: the undo returns the sold prop itself and not
    // a new chip of the same type.
    EXPECT_EQ(back->propID, chip.propID) << "the sold chip is back on its cell";
}

TEST_F(AppTest, ARemovalPaysNothingAndItsUndoTakesNothing) {
    boot();
    const auto chip = sellableChip();
    const int coins = gs().coins();
    // Keeps the type of each visualisation request, so the comparison below proves that there was
    // exactly one and that it was for a removal.
    std::vector<signals::gamestate::VisInfoType> shown;
    auto c = signals::RequestPlayerProfileChangeVisualisationSignal::connect(
        [&](const db::PlayerProfileDiff&, const signals::gamestate::VisualisationInfo& v) { shown.push_back(v.type); });
    // The second argument turns the sale into a removal. It ends with the same sale log line, but
    // at a price of 0, so the undo below has nothing to take back.
    app().sellChipOnField(chip, true);
    ASSERT_TRUE(runUntil([&] { return !app().saleOrUndoInProgress(); }, 2));
    EXPECT_EQ(gs().coins(), coins);
    EXPECT_EQ(app().undoSellPrice(), 0);
    EXPECT_EQ(shown, std::vector{signals::gamestate::VisInfoType::removeChip});
    EXPECT_TRUE(logged(fmt::format("SHOULD SELL {}({})", chip.propTypeTextID, chip.propID)));
    EXPECT_TRUE(logged(" for 0"));
    app().undoSellOnField();
    ASSERT_TRUE(runUntil([&] { return !app().saleOrUndoInProgress(); }, 2));
    EXPECT_EQ(gs().coins(), coins);
}

// ---- profile requests

struct Restore {
    // The energy and capacity to start from, the amount the timer asks to add, and the energy that
    // must result.
    int energy, capacity, diff, expected;
};
void PrintTo(const Restore& r, std::ostream* os) {
    *os << r.energy << "/" << r.capacity << " + " << r.diff << " -> " << r.expected;
}

class RestoreTest : public test::GameTest, public testing::WithParamInterface<Restore> {};

TEST_P(RestoreTest, TheRestoreTimerFillsEnergyUpToItsCapacity) {
    boot();
    const auto& r = GetParam();
    db::PlayerProfileDiff set;
    // The commit takes differences, not totals, so the current value is subtracted to land on the
    // exact start. If the game boots with 60 energy and the case wants 95, the change is 35.
    set.energy = r.energy - gs().energy();
    set.energyCapacity = r.capacity - gs().energyCapacity();
    gs().commitChangeToPlayerProfile(set, true, false);
    signals::RequestRestoreEnergyByTimerSignal::dispatch(r.diff);
    EXPECT_EQ(gs().energy(), r.expected);
    EXPECT_EQ(db::GameState::persistedPP()->energy, r.expected);
}

// 95 + 10 stops at the capacity of 100, a full store stays at 100, a negative amount leaves 90
// alone, and 40 + 7 gives 47 with no cap involved.
INSTANTIATE_TEST_SUITE_P(Restore, RestoreTest,
                         testing::Values(Restore{95, 100, 10, 100}, Restore{100, 100, 10, 100},
                                         Restore{90, 100, -5, 90}, Restore{40, 100, 7, 47}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(AppTest, ProfileRequestsAreCommittedAndASaveReinitialisationRereadsIt) {
    boot();
    const int coins = gs().coins();
    db::PlayerProfileDiff diff;
    diff.coins = 25;
    signals::RequestPlayerProfileChangeSignal::dispatch(diff, false);
    EXPECT_EQ(persistedCoins(), coins + 25);

    const int capacity = gs().energyCapacity();
    signals::RequestEnergyCapacityChangeSignal::dispatch(10, true);
    EXPECT_EQ(gs().energyCapacity(), capacity + 10);
    // The energy before the request does not matter: with true as the second argument it ends at
    // the new capacity.
    EXPECT_EQ(gs().energy(), capacity + 10);

    int reinitialised = 0, refreshed = 0;
    auto a = signals::GameStateReinitializedSignal::connect([&] { ++reinitialised; });
    auto b = signals::RefreshGameStateSignal::connect([&](db::GameState*) { ++refreshed; });
    signals::DBInitialisationCompleteSignal::dispatch();
    // Views are told of the new state exactly once, while the refresh may come more than once, so
    // that count has a lower bound only.
    EXPECT_EQ(reinitialised, 1);
    EXPECT_GE(refreshed, 1);
    EXPECT_EQ(gs().coins(), coins + 25);
}

// ---- mode switching

TEST_F(AppTest, TheBoardIsBuiltHiddenThenTheMapShownAndLaterSwitchesReuseTheRoots) {
    std::vector<std::string> heard;
    // The connections are kept in a vector for the length of the test, so the listeners go on
    // recording into heard through the later switches.
    std::vector<eng::Connection> c;
    c.push_back(signals::AppReadySignal::connect([&] { heard.emplace_back("ready"); }));
    c.push_back(signals::FieldWasInitedSignal::connect([&] { heard.emplace_back("fieldInited"); }));
    c.push_back(signals::SwitchToMetaSignal::connect([&] { heard.emplace_back("toMeta"); }));
    c.push_back(signals::SwitchToMergeSignal::connect([&] { heard.emplace_back("toMerge"); }));
    c.push_back(signals::MetaIsActiveSignal::connect([&] { heard.emplace_back("metaActive"); }));
    c.push_back(signals::MergeIsActiveSignal::connect([&] { heard.emplace_back("mergeActive"); }));
    c.push_back(
        signals::SwitchToTutorialSignal::connect([&](const std::string& m) { heard.push_back("tutorial " + m); }));
    c.push_back(signals::CheckIsProgressBlockedSignal::connect([&] { heard.emplace_back("progressCheck"); }));
    // Uses start() and steps the loop itself, because the order of the first signals is what is
    // checked; boot() is called further down, once the map is showing.
    start();
    EXPECT_FALSE(GameModeSelector::IsShowMeta());
    EXPECT_FALSE(GameModeSelector::IsShowMerge());
    bool boardShownUnseen = false;
    ASSERT_TRUE(runUntil([&] {
        // A size of 1 means that "ready" has been heard and "fieldInited" has not, so this catches
        // the board's root being active while its field is still being set up.
        if (GameModeSelector::IsShowMerge() && heard.size() == 1) boardShownUnseen = true;
        return GameModeSelector::IsShowMeta();
    }));
    EXPECT_TRUE(boardShownUnseen);
    EXPECT_EQ(heard, (std::vector<std::string>{"ready", "fieldInited", "toMeta", "metaActive", "tutorial meta"}));
    EXPECT_FALSE(GameModeSelector::IsShowMerge());
    boot();

    // Kept to compare after the switch: the same pointer means that the root was shown again, not
    // built anew.
    auto* board = GameModeSelector::merge();
    heard.clear();
    signals::SwitchToMergeSignal::dispatch();
    run(2);  // the switch happens behind the curtain, which then opens again
    EXPECT_EQ(heard, (std::vector<std::string>{"toMerge", "mergeActive", "tutorial merge", "progressCheck"}));
    EXPECT_TRUE(GameModeSelector::IsShowMerge());
    EXPECT_FALSE(GameModeSelector::IsShowMeta());
    EXPECT_EQ(GameModeSelector::merge(), board);

    heard.clear();
    signals::SwitchToMergeSignal::dispatch();
    // The board is already showing, so the request is heard but no "mergeActive" or tutorial
    // signal follows from it.
    EXPECT_EQ(heard, std::vector<std::string>{"toMerge"});

    heard.clear();
    signals::SwitchToMetaSignal::dispatch();
    signals::SwitchToMetaSignal::dispatch();  // while the curtain is up: dropped
    run(1);
    // This listener hears both requests, yet the single "metaActive" shows that one switch was
    // carried out.
    EXPECT_EQ(heard, (std::vector<std::string>{"toMeta", "toMeta", "metaActive", "tutorial meta"}));
    EXPECT_TRUE(GameModeSelector::IsShowMeta());

    int uiRoots = 0;
    // Adds 1 for each sibling with that name; switching back and forth must not leave a second one
    // beside the mode roots.
    for (auto& child : GameModeSelector::meta()->parent()->children()) uiRoots += child->name() == "UIRoot";
    EXPECT_EQ(uiRoots, 1);

    // The scene's load and each switch are timed and reported once.
    std::vector<std::string> timed;
    // The report file holds one JSON object per line. Filtering on one service keeps an event that
    // is also written for another service from being counted twice.
    std::ifstream in(dir.path / "services/analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto e = nlohmann::json::parse(line);
        if (e["event"] != "loading_scene" || e["parameters"]["service"] != "engine") continue;
        const auto& p = e["parameters"]["parameters"];
        // Parameters are a list of name and value pairs, so [0][1] is the value of the first pair
        // and [1][1] that of the second, joined here as "city>merge".
        timed.push_back(p[0][1].get<std::string>() + ">" + p[1][1].get<std::string>());
    }
    // The request for the mode already showing and the one dropped behind the curtain must add no
    // entries of their own.
    EXPECT_EQ(timed, (std::vector<std::string>{"preloader0>preloader100", "city>merge", "merge>city"}));
}

}  // namespace

namespace {

// The developer's test timer: its view counts down, halves the time on its button and goes
// with its timer.
TEST_F(AppTest, ATestTimerShowsItsSecondsHalvesOnItsButtonAndItsViewEndsWithIt) {
    boot();
    auto* view = quorbel::qarn::ExampleTimerVisualiser::StartTestTimer(quorbel::qarn::App::I()->node());
    ASSERT_NE(view, nullptr);
    // The view is destroyed during the test. A raw pointer could not tell that, while the handle
    // turns false.
    eng::Handle<quorbel::qarn::ExampleTimerVisualiser> handle(view);
    const auto id = view->getTimerID();
    EXPECT_EQ(view->labelTimerID->text(), std::to_string(id));
    run(1.5);
    const int before = std::stoi(view->labelTimer->text());
    EXPECT_GT(before, 100);
    view->button->click();
    run(1.5);
    // The bound leaves a second for whole-number division and display: from 119 the label may show
    // at most 119 / 2 + 1 = 60.
    EXPECT_LE(std::stoi(view->labelTimer->text()), before / 2 + 1);
    // Skips the full time shown before the halving, which is more than what is left, so the timer
    // is sure to have run out.
    eng::clock().skip(std::chrono::seconds(before));
    run(2);
    EXPECT_FALSE(handle) << "the view goes with its timer";
    for (const auto& timer : gs().getAllQarnTimers())
        EXPECT_NE(AppInfo::timeSystem().getTimeConsumerByTimer(timer)->name(), "TimeConsumer");
}

}  // namespace

namespace {

// The task-completion report counts the totems, sundials and mirrors the player holds anywhere:
// one stored in the storehouse counts as much as one on the board.
TEST_F(AppTest, TheTaskReportCountsSpecialChipsOnTheBoardAndInTheStorehouse) {
    boot();
    // Returns the counts from the last matching report in the file, so it can be called after each
    // new report and reads the newest one.
    auto reported = [&] {
        nlohmann::json last;
        std::ifstream in(dir.path / "services/analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto e = nlohmann::json::parse(line);
            if (e["event"] == "task_complete_stats" && e["parameters"]["service"] == "engine") last = e;
        }
        std::map<std::string, int> counts;
        // Keeps the parameters whose names end in "_count" and turns their text into numbers; the
        // report has three of them.
        for (const auto& kv : last["parameters"]["parameters"])
            if (kv[0].get<std::string>().ends_with("_count")) counts[kv[0]] = std::stoi(kv[1].get<std::string>());
        return counts;
    };
    quorbel::qarn::services::GamePlayStatistics::TaskCompleteStats("task_report");
    const auto before = reported();
    ASSERT_EQ(before.size(), 3u);
    {
        // The inner block ends the action before the second report is made. One totem goes to the
        // storehouse and one mirror to the board, so both places are covered.
        auto work = gs().beginAction();
        gs().putPropToChipInInventory(gs().createChip("totem_01"));
        const auto free = gs().getFreeCell(AppInfo::conf()->mergeSystem->chipsLayer());
        ASSERT_TRUE(free);
        gs().putPropToField(free->rowNumber, free->colNumber, AppInfo::conf()->mergeSystem->chipsLayer(),
                            gs().createChip("mirror_01"), false);
        work.done();
    }
    quorbel::qarn::services::GamePlayStatistics::TaskCompleteStats("task_report");
    const auto after = reported();
    // Compared with the earlier report because the start board may already hold such chips. The
    // sundials were not touched and must not move.
    EXPECT_EQ(after.at("totems_count"), before.at("totems_count") + 1);
    EXPECT_EQ(after.at("mirrors_count"), before.at("mirrors_count") + 1);
    EXPECT_EQ(after.at("sundials_count"), before.at("sundials_count"));
}

}  // namespace
