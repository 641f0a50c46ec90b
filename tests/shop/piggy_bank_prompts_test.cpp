// The piggy bank's prompts in the whole game on its own content, on the manual clock: it
// introduces itself once when it first comes on offer, comes up by itself at its minimum and at
// its capacity, comes again at the next start while it holds its minimum (the save owes it), and
// waits while another popup or the tutorial's guidance holds the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/app/app.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/const.hpp"
#include "core/signals/app_signals.hpp"
#include "engine/app/headless_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "game/game.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"
#include "meta/tasks_system.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/offers/piggy_bank_controller.hpp"
#include "shop/shop_system.hpp"
#include "shop/workers/ads_manager.hpp"
#include "state/config/config_store.hpp"
#include "state/game_state.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_folder.hpp"
#include "tutorial/tutorial_signals.hpp"

namespace {

namespace q = quorbel::qarn;
using Game = q::app::Game;

/// One run of the game on the test's data folder; a restart quits it and starts a new one on the
/// same save file and device preferences.
class PiggyBankPromptsTest : public test::EngineTest {
public:
    struct Run {
        std::unique_ptr<eng::Context> context;
        std::unique_ptr<eng::HeadlessLoop> loop;
        std::unique_ptr<Game> game;
    };

    ~PiggyBankPromptsTest() override { run_.reset(); }

    /// Starts the game (quitting a running one first) and closes the story's opening screens.
    void boot(bool tutorial) {
        run_.reset();
        run_ = std::make_unique<Run>();
        run_->context = std::make_unique<eng::Context>();
        run_->context->clock.useManual(eng::Clock::WallTime{std::chrono::hours(24 * 365 * 56 + 24 * ++runs_)});
        run_->loop = std::make_unique<eng::HeadlessLoop>(glm::ivec2{540, 960});
        q::app::Folders f{dir / (save + "/data"), dir / (save + "/services"), std::string(QARN_SOURCE_DIR) + "/content",
                          QARN_GENERATED_RESOURCES};
        const bool fresh = !std::filesystem::exists(f.data);
        std::filesystem::create_directories(f.data);
        std::filesystem::create_directories(f.services);
        std::ofstream(f.services / "services.json")
            << R"({"notificationPermission": {"answer": "accept", "delaySeconds": 0}})";
        q::app::Options options;
        options.noTutorial = !tutorial;
        run_->game = std::make_unique<Game>(f, options);
        ASSERT_EQ(run_->game->checkContent(), "");
        run_->game->start(run_->loop->lifecycle());
        eng::preferences().setInt(q::app::Prefs::TERMS_OF_SERVICE_WAS_SHOWN, 1);
        ASSERT_TRUE(runUntil([] {
            auto* shop = q::shop::currentShopSystem();
            return q::App::I() && q::App::I()->startStep() == 12 && shop && shop->getShopIsReady();
        }));
        if (fresh) {
            ASSERT_TRUE(runUntil([] { return q::mg::MetaActionsSystem::CurrentAction() != nullptr; }));
            ASSERT_TRUE(runUntil([] {
                for (const char* path : {"ChapterStartedPopup/Container/OkButton", "DialogPopup/Container/NextButton"})
                    if (auto* b = eng::world().root().findTail(path); b && b->activeInHierarchy())
                        b->component<eng::Button>()->onClick.dispatch();
                return !q::mg::MetaActionsSystem::CurrentAction() && q::mg::MetaActionsSystem::isQueueEmpty();
            }));
        }
    }

