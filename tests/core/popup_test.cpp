// Popups on the real game: the queue goes on only through StartNextAction after each hide, a
// popup closes once however often it is asked, the curtain calls back once, the spinner is
// reused, and the settings toggles show the stored state from their first frame.

#include "engine/popup/popup.hpp"
#include "board/rules/merge_signals.hpp"
#include "core/hud/reward_widget.hpp"
#include "core/meta_action_type.hpp"
#include "core/popups/curtain_popup.hpp"
#include "core/popups/popup_signals.hpp"
#include "core/popups/rate_us_popup.hpp"
#include "core/popups/settings_popup.hpp"
#include "core/popups/throbber_popup.hpp"
#include "core/sound_system.hpp"
#include "core/ui/two_state_button.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/core/preferences.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/ui/button.hpp"
#include "game_fixture.hpp"
#include "meta/aggregator/tasks_aggregator_popup.hpp"
#include "meta/chapters_system.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"
#include "meta/task_popup.hpp"
#include "meta/task_popup_opener.hpp"
#include "meta/tasks_system.hpp"
#include "state/records/profile.hpp"

namespace {

using quorbel::qarn::AppInfo;
namespace ui = quorbel::qarn::ui;
namespace signals = quorbel::qarn::signals;

using PopupTest = test::GameTest;

TEST_F(PopupTest, EachHideSendsStartNextActionOnceAndOnlyThenTheQueueGoesOn) {
    boot();
    closeOpeningScreens();
    std::vector<std::string> events;
    // The meta action queue's part: the next queued popup is shown on StartNextAction(false).
    auto next = signals::StartNextAction::connect([&](bool ignoreQueue) {
        events.emplace_back("next");
        if (!ignoreQueue) eng::popups().showNextQueued();
    });
    auto* first = ui::SupportGamePopup::ShowWithQueue(true);
    auto* second = ui::RateUsPopup::ShowWithQueue(true);
    ASSERT_TRUE(first && second);
    eng::Handle<eng::Popup> secondPopup(second->popUp());
    run(0.5);
    EXPECT_EQ(eng::popups().current(), first->popUp());
    EXPECT_EQ(secondPopup->state(), eng::Popup::State::Made);

    first->closeButton()->click();
    first->closeButton()->click();  // a second close while the first runs
    first->PlayHideAnimation();
    EXPECT_TRUE(first->isHideAnimationPlaying());
    EXPECT_TRUE(events.empty()) << "the queue must wait for the hide to finish";
    run(1);
    EXPECT_EQ(events, std::vector<std::string>{"next"});
    ASSERT_TRUE(secondPopup);
    EXPECT_TRUE(secondPopup->visible());
    EXPECT_EQ(eng::popups().current(), secondPopup.get());
}

TEST_F(PopupTest, WithoutItsCloseClipAPopupStillClosesAndSaysWhy) {
    boot();
    auto* popup = ui::SupportGamePopup::Show(true, true, eng::TargetCanvas::Default);
    ASSERT_TRUE(popup);
    eng::Handle<eng::Popup> framework(popup->popUp());
    // The animator keeps its controller but loses the close state's clip name.
    auto* animator = popup->node().component<eng::Animator>();
    auto controller = eng::AnimatorController::parse(
        nlohmann::json::parse(R"({"default": "shown", "states": {"shown": {}}})"), "test", {});
    animator->setController(std::make_shared<const eng::AnimatorController>(controller));
    int next = 0;
    auto c = signals::StartNextAction::connect([&](bool) { ++next; });
    popup->PlayHideAnimation();
    run(0.5);
    EXPECT_TRUE(logged("Wrong animation clip name"));
    EXPECT_TRUE(!framework || framework->state() == eng::Popup::State::Hidden);
    EXPECT_EQ(next, 1);
}

TEST_F(PopupTest, ShowIfNeededReusesTheCurrentPopupOfItsClass) {
    boot();
    auto* shown = ui::SettingsPopup::Show(true, true, eng::TargetCanvas::Default);
    ASSERT_TRUE(shown);
    EXPECT_EQ(ui::SettingsPopup::ShowIfNeeded(), shown);
    auto* rate = ui::RateUsPopup::ShowIfNeeded();  // another class: the settings go at once
    ASSERT_TRUE(rate);
    run(0.1);
    EXPECT_FALSE(ui::SettingsPopup::instance() && ui::SettingsPopup::instance()->popUp()->visible());
}

TEST_F(PopupTest, TheCurtainCallsBackOnceAndKeepsAnEarlierLock) {
    boot();
    int called = 0;
    signals::LockedTouchesSignal::dispatch();  // touches were locked before the curtain came
    ui::CurtainPopup::Show(ui::CurtainPopup::Scene::city, ui::CurtainPopup::Scene::merge, [&] { ++called; });
    ui::CurtainPopup::Show(ui::CurtainPopup::Scene::city, ui::CurtainPopup::Scene::merge, [&] { called += 10; });
    int unlocks = 0;
    auto c = signals::UnlockedTouchesSignal::connect([&] { ++unlocks; });
    run(1);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(ui::CurtainPopup::IsHidden());
    signals::MetaIsActiveSignal::dispatch();
    run(2);
    EXPECT_TRUE(ui::CurtainPopup::IsHidden());
    EXPECT_EQ(unlocks, 0) << "a lock from before the curtain stays";

    ui::CurtainPopup::Show(ui::CurtainPopup::Scene::merge, ui::CurtainPopup::Scene::city, [&] { ++called; });
    ui::CurtainPopup::SetUnlockedTouchesOnHideFinished();
    run(1);
    signals::MergeIsActiveSignal::dispatch();
    run(2);
    EXPECT_EQ(called, 2);
    EXPECT_EQ(unlocks, 1);
}

TEST_F(PopupTest, ASecondSpinnerReusesTheLiveOneAndOneHideEndsIt) {
    boot();
    auto* first = ui::ThrobberPopup::Show();
    auto* again = ui::ThrobberPopup::Show();
    ASSERT_TRUE(first);
    EXPECT_EQ(first, again);
    run(0.5);
    ui::ThrobberPopup::HidePopup();
    run(0.5);
    EXPECT_EQ(ui::ThrobberPopup::live(), nullptr);
    ui::ThrobberPopup::HidePopup();  // none alive: nothing happens
}

// The lock is one flag: a spinner that ends gives back only the lock it took itself.
TEST_F(PopupTest, ASpinnerKeepsALockThatWasThereBeforeIt) {
    boot();
    int unlocks = 0;
    auto c = signals::UnlockedTouchesSignal::connect([&] { ++unlocks; });
    signals::LockedTouchesSignal::dispatch();  // a curtain or a meta action holds touches
    ASSERT_TRUE(ui::ThrobberPopup::Show());
    run(0.5);
    ui::ThrobberPopup::HidePopup();
    run(0.5);
    ASSERT_EQ(ui::ThrobberPopup::live(), nullptr);
    EXPECT_EQ(unlocks, 0) << "the earlier lock must stay";

    signals::UnlockedTouchesSignal::dispatch();
    unlocks = 0;
    ASSERT_TRUE(ui::ThrobberPopup::Show());
    run(0.5);
    ui::ThrobberPopup::HidePopup();
    run(0.5);
    EXPECT_EQ(unlocks, 1) << "a spinner on free touches releases them when it ends";
}

// The task list closes as every popup does: one close sound, its buttons inert while it goes,
// and the queue told once it has gone.
TEST_F(PopupTest, TheTaskListClosesOnceWithTheCommonCloseAndTellsTheQueue) {
    boot();
    quorbel::qarn::mg::TaskPopupOpener::ShowAggregator();
    run(0.5);
    auto* list = quorbel::qarn::mg::TasksAggregatorPopup::instance();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->closeButton(), nullptr);
    int next = 0;
    auto c = signals::StartNextAction::connect([&](bool ignoreQueue) { next += ignoreQueue ? 100 : 1; });
    auto& sounds = AppInfo::soundSystem()->played();
    const auto from = sounds.size();
    list->closeButton()->click();
    list->closeButton()->click();
    EXPECT_TRUE(list->isHideAnimationPlaying());
    EXPECT_FALSE(list->closeButton()->interactable);
    run(1);
    int closes = 0;
    for (auto i = from; i < sounds.size(); ++i) closes += sounds[i].clip == "common_Close_Sound";
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(quorbel::qarn::mg::TasksAggregatorPopup::instance(), nullptr);
}

