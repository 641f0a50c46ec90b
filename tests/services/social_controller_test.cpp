// The game scene's social-network controller against a fake client: it readies the client once,
// reports the game's activation only to a ready client, and says so when the client cannot start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "platform/services.hpp"
#include "services/social_controller_mb.hpp"
#include "support/engine_fixture.hpp"

namespace {

using namespace quorbel::qarn;
using services::SocialControllerMB;

// Runs a SocialControllerMB in a scene node against a client that records its calls in order. The
// fixture hands the client to the platform services and keeps a plain pointer to it, through which
// each table row sets whether the client is already ready and whether it can start. Adding the
// component is enough to trigger the calls, and the test compares the recorded list and the error
// log with the row.
class FakeSocialClient : public platform::SocialLogin {
public:
    void login(std::function<void(const platform::SocialLoginResult&)>) override {}
    void loginStoreAccount(std::function<void(const platform::SocialLoginResult&)>) override {}
    bool loggedIn() override { return false; }
    void logout() override {}
    bool initialized() override { return ready; }
    void initialize(std::function<void()> done) override {
        calls.emplace_back("initialize");
        // The outcome is set before done() runs, so a callback that asks initialized() sees it.
        // With startsFine false, done() still comes but the client stays unready.
        ready = startsFine;
        done();
    }
    void activateApp() override { calls.emplace_back("activate"); }

    bool ready = false, startsFine = true;
    std::vector<std::string> calls;
};

class SocialControllerTest : public test::EngineTest {
protected:
    SocialControllerTest() {
        auto owned = std::make_unique<FakeSocialClient>();
        // The pointer is taken before the move, which empties owned; the services keep the client
        // alive from then on.
        fake = owned.get();
        platform::services().socialLogin_ = std::move(owned);
    }
    FakeSocialClient* fake = nullptr;
};

TEST_F(SocialControllerTest, ReadiesTheClientOnceAndReportsEachActivationOfTheGame) {
    struct Row {
        const char* name;
        bool readyAlready, startsFine;
        std::vector<std::string> calls;
        bool errorLine;
    };
    for (const Row& row : {Row{"first scene of the run", false, true, {"initialize", "activate"}, false},
                           Row{"a later scene", true, true, {"activate"}, false},
                           Row{"the client cannot start", false, false, {"initialize"}, true}}) {
        SCOPED_TRACE(row.name);
        fake->ready = row.readyAlready;
        fake->startsFine = row.startsFine;
        fake->calls.clear();
        bool errorLine = false;
        eng::LogSink sink([&](eng::LogLevel level, std::string_view) { errorLine |= level == eng::LogLevel::Error; });
        auto& node = root().createChild("Social");
        auto& controller = node.addComponent<SocialControllerMB>();
        EXPECT_EQ(SocialControllerMB::I, &controller);
        EXPECT_EQ(fake->calls, row.calls);
        EXPECT_EQ(errorLine, row.errorLine);
        // The rows share one static I, so the controller has to be gone before the next row
        // creates its own. The destruction is checked a frame later.
        node.destroy();
        frames(1);
        EXPECT_EQ(SocialControllerMB::I, nullptr);
    }
}

}  // namespace
