// Remote configuration, analytics reports and reminder timing: the parts the far end only reads.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "core/game_play_statistics.hpp"
#include "engine/core/preferences.hpp"
#include "platform/local/local_services.hpp"
#include "platform/services.hpp"
#include "services/push_notifications_manager.hpp"
#include "services/remote_config_system.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_folder.hpp"

namespace {

using nlohmann::json;
using namespace quorbel::qarn::services;

// Each row feeds one ForcedUpdate value to a fresh system. A running version that is on the
// Android list passes and one that is not is forced. An empty list forces every version, while a
// missing Android key or text that does not parse forces none.
TEST(RemoteConfig, ForcedUpdateAllowsOnlyListedVersionsAndBadValuesKeepTheirEarlierOnes) {
    struct Row {
        const char* value;
        const char* running;
        bool forced;
    };
    for (const auto& row :
         {Row{R"({"Android":["1.0.5","1.0.6"]})", "1.0.6", false},
          Row{R"({"Android":["1.0.5","1.0.6"]})", "1.0.4", true}, Row{R"({"Android":[]})", "1.0.6", true},
          Row{R"({"IOS":["1.0.4"]})", "1.0.4", false},  // no list for this platform
          Row{R"(not json)", "1.0.4", false}}) {
        SCOPED_TRACE(row.value);
        RemoteConfigSystem remote;
        remote.applicationVersion = row.running;
        // SpecialOffers arrives as a key without a value, and the starter pack variant is still
        // expected to be "a" in every row.
        remote.apply({{"ForcedUpdate", std::string(row.value)}, {"SpecialOffers", std::nullopt}});
        remote.testForcedUpdate();
        EXPECT_EQ(remote.isForcedUpdateAvailable, row.forced);
        EXPECT_EQ(remote.GetStarterPackABTestVariant(), "a");
    }
    RemoteConfigSystem remote;
    remote.apply({{"ForcedUpdate", std::string(R"({"Android":["2"]})")}, {"AdsSwitcher", std::string("b")}});
    // This second apply names neither ForcedUpdate nor AdsSwitcher, so the checks below show that
    // apply merges into what is already held instead of starting from defaults. The gen_01 lookup
    // must give {false, 0}, not 7.
    remote.apply({{"SkipRebootForGeneratorPrices", std::string(R"({"gen_01": 7})")}});
    EXPECT_EQ(remote.remoteConfig.forcedUpdate.at("Android"), std::vector<std::string>{"2"});
    EXPECT_EQ(remote.GetAdsSwitcherABTestVariant(), "b");
    EXPECT_EQ(remote.SkipRebootForGenerator("gen_01"), std::pair(false, 0)) << "not received yet";
}

class ReportsTest : public test::EngineTest {
protected:
    // dir is a member, so it exists before this body builds paths from it. Preferences and service
    // logs both live under it, which keeps the files of one test out of the next.
    ReportsTest() {
        eng::preferences().open(dir.path / "preferences.json");
        quorbel::qarn::platform::installLocalServices(quorbel::qarn::platform::services(), dir.path / "services",
                                                      [] {});
    }
    // The statistics are static and outlive the fixture, and one test switches skipStatistics on.
    // Resetting here also covers a test that left early through a failed ASSERT.
    ~ReportsTest() override { GamePlayStatistics::reset(); }
    // Reads a log with one JSON document per line, from the start on every call. A file that was
    // never created gives an empty vector, which the step 0 check relies on; a malformed line
    // throws.
    std::vector<json> lines(const char* file) {
        std::vector<json> out;
        std::ifstream in(dir.path / "services" / file);
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    test::TempFolder dir;
};

TEST_F(ReportsTest, EventsKeepTheirParameterOrderAndBaseArgumentsFollowOnTheSecondServiceOnly) {
    GamePlayStatistics::Bubble("bubble_01", false, false, "no", 0, "False");
    const auto events = lines("analytics.jsonl");
    // One Bubble call writes two lines, one per service. ASSERT stops the test here because
    // indexing a shorter vector is undefined.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["parameters"]["service"], "engine");
    const auto own = events[0]["parameters"]["parameters"];
    EXPECT_EQ(own.size(), 5u);
    // Parameters are logged as [key, value] pairs in an array, since a plain JSON object would
    // sort its keys and lose the order being checked.
    EXPECT_EQ(own[0], json::array({"bubble_ID", "bubble_01"}));
    EXPECT_EQ(own[1], json::array({"offer", ""}));
    const auto second = events[1]["parameters"]["parameters"];
    ASSERT_EQ(second.size(), 17u);
    std::vector<std::string> keys;
    for (const auto& kv : second) keys.push_back(kv[0]);
    // The first 5 of the 17 keys are the event's own, so the remaining 12 must be the base
    // arguments in exactly this order.
    EXPECT_EQ(std::vector<std::string>(keys.begin() + 5, keys.end()),
              (std::vector<std::string>{"gems", "energy", "coins", "quests_completed", "orders_completed",
                                        "active_orders", "active_tasks", "active_offers", "active_events", "artifact",
                                        "cohort", "exp_level"}));
}

TEST_F(ReportsTest, TutorialStepsMilestonesReceiptsAndTheSilenceSwitch) {
    GamePlayStatistics::Tutorial(0);
    EXPECT_TRUE(lines("analytics.jsonl").empty()) << "step 0 reports nothing";
    GamePlayStatistics::Tutorial(-2);
    GamePlayStatistics::TaskComplete("task_2_001", false);
    GamePlayStatistics::TaskComplete("task_2_001", true);  // an order of that name is no milestone
    // The receipt is JSON inside strings: Payload holds text whose "json" field is again text, and
    // only that holds orderId. Reaching GPA.1 takes three parses.
    const std::string receipt =
        json{{"Payload", json{{"json", json{{"orderId", "GPA.1"}}.dump()}, {"signature", "sig"}}.dump()}}.dump();
    GamePlayStatistics::SendPurchaseCompleteEvent("offer_gems_1", receipt, true);
    GamePlayStatistics::SendPurchaseCompleteEvent("offer_gems_1", "{broken", true);
    // From here ShopOpen must leave no analytics line, while ADView still reaches the attribution
    // log.
    GamePlayStatistics::skipStatistics = true;
    GamePlayStatistics::ShopOpen(ShopOpeningSource::ShopBtn);
    GamePlayStatistics::ADView();  // still reported
    std::vector<std::string> names;
    for (const auto& e : lines("analytics.jsonl")) names.push_back(e["event"]);
    // Two TaskComplete calls give four lines, two each. The two purchase calls together leave just
    // two buy_completed and two first_buy lines.
    EXPECT_EQ(names, (std::vector<std::string>{"tutorial", "tutorial_report", "task_complete", "task_complete",
                                               "task_complete", "task_complete", "buy_completed", "buy_completed",
                                               "first_buy", "first_buy"}));
    std::vector<std::string> attribution;
    for (const auto& e : lines("attribution.jsonl")) attribution.push_back(e["event"]);
    EXPECT_EQ(attribution, (std::vector<std::string>{"af_tutorial_completion", "af_level_achieved", "af_ad_view"}));
    // Index 7 is the second buy_completed line; its "recept" value is the order id dug out of the
    // nested receipt.
    EXPECT_EQ(lines("analytics.jsonl")[7]["parameters"]["parameters"][1], json::array({"recept", "GPA.1"}));
}

// The shift is the number of minutes added to a reminder that would fall in quiet hours, and 0
// leaves it alone. The start lies later in the day than the end, so the window wraps past
// midnight.
TEST(Reminders, QuietHoursAcrossMidnightMoveARemindersToTheirEnd) {
    const TimeData from{22, 0}, to{8, 0};
    struct Row {
        // Minutes since midnight, whereas the next field is the delay from then until the
        // reminder. 21:00 plus 90 is 22:30, and 570 more minutes reach 08:00.
        int nowMinute;
        float minutes;
        int shift;
    };
    for (const auto& row : {Row{20 * 60, 60, 0},               // 21:00, before the quiet hours
                            Row{21 * 60, 90, 9 * 60 + 30},     // 22:30 moves to 08:00
                            Row{23 * 60, 120, 7 * 60},         // 01:00 after midnight
                            Row{7 * 60, 59, 1},                // 07:59
                            Row{7 * 60, 60, 0},                // 08:00 is awake again
                            Row{12 * 60, 24 * 60 + 60, 0}}) {  // tomorrow 13:00
        SCOPED_TRACE(row.nowMinute);
        EXPECT_EQ(PushNotificationsManager::QuietHoursShift(from, to, row.nowMinute, row.minutes), row.shift);
    }
    // Here the start precedes the end, so nothing wraps: 00:00 plus 120 is 02:00, 240 minutes
    // short of 06:00.
    EXPECT_EQ(PushNotificationsManager::QuietHoursShift({1, 0}, {6, 0}, 0, 120), 4 * 60) << "a window within one day";
}

}  // namespace

TEST_F(ReportsTest, TheCrashReportsCarryTheUserIdTheAnalyticsServiceAnswersAndTheMaskedDeviceId) {
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // the handler is set.
    std::ofstream(dir.path / "services" / "services.json")
        << json{{"crashMetadata", {{"enabled", true}}}, {"analytics", {{"enabled", true}}}}.dump();
    eng::preferences().setString("UniqueID", "0123456789abcdef-device");
    // value() with a default skips crash lines that have no "set" key instead of throwing on them.
    const auto userIds = [&] {
        std::vector<std::string> ids;
        for (const auto& l : lines("crash.jsonl"))
            if (l.value("set", "") == "analytics_user_id") ids.push_back(l["value"]);
        return ids;
    };
    GamePlayStatistics::SetCrashReportHandler();
    frames(3);  // the service answers later, as a real one does from its own thread
    // A second registration must report the same id again, not a newly made one.
    GamePlayStatistics::SetCrashReportHandler();
    frames(3);
    const auto ids = userIds();
    // front() and back() on an empty vector are undefined, hence ASSERT.
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_FALSE(ids.front().empty());
    EXPECT_EQ(ids.front(), ids.back()) << "the service knows the player by one id";
    EXPECT_EQ(ids.front().find("0123456"), std::string::npos) << "the id is the service's, not made from the device's";
    // With exceptions off, an unreadable file parses to a discarded value. The comparison ties the
    // reported id to the one the analytics service stored.
    const auto state = json::parse(std::ifstream(dir.path / "services" / "analytics.json"), nullptr, false);
    EXPECT_EQ(state.value("userId", ""), ids.front());
}