// A chapter screen closes only through its button, and as every popup does once it has gone.
TEST_F(PopupTest, TheChapterScreenIgnoresItsOverlayAndTellsTheQueueOnceHidden) {
    boot();
    eng::Node* screen = nullptr;
    ASSERT_TRUE(runUntil([&] { return (screen = eng::world().root().findTail("ChapterStartedPopup")) != nullptr; }));
    run(2);
    auto* popup = screen->component<eng::Popup>();
    ASSERT_NE(popup, nullptr);
    eng::Handle<eng::Popup> alive(popup);
    popup->clickOverlay();
    run(1);
    ASSERT_TRUE(alive) << "a tap beside the screen leaves it up";
    EXPECT_TRUE(alive->visible());
    int next = 0;
    auto c = signals::StartNextAction::connect([&](bool ignoreQueue) { next += ignoreQueue ? 100 : 1; });
    auto* ok = screen->findTail("OkButton")->component<eng::Button>();
    ok->click();
    run(0.1);
    EXPECT_FALSE(ok->interactable);
    run(3);
    EXPECT_FALSE(alive && alive->visible());
    EXPECT_EQ(next, 1);
}

// A dialogue or a chapter screen takes the player's whole attention: the popup that was up goes
// when it comes, rather than waiting under it for after.
class ShownOverAPopupTest : public test::GameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShownOverAPopupTest, ThePopupUnderItIsHidden) {
    namespace mg = quorbel::qarn::mg;
    boot();
    closeOpeningScreens();
    ASSERT_TRUE(
        runUntil([] { return mg::MetaActionsSystem::isQueueEmpty() && !mg::MetaActionsSystem::CurrentAction(); }));
    auto* settings = ui::SettingsPopup::Show(true, true, eng::TargetCanvas::Default);
    ASSERT_TRUE(settings);
    eng::Handle<eng::Popup> under(settings->popUp());
    run(0.5);
    const std::string screen = GetParam();
    if (screen == "DialogPopup") {
        mg::MetaActionsSystem::AddedMetaAction(mg::MetaActionType::SHOW_DIALOG, std::string("dialog_0"));
    } else {
        const auto* chapter = AppInfo::conf()->metaSystem->chaptersSystem().CurrentChapter();
        ASSERT_NE(chapter, nullptr);
        mg::MetaActionsSystem::AddedMetaAction(mg::MetaActionType::SHOW_CHAPTER_STARTED_SCREEN, chapter);
    }
    eng::Node* shown = nullptr;
    ASSERT_TRUE(runUntil([&] { return (shown = eng::world().root().findTail(screen)) != nullptr; }, 5));
    run(1);
    EXPECT_FALSE(under && under->visible()) << "the settings stayed open under " << screen;
    auto* popup = shown->component<eng::Popup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(eng::popups().current(), popup);
}
INSTANTIATE_TEST_SUITE_P(Screens, ShownOverAPopupTest, ::testing::Values("DialogPopup", "ChapterStartedPopup"));