    bool runUntil(const std::function<bool()>& done, double seconds = 60) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            run_->loop->frame();
        }
        return done();
    }
    void run(double seconds) {
        runUntil([] { return false; }, seconds);
    }

    q::db::GameState& gs() { return *q::AppInfo::gameState(); }
    q::shop::PiggyBankController& piggy() { return q::shop::currentShopSystem()->piggyBank(); }
    std::string onScreen() {
        auto* popup = eng::popups().current();
        return popup ? popup->popupName() : std::string();
    }
    void tap(const char* path) {
        auto* node = eng::world().root().findTail(path);
        ASSERT_TRUE(node && node->activeInHierarchy()) << path;
        node->component<eng::Button>()->onClick.dispatch();
    }

    /// Completes the story task that puts the piggy bank on offer.
    void putPiggyBankOnOffer() {
        const auto* offer = q::AppInfo::conf()->content->shopOffers.find("piggy_bank_01");
        ASSERT_TRUE(offer && offer->visibleSinceCompletionTask);
        const auto& name = offer->visibleSinceCompletionTask->name;
        if (auto task = gs().getTask(name)) {
            task->isCompleted = true;
            gs().updateTask(*task);
        } else {
            gs().insertTask({name, false, true, std::nullopt});
        }
        q::signals::TaskCompleteTutorialSignal::dispatch(name);
        ASSERT_TRUE(runUntil([] { return q::shop::currentShopSystem()->IsPiggyBankActiveAndAvailable(); }));
    }

    /// Waits up to `seconds` for the piggy bank's popup, closing the shop's automatic offer on
    /// the way, and closes it; where it said it was opened from, or none when it did not come.
    std::optional<std::string> prompted(double seconds = 6) {
        const auto before = lines().size();
        const bool came = runUntil(
            [&] {
                if (onScreen() == "SpecialOfferPopup") tap("SpecialOfferPopup/Container/Close");
                return onScreen() == "PiggyBankPopup";
            },
            seconds);
        if (!came) return std::nullopt;
        run(1);
        tap("PiggyBankPopup/Container/Close");
        EXPECT_TRUE(runUntil([&] { return onScreen().empty(); }, 3));
        const auto all = lines();
        for (auto i = before; i < all.size(); ++i)
            if (const auto at = all[i].find(",from: ");
                all[i].starts_with("id: piggy_bank_01") && at != std::string::npos)
                return all[i].substr(at + 7, all[i].find(',', at + 7) - at - 7);
        ADD_FAILURE() << "the popup went without its report";
        return std::string();
    }

    std::string owedInSave() { return gs().getPiggyBankShowIsPending().value_or("(none)"); }

    std::vector<std::string> lines() {
        std::lock_guard lock(logMutex_);
        return logLines_;
    }

    test::TempFolder dir;
    std::string save = "save";  // the game's folders under `dir`
    std::unique_ptr<Run> run_;
    int runs_ = 0;
    std::mutex logMutex_;
    std::vector<std::string> logLines_;
    eng::LogSink sink_{[this](eng::LogLevel, std::string_view text) {
                           std::lock_guard lock(logMutex_);
                           logLines_.emplace_back(text);
                       },
                       eng::LogLevel::Info};
};

// The content's piggy bank, filled in steps that pass below, onto and between its two marks.
TEST_F(PiggyBankPromptsTest, ItIntroducesItselfOnceThenComesUpAtItsMinimumAndAtItsCapacityOnly) {
    boot(false);
    putPiggyBankOnOffer();
    EXPECT_EQ(prompted(), "auto_states") << "the introduction, with no gems yet";
    const int least = piggy().MinGemsTarget(), most = piggy().GemsTarget();
    ASSERT_GT(least, 1);
    ASSERT_GT(most - least, 1);
    struct Step {
        int gems;
        bool prompts;
        const char* why;
    };
    const Step steps[] = {
        {least / 2, false, "below the minimum"},
        {least - least / 2, true, "the minimum reached"},
        {(most - least) / 2, false, "between the marks"},
        {most - least - (most - least) / 2, true, "the capacity reached"},
        {5, false, "full: nothing more"},
    };
    for (const auto& step : steps) {
        piggy().AddGems(step.gems);
        const auto from = prompted(3);
        EXPECT_EQ(from.has_value(), step.prompts) << step.why << " at " << piggy().GetGemsCount();
        if (from) EXPECT_EQ(*from, "auto_states") << step.why;
    }
    EXPECT_EQ(piggy().GetGemsCount(), most);
    // Back from the board with nothing owed, it stays away.
    q::signals::SwitchToMergeSignal::dispatch();
    run(3);
    q::signals::SwitchToMetaSignal::dispatch();
    EXPECT_EQ(prompted(), std::nullopt);
    EXPECT_EQ(owedInSave(), "False");
}

TEST_F(PiggyBankPromptsTest, AtEachStartItComesWhileItHoldsItsMinimumAndADebtCalledOffByTheBoardIsKept) {
    boot(false);
    putPiggyBankOnOffer();
    ASSERT_EQ(prompted(), "auto_states");
    // Below the minimum a new start owes nothing.
    const int least = piggy().MinGemsTarget();
    ASSERT_GT(least, 1);
    piggy().AddGems(least / 2);
    boot(false);
    EXPECT_EQ(prompted(), std::nullopt);
    EXPECT_EQ(owedInSave(), "False");
    // The minimum reached behind another popup; the switch to the board calls the prompt off and
    // the save owes it; the game is closed there.
    auto* settings = eng::popups().get("SettingsPopup");
    ASSERT_TRUE(settings);
    eng::popups().enqueue(*settings, true);
    piggy().AddGems(least - least / 2);
    run(2);
    ASSERT_EQ(onScreen(), "SettingsPopup");
    q::signals::SwitchToMergeSignal::dispatch();
    run(1);
    EXPECT_EQ(owedInSave(), "True");
    boot(false);
    EXPECT_EQ(piggy().GetGemsCount(), least) << "the count is kept in the save";
    EXPECT_EQ(prompted(), "auto_states");
    EXPECT_EQ(owedInSave(), "False");
    boot(false);
    EXPECT_EQ(prompted(), "auto_states") << "every start while it holds its minimum";
}

