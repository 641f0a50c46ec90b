// The attribution starter against a fake attribution service: what it asks of the service and in
// which order, and where the answers about the player's origin go.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/game_play_statistics.hpp"
#include "engine/scene/node.hpp"
#include "platform/services.hpp"
#include "services/attribution_starter.hpp"
#include "support/engine_fixture.hpp"

namespace {

using namespace quorbel::qarn;
using services::AttributionStarter;
using services::GamePlayStatistics;

// Stands in for the real service by writing each request into one list as text, so a single vector
// comparison checks which calls came, with what arguments and in what order.
class FakeAttribution : public platform::Attribution {
public:
    // The JSON payload is dropped, so a test can check an event's name but not its parameters.
    void event(std::string_view name, const nlohmann::json&) override { calls.push_back("event " + std::string(name)); }
    void setIsDebug(bool debug) override { calls.emplace_back(debug ? "debug on" : "debug off"); }
    // The key and the app id go into the entry as well: "DEVKEY" and "app.qarn" give "init DEVKEY
    // app.qarn". The listener is kept as a bare pointer that the fake does not own, and it may be
    // null.
    void initSDK(const std::string& devKey, const std::string& appId,
                 platform::AttributionConversionListener* l) override {
        calls.push_back("init " + devKey + " " + appId);
        listener = l;
    }
    void startSDK() override { calls.emplace_back("start"); }
    // Compares addresses, so a listener that is not the registered one cannot clear another's
    // registration.
    void forgetListener(const platform::AttributionConversionListener& l) override {
        if (listener == &l) listener = nullptr;
    }
    // Kept apart from `calls`, so that log lines do not disturb the exact comparison of the
    // requests.
    void log(std::string_view method, std::string_view text) override {
        logged.push_back(std::string(method) + ": " + std::string(text));
    }

    std::vector<std::string> calls, logged;
    platform::AttributionConversionListener* listener = nullptr;
};

class AttributionStarterTest : public test::EngineTest {
protected:
    AttributionStarterTest() {
        auto owned = std::make_unique<FakeAttribution>();
        // The raw pointer is taken before ownership moves to the platform services; it is valid
        // only while they hold this fake.
        fake = owned.get();
        platform::services().attribution_ = std::move(owned);
        GamePlayStatistics::settings.attributionDevKey = "DEVKEY";
        GamePlayStatistics::settings.attributionAppId = "app.qarn";
        GamePlayStatistics::settings.attributionDebug = true;
    }
    ~AttributionStarterTest() override {
        GamePlayStatistics::settings = saved;
        GamePlayStatistics::reset();
    }
    AttributionStarter& start() { return root().createChild("Starter").addComponent<AttributionStarter>(); }

    FakeAttribution* fake = nullptr;
    // This initializer runs before the constructor's body, so it copies the settings as they were
    // before the test values go in, and the destructor can put them back.
    services::StatisticsSettings saved = GamePlayStatistics::settings;
};

TEST_F(AttributionStarterTest, TwoFramesAfterItsStartItSetsUpTheServiceAndWritesWhatItHearsToBothLogs) {
    auto& starter = start();
    frames(1);
    EXPECT_TRUE(fake->calls.empty()) << "the service is set up on a later frame";
    // With the frame above this makes three since the start, by which time the whole set-up must
    // have run, in exactly this order.
    frames(2);
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"debug on", "init DEVKEY app.qarn", "start", "event af_test"}));
    ASSERT_EQ(fake->listener, &starter);
    // The test now plays the service and answers through the registered pointer. Two of the log
    // names differ from the callbacks: onConversionDataSuccess is logged as
    // didReceiveConversionData.
    fake->listener->onConversionDataSuccess(R"({"af_status":"Organic"})");
    fake->listener->onConversionDataFail("offline");
    fake->listener->onAppOpenAttribution(R"({"link":"x"})");
    fake->listener->onAppOpenAttributionFailure("none");
    EXPECT_EQ(fake->logged,
              (std::vector<std::string>{R"(didReceiveConversionData: {"af_status":"Organic"})",
                                        "didReceiveConversionDataWithError: offline",
                                        R"(onAppOpenAttribution: {"link":"x"})", "onAppOpenAttributionFailure: none"}));
    starter.node().destroy();
    // The listener is checked only after one more frame has run since the destroy call.
    frames(1);
    EXPECT_EQ(fake->listener, nullptr) << "a starter that is gone is forgotten";
}

TEST_F(AttributionStarterTest, SilencedReportsABlankKeyOrNoWishForConversionDataAskLessOfTheService) {
    struct Row {
        bool silenced;
        const char* devKey;
        bool conversion;
        std::vector<std::string> calls;
        // Whether a listener is still registered with the fake after the three frames.
        bool listens;
    };
    for (const auto& row :
         {Row{true, "DEVKEY", true, {}, false}, Row{false, "", true, {}, false},
          Row{false, "DEVKEY", false, {"debug on", "init DEVKEY app.qarn", "start", "event af_test"}, false}}) {
        SCOPED_TRACE(row.devKey);
        // One fake serves all the rows, so the calls of the row before must go first. The listener
        // is not cleared here.
        fake->calls.clear();
        GamePlayStatistics::skipStatistics = row.silenced;
        GamePlayStatistics::settings.attributionDevKey = row.devKey;
        // Without conversion data the same four calls are expected, init among them, but no
        // listener may remain registered.
        GamePlayStatistics::settings.getConversionData = row.conversion;
        // The switches above must be set before the starter exists, since it runs on them in the
        // frames that follow.
        auto& starter = start();
        frames(3);
        EXPECT_EQ(fake->calls, row.calls);
        EXPECT_EQ(fake->listener != nullptr, row.listens);
        // Each row removes its starter, so that it cannot add calls to the next row's list.
        starter.node().destroy();
        frames(1);
    }
}

}  // namespace