// A task completed on the map flies its rewards to the bottom panel and then goes by itself; a
// popup shown over it meanwhile leaves it to land every flight.
TEST_F(PopupTest, APopupShownOverATaskPopupFlyingItsRewardsLetsEveryFlightLand) {
    namespace mg = quorbel::qarn::mg;
    options.noTutorial = true;
    boot();
    closeOpeningScreens();
    auto idle = [] { return mg::MetaActionsSystem::isQueueEmpty() && !mg::MetaActionsSystem::CurrentAction(); };
    ASSERT_TRUE(runUntil(idle));
    // The first story task gives energy, which does not fly; the second gives a chip.
    auto& tasks = AppInfo::conf()->metaSystem->tasksSystem();
    const auto current = tasks.GetCurrentTasks(mg::TasksSystem::TaskType::Task);
    ASSERT_FALSE(current.empty());
    signals::CompleteTaskSignal::dispatch(current.front());
    // The next task comes with its dialogue, which the player reads away.
    auto secondIsUp = [&] {
        if (auto* up = eng::popups().current()) eng::popups().hide(*up, true);
        for (auto* t : tasks.GetCurrentTasks(mg::TasksSystem::TaskType::Task))
            if (t->name == "task_1_002") return idle();
        return false;
    };
    ASSERT_TRUE(runUntil(secondIsUp));
    quorbel::qarn::db::PlayerProfileDiff coins;
    coins.coins = 1000;
    gs().commitChangeToPlayerProfile(coins, true, false);
    mg::TaskPopupOpener::Show("task_1_002");
    run(1);
    auto* task = mg::TaskPopup::instance();
    ASSERT_NE(task, nullptr);
    eng::Handle<eng::Popup> taskPopup(task->popUp());
    std::vector<eng::Handle<ui::RewardWidget>> flying;
    for (auto* w : task->rewards())
        if (!w->IsDayString() && !w->IsResourceReward()) flying.emplace_back(w);
    ASSERT_FALSE(flying.empty());
    const float flight = flying[0]->flightAnimationDuration;
    auto* complete = task->node().findTail("Complete_task_1_002");
    ASSERT_NE(complete, nullptr);
    complete->component<eng::Button>()->click();

    std::vector<double> launched(flying.size(), -1);
    double t = 0, gone = -1;
    auto watch = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i, t += 1.0 / 60) {
            for (std::size_t k = 0; k < flying.size(); ++k)
                if (launched[k] < 0 && flying[k] && flying[k]->node().findTail("Flight")) launched[k] = t;
            if (gone < 0 && !(taskPopup && taskPopup->visible())) gone = t;
            loop->frame();
        }
    };
    watch(0.3);  // the first reward is in the air
    ASSERT_NE(launched[0], -1.0);
    ASSERT_TRUE(ui::SettingsPopup::Show(true, true, eng::TargetCanvas::Default));
    watch(4);
    double last = 0;
    for (std::size_t k = 0; k < flying.size(); ++k) {
        EXPECT_GE(launched[k], 0) << "reward " << k << " never took off";
        last = std::max(last, launched[k]);
    }
    EXPECT_GE(gone, last + flight) << "the task popup went before its last reward landed";
    EXPECT_FALSE(taskPopup && taskPopup->visible()) << "the task popup must still go by itself";
}