TEST_F(PiggyBankPromptsTest, ItWaitsWhileAnotherPopupOrTheTutorialsGuidanceHoldsTheScreen) {
    struct Hold {
        const char* what;
        bool tutorial;
        std::function<void(PiggyBankPromptsTest&)> take, release;
    };
    const Hold holds[] = {
        {"another popup", false,
         [](PiggyBankPromptsTest&) { eng::popups().enqueue(*eng::popups().get("SettingsPopup"), true); },
         [](PiggyBankPromptsTest&) { eng::popups().hideCurrent(true); }},
        // With the screen clear only the shop's own guidance, not yet given, holds it back.
        {"the shop's guidance", true,
         [](PiggyBankPromptsTest&) { EXPECT_FALSE(q::AppInfo::GetIsShopTutorialStepCompleted()); },
         [](PiggyBankPromptsTest& t) {
             t.gs().updateTutorialStepAvailabilityAndCompletion("step_18_0_meta_blockShop", false, true);
         }},
    };
    for (const auto& hold : holds) {
        SCOPED_TRACE(hold.what);
        save = hold.what;
        boot(hold.tutorial);
        putPiggyBankOnOffer();
        // Whatever the first task brings up (its popup under the guidance, the shop's offer, the
        // introduction) goes first.
        runUntil(
            [&] {
                if (!onScreen().empty()) eng::popups().hideCurrent(true);
                return false;
            },
            3);
        ASSERT_EQ(onScreen(), "");
        hold.take(*this);
        piggy().AddGems(piggy().MinGemsTarget());
        EXPECT_EQ(prompted(4), std::nullopt);
        hold.release(*this);
        EXPECT_EQ(prompted(), "auto_states");
    }
}

// An order whose coins bring the piggy bank to its minimum also offers to double those coins: the
// piggy bank comes first and stays until the player answers it, and the doubling follows it.
TEST_F(PiggyBankPromptsTest, AnOrderThatFillsItToItsMinimumAndOffersToDoubleItsCoinsShowsBothInTurn) {
    boot(false);
    putPiggyBankOnOffer();
    ASSERT_EQ(prompted(), "auto_states");
    gs().setAdsIsUnlocked(true);
    auto* ads = q::App::I()->adsManager.get();
    ASSERT_TRUE(ads && runUntil([&] { return ads->isReady(); }));
    piggy().AddGems(piggy().MinGemsTarget() - 1);
    ASSERT_TRUE(runUntil([&] { return onScreen().empty(); }, 3));
    // The story's first order that offers the doubling.
    const q::db::propSO::Task* order = nullptr;
    for (const auto& task : q::AppInfo::conf()->content->tasks.all())
        if (task->isOrder() && task->adsDoubleEnable) {
            order = task.get();
            break;
        }
    ASSERT_TRUE(order && order->rewardCoins > 0);
    auto& tasks = q::AppInfo::conf()->metaSystem->tasksSystem();
    ASSERT_TRUE(tasks.InsertTaskToDB(order->name));
    const auto before = lines().size();
    q::signals::CompleteTaskSignal::dispatch(order);
    run(2);
    EXPECT_GE(piggy().GetGemsCount(), piggy().MinGemsTarget());
    EXPECT_EQ(onScreen(), "PiggyBankPopup") << "the piggy bank is the player's to answer";
    const auto declined = [&] {
        const auto all = lines();
        return std::count_if(all.begin() + static_cast<std::ptrdiff_t>(before), all.end(),
                             [](const std::string& l) { return l.starts_with("id: piggy_bank_01"); });
    };
    EXPECT_EQ(declined(), 0) << "nobody has answered the piggy bank yet";
    if (onScreen() == "PiggyBankPopup") tap("PiggyBankPopup/Container/Close");
    EXPECT_TRUE(runUntil([&] { return onScreen() == "DoubleCoinsPopup"; }, 3)) << "the doubling follows";
    EXPECT_EQ(declined(), 1);
}

}  // namespace