// The popups of the shell, the services and the story close as every popup does: their buttons
// are inert from the moment the hide starts, and the queue is told exactly once when it has gone.
class CommonCloseTest : public test::GameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CommonCloseTest, ButtonsGoInertAndTheQueueIsToldOnceHidden) {
    boot();
    run(3);  // the opening chapter screen, if any, has come up
    auto* popup = eng::popups().get(GetParam());
    ASSERT_NE(popup, nullptr);
    eng::Handle<eng::Popup> alive(popup);
    eng::popups().show(*popup, true);
    run(0.5);
    ASSERT_TRUE(alive && alive->visible());
    std::vector<eng::Button*> buttons;
    alive->node().componentsInChildren(buttons, true);
    int next = 0;
    auto c = signals::StartNextAction::connect([&](bool ignoreQueue) { next += ignoreQueue ? 100 : 1; });
    eng::popups().hide(*alive, false);
    for (auto* b : buttons) EXPECT_FALSE(b->interactable) << b->node().name() << " still takes taps while hiding";
    run(1);
    EXPECT_FALSE(alive && alive->visible());
    EXPECT_EQ(next, 1);
}
INSTANTIATE_TEST_SUITE_P(Popups, CommonCloseTest,
                         ::testing::Values("TaskPopup", "DialogPopup", "SaveSyncPopup", "UpdateRequiredPopup",
                                           "NoInternetPopup"));

struct Stored {
    int music, sfx;
};
class SettingsToggleTest : public test::GameTest, public ::testing::WithParamInterface<Stored> {};

TEST_P(SettingsToggleTest, TogglesShowTheStoredStateFromTheFirstFrameAndFlipIt) {
    start();
    eng::preferences().setInt(quorbel::qarn::app::Prefs::MUSIC_PREFS_KEY, GetParam().music);
    eng::preferences().setInt(quorbel::qarn::app::Prefs::SFX_PREFS_KEY, GetParam().sfx);
    boot();
    auto* popup = ui::SettingsPopup::Show(true, true, eng::TargetCanvas::Default);
    ASSERT_TRUE(popup);
    run(1.0 / 60);
    auto sprite = [](bool on) {
        return std::string(on ? "sprites/ui/buttons/toggle_on" : "sprites/ui/buttons/toggle_off");
    };
    EXPECT_EQ(popup->musicSwitcher()->shownSprite(), sprite(GetParam().music == 1));
    EXPECT_EQ(popup->sfxSwitcher()->shownSprite(), sprite(GetParam().sfx == 1));
    popup->musicSwitcher()->switchState();
    EXPECT_EQ(AppInfo::soundSystem()->isBgMusicOn(), GetParam().music != 1);
    EXPECT_EQ(popup->musicSwitcher()->shownSprite(), sprite(GetParam().music != 1));
}
INSTANTIATE_TEST_SUITE_P(Stored, SettingsToggleTest, ::testing::Values(Stored{1, 1}, Stored{0, 1}, Stored{1, 0}));

TEST_F(PopupTest, RateUsCountsItsShowingsAndFinishesItsActionOnce) {
    boot();
    eng::preferences().setInt(quorbel::qarn::app::Prefs::GPS_RATE_US_COUNTER, 2);
    int finished = 0;
    auto c = quorbel::qarn::signals::MetaActionFinish::connect([&](quorbel::qarn::mg::MetaActionType t) {
        finished += t == quorbel::qarn::mg::MetaActionType::SHOW_RATE_US_POPUP;
    });
    auto* popup = ui::RateUsPopup::Show(true, false, eng::TargetCanvas::Default);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->count, 3);
    EXPECT_TRUE(logged("GPS_RATE_US_COUNTER is: 3"));
    run(0.5);
    popup->OnClickDislikeButtonHandler();
    run(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(eng::preferences().getInt(quorbel::qarn::app::Prefs::RATE_US_WAS_SHOWN, 0), 0);
}

// "Like" hands the player to the store's review flow: a flow that runs hides the popup, a step
// that fails is logged by name and leaves the popup open for "dislike" or close.
struct ReviewCase {
    const char* answer;
    const char* errorLine;  // nullptr: the flow ran
};

class RateUsReviewTest : public test::GameTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(RateUsReviewTest, LikeRunsTheStoreReviewInTwoSteps) {
    switches({{"notificationPermission", {{"answer", "accept"}, {"delaySeconds", 0}}},
              {"review", {{"answer", GetParam().answer}, {"delaySeconds", 0}}}});
    boot();
    auto* popup = ui::RateUsPopup::Show(true, false, eng::TargetCanvas::Default);
    ASSERT_TRUE(popup);
    eng::Handle<ui::RateUsPopup> live(popup);
    run(0.5);
    popup->OnClickLikeButtonHandler();
    run(2);
    EXPECT_EQ(eng::preferences().getInt(quorbel::qarn::app::Prefs::RATE_US_WAS_SHOWN, 0), 1);
    if (GetParam().errorLine) {
        EXPECT_TRUE(logged(GetParam().errorLine));
        ASSERT_TRUE(live) << "a failed review leaves the popup open";
        EXPECT_FALSE(eng::bindChild<eng::Button>(live->node(), "LikeButton").interactable);
    } else {
        EXPECT_FALSE(logged("ReviewFlow error"));
        EXPECT_FALSE(live) << "the popup hides once the flow has run";
    }
}
INSTANTIATE_TEST_SUITE_P(Answers, RateUsReviewTest,
                         ::testing::Values(ReviewCase{"fail", "RequestReviewFlow error: review flow unavailable"},
                                           ReviewCase{"accept", nullptr}, ReviewCase{"cancel", nullptr}));

}  // namespace
