// The tutorial as the player sees it, in the real game: the dimmed screen, the lifted button
// with its finger, the character's words, the board finger with its window, and the floating
// text hints over the board and the map.

#include <algorithm>
#include <fstream>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "board/rules/merge_signals.hpp"
#include "board/rules/merge_system.hpp"
#include "board/view/merge_field_mb.hpp"
#include "board/view/storehouse_qarn_popup.hpp"
#include "core/app_conf.hpp"
#include "core/game_fixture.hpp"
#include "core/game_mode_selector.hpp"
#include "core/hud/hud_signals.hpp"
#include "core/popups/popup_signals.hpp"
#include "core/signals/app_signals.hpp"
#include "core/ui/text_hints/text_hint_message.hpp"
#include "core/ui/text_hints/text_hint_message_pool.hpp"
#include "core/ui/text_hints/text_hint_message_system.hpp"
#include "core/ui/tutorial_marked_ui_element.hpp"
#include "engine/core/context.hpp"
#include "engine/input/input.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/shop_system.hpp"
#include "state/config/config_store.hpp"
#include "state/config/field.hpp"
#include "state/config/records.hpp"
#include "tutorial/tutorial_signals.hpp"
#include "tutorial/tutorial_step.hpp"
#include "tutorial/tutorial_system.hpp"
#include "tutorial/view/board/merge_tutorial_animations_controller.hpp"
#include "tutorial/view/board/tutorial_cutout_masks_controller.hpp"
#include "tutorial/view/marks/tutorial_highlight_overlay_controller.hpp"
#include "tutorial/view/marks/tutorial_info_widget.hpp"

namespace {

using namespace quorbel::qarn;
using namespace quorbel::qarn::tutorial;

template <class T>
T* find() {
    return eng::world().root().componentInChildren<T>(true);
}
template <class T>
std::vector<T*> findAll() {
    std::vector<T*> out;
    eng::world().root().componentsInChildren(out, true);
    return out;
}

TutorialMarkedUIElement* mark(const std::string& id) {
    for (auto* m : findAll<TutorialMarkedUIElement>())
        if (m->markedUIElementTextId() == id && m->node().activeInHierarchy()) return m;
    return nullptr;
}

/// The live messages, shown or waiting.
std::vector<TutorialInfoWidget*> widgets() {
    std::vector<TutorialInfoWidget*> out;
    for (auto* w : findAll<TutorialInfoWidget>())
        if (!w->node().destroyed()) out.push_back(w);
    return out;
}

class TutorialViewsTest : public test::GameTest {
protected:
    TutorialSystem& system() { return *AppInfo::conf()->tutorialSystem; }
    std::string runningStep() {
        const auto& steps = system().activeTutorialSteps();
        return steps.empty() ? std::string() : steps.back()->config().textID;
    }
    bool lifted(const TutorialMarkedUIElement& m) {
        auto* canvas = m.node().component<eng::Canvas>();
        return canvas && canvas->overrideSorting && canvas->sortingOrder == m.highlightCanvasOverrideSortingOrder;
    }
    /// The player closes the chapter's opening screen and reads the first story: the first task is
    /// offered to buy.
    void readTheFirstStory() {
        // The chapter's screen and the first story: their buttons until nothing more is shown.
        ASSERT_TRUE(runUntil([] { return mg::MetaActionsSystem::CurrentAction(); }));
        ASSERT_TRUE(runUntil(
            [] {
                for (const char* path : {"ChapterStartedPopup/Container/OkButton",
                                         "ChapterFinishedPopup/Container/OkButton", "DialogPopup/Container/NextButton"})
                    if (auto* b = eng::world().root().findTail(path); b && b->activeInHierarchy())
                        b->component<eng::Button>()->onClick.dispatch();
                return !mg::MetaActionsSystem::CurrentAction() && mg::MetaActionsSystem::isQueueEmpty();
            },
            120));
        signals::DialogStartedTutorialSignal::dispatch("dialog_0");
        signals::DialogFinishedSignal::dispatch("dialog_0");
    }
    /// ... then buys the first task and is asked to go to the board.
    void playToTheBoardButton() {
        readTheFirstStory();
        // The task's popup opens once the step's words have shown; the task is bought in it.
        ASSERT_TRUE(runUntil([] { return eng::popups().current() != nullptr; }));
        signals::TaskCompleteTutorialSignal::dispatch("task_1_001");
        ASSERT_EQ(runningStep(), "step_03_meta_goToBoard");
        run(2);
    }
};

TEST_F(TutorialViewsTest, AMapStepDimsTheMapAndLiftsItsButtonWithAFingerAndTheCharactersWords) {
    boot();
    playToTheBoardButton();
    auto* overlay = find<TutorialHighlightOverlayController>();
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->overlayShown());
    auto* play = mark("ToMergeButton");
    ASSERT_TRUE(play);
    EXPECT_TRUE(lifted(*play)) << "above the dimmed screen";
    EXPECT_TRUE(play->highlightIsActive);
    EXPECT_TRUE(play->animationGOIsActive());
    // A framed window is cut into the dimmed map around the button.
    auto* masks = find<TutorialCutoutMasksController>();
    ASSERT_TRUE(masks);
    const auto window = masks->openWindow();
    ASSERT_TRUE(window);
    const auto button = play->node().component<eng::RectTransform>()->worldRect();
    EXPECT_LT(window->min.x, button.min.x);
    EXPECT_LT(window->min.y, button.min.y);
    EXPECT_GT(window->max.x, button.max.x);
    EXPECT_GT(window->max.y, button.max.y);
    auto* cart = mark("CartButton");
    ASSERT_TRUE(cart);
    EXPECT_TRUE(cart->interactionIsBlocked);
    EXPECT_FALSE(cart->node().component<eng::Button>()->interactable);
    ASSERT_EQ(widgets().size(), 1u);
    EXPECT_EQ(widgets()[0]->textLocId(), "tutorial_step_03_meta_goToBoard");
    // The words wait behind the task popup the first task was bought in.
    ASSERT_TRUE(eng::popups().current());
    EXPECT_FALSE(widgets()[0]->shown());
    eng::popups().hideCurrent(true);
    run(1);
    EXPECT_TRUE(widgets()[0]->shown());

    // Switching off leaves nothing dimmed, lit, blocked or said.
    signals::DeactivateTutorialSignal::dispatch();
    run(1);
    EXPECT_FALSE(overlay->overlayShown());
    EXPECT_FALSE(masks->openWindow());
    EXPECT_FALSE(lifted(*play));
    EXPECT_FALSE(play->animationGOIsActive());
    EXPECT_FALSE(cart->interactionIsBlocked);
    EXPECT_TRUE(cart->node().component<eng::Button>()->interactable);
    EXPECT_TRUE(widgets().empty());
}

TEST_F(TutorialViewsTest, TheStorehouseBuyCellIsMarkedSoItsStepPointsAtItAndEndsWhenItIsTapped) {
    boot();
    auto* popup = StorehouseQarnPopup::Show(true);
    ASSERT_TRUE(popup);
    // The cell a player buys a place with, as the storehouse shows it while a place is for sale.
    eng::templates().instantiate("popups/storehouse_buy_cell", popup->node());
    run(2);
    auto* cell = mark("StorehouseBuyCell");
    ASSERT_TRUE(cell) << "the step that asks to buy a place has nothing to point at";
    std::vector<std::string> heard;
    auto conn = signals::InteractWithUITutorialSignal::connect([&](const std::string& id) { heard.push_back(id); });
    auto* button = cell->node().component<eng::Button>();
    ASSERT_TRUE(button);
    button->onClick.dispatch();
    EXPECT_EQ(heard, std::vector<std::string>{"StorehouseBuyCell"});
}

TEST_F(TutorialViewsTest, TheWordsAboutBuyingTheFirstTaskStandOverItsPopupWhileItShows) {
    boot();
    readTheFirstStory();
    ASSERT_EQ(runningStep(), "step_02_meta_buyFirstTask");
    auto* popups = eng::world().root().find("PopupsCanvas");
    ASSERT_TRUE(popups);
    const int popupsOrder = popups->component<eng::Canvas>()->sortingOrder;
    auto order = [] { return widgets().at(0)->node().component<eng::Canvas>()->sortingOrder; };
    ASSERT_TRUE(runUntil([] {
        auto* task = eng::world().root().findTail("TaskPopup");
        return task && task->activeInHierarchy() && widgets().size() == 1 && widgets()[0]->shown();
    }));
    run(0.5);
    EXPECT_GT(order(), popupsOrder) << "drawn over the task popup's shade";
    eng::popups().hideCurrent(true);
    run(0.5);
    EXPECT_LT(order(), popupsOrder) << "back below the popups once it has gone";
}

TEST_F(TutorialViewsTest, TheBoardFingerDragsTheRightHammerOntoTheLeftInsideAWindowWithTheWordsAbove) {
    boot();
    playToTheBoardButton();
    signals::SwitchToMergeSignal::dispatch();
    ASSERT_TRUE(
        runUntil([&] { return GameModeSelector::IsShowMerge() && runningStep() == "step_04_merge_mergeHammers"; }));
    run(2);
    auto* fingers = find<MergeTutorialAnimationsController>();
    auto* masks = find<TutorialCutoutMasksController>();
    auto* board = AppInfo::conf()->mergeSystem->field().mergeFieldMB;
    ASSERT_TRUE(fingers && masks && board);

    const auto cells = fingers->hintedCells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].propTypeTextID, "workplace_01");
    EXPECT_GT(cells[0].colNumber, cells[1].colNumber) << "two hammers are shown from right to left";
    EXPECT_EQ(fingers->fingerCount(), 1u);
    EXPECT_EQ(MergeTutorialAnimationsController::activeAnimationString(), "mergeFinger:workplace_01");

    const auto window = masks->openWindow();
    ASSERT_TRUE(window);
    for (const auto& c : cells) EXPECT_TRUE(window->contains(board->cellScreenPosition(c.tilePos())));
    ASSERT_EQ(widgets().size(), 1u);
    EXPECT_GT(widgets()[0]->node().worldPosition().y, window->max.y) << "the words stand above the window";

    // The merge ends the step: the next one points at the generator with the wide window.
    signals::MergeChipResultTutorialSignal::dispatch("workplace_02");
    ASSERT_EQ(runningStep(), "step_05_merge_tapGenerator");
    run(2);
    ASSERT_EQ(fingers->hintedCells().size(), 1u);
    EXPECT_EQ(fingers->hintedCells()[0].propTypeTextID, "workplace_04");
    EXPECT_EQ(fingers->fingerCount(), 1u);
    EXPECT_EQ(masks->maskCount(), 1u) << "the hammers' window went with their step";
    const auto wide = masks->openWindow();
    ASSERT_TRUE(wide);
    const auto g = board->cellScreenPosition(fingers->hintedCells()[0].tilePos());
    const auto cell = board->cellScreenPosition({1, 0, 0}).x - board->cellScreenPosition({0, 0, 0}).x;
    EXPECT_NEAR(wide->max.x - wide->min.x, 4 * cell, cell * 0.6f) << "four columns";
    EXPECT_NEAR(wide->max.y - wide->min.y, 2 * cell, cell * 0.6f) << "two rows";
    EXPECT_TRUE(wide->contains(g));
    EXPECT_TRUE(wide->contains(g + glm::vec2(-2 * cell, cell))) << "two columns left and a row up";
}

// A save that has come as far as the first empty bar: every step before the out-of-energy one done,
// the board on screen and the starter pack on sale (its task written done ahead of the story), so
// that anything the energy popup could lead on to is there.
class OutOfEnergyStepTest : public TutorialViewsTest {
protected:
    /// The story task that puts the special offers on sale; empty leaves the save as the story has it
    /// at chapter one's end, with none on sale yet.
    virtual const char* saleTask() const { return "task_2_010"; }
    void SetUp() override {
        boot();
        std::ifstream file(std::string(QARN_SOURCE_ROOT) + "/content/config/tutorialSteps.json");
        for (const auto& step : nlohmann::json::parse(file)) {
            const auto id = step.value("textID", "");
            if (id == "step_32_merge_needEnergy") break;
            if (gs().getTutorialStep(id))
                gs().updateTutorialStepAvailabilityAndCompletion(id, false, true);
            else
                gs().insertTutorialStep(id, false, true);
        }
        // The story up to chapter one's last task, where the bar runs empty.
        auto done = [this](const std::string& id) {
            const db::orm::Task task{id, false, true, std::nullopt};
            gs().getTask(task.textID) ? gs().updateTask(task) : gs().insertTask(task);
        };
        for (int n = 1; n <= 17; ++n) done(fmt::format("task_1_{:03d}", n));
        signals::TaskCompleteTutorialSignal::dispatch("task_1_017");
        if (*saleTask()) {
            done(saleTask());
            signals::TaskCompleteTutorialSignal::dispatch(saleTask());
        }
        signals::SwitchToMergeSignal::dispatch();
        ASSERT_TRUE(runUntil([] { return GameModeSelector::IsShowMerge(); }));
        run(2);
        db::PlayerProfileDiff empty;
        empty.energy = -AppInfo::GetCurrentEnergy();
        gs().commitChangeToPlayerProfile(empty, true, true);
        if (*saleTask()) {
            ASSERT_TRUE(runUntil([] {
                auto* shop = shop::currentShopSystem();
                return shop && shop->IsSpecialOfferActiveAndAvailable();
            })) << "no special offer on sale: nothing could follow the energy popup";
            // The starter pack comes up as it goes on sale; the player has closed it long ago.
            ASSERT_TRUE(runUntil(
                [] {
                    if (auto* popup = eng::popups().current(); popup && popup->popupName() != "SpecialOfferPopup")
                        eng::popups().hideCurrent(true);
                    return shown("SpecialOfferPopup");
                },
                20));
        } else {
            run(5);
            auto* shop = shop::currentShopSystem();
            ASSERT_TRUE(shop);
            ASSERT_FALSE(shop->IsSpecialOfferActiveAndAvailable()) << "a special offer is on sale at chapter one's end";
        }
        closeOpeningScreens();
        // The player taps a generator with the bar empty.
        signals::KickGeneratorNoEnergy::dispatch();
        ASSERT_TRUE(runUntil([&] { return runningStep() == "step_32_merge_needEnergy"; }));
        run(2);
    }
    /// A finger's press and release on the middle of what the node shows, as the window gets them.
    void tapOn(eng::Node& node) {
        auto* canvas = node.componentInParent<eng::Canvas>();
        auto* rect = node.component<eng::RectTransform>();
        ASSERT_TRUE(canvas && rect);
        const auto r = rect->worldRect();
        auto at = canvas->worldToScreen((r.min + r.max) * 0.5f);
        at.y = eng::screen().size().y - at.y;
        eng::input().handle({eng::PointerEvent::Kind::Down, 0, at});
        run(0.1);
        eng::input().handle({eng::PointerEvent::Kind::Up, 0, at});
        run(0.1);
    }
    void TearDown() override {
        game.reset();
        loop.reset();
        restarted_.reset();
    }
    /// Quits the game and starts it again on the same save a moment later, as a player who
    /// closes the app: a new engine run, the clock going on from where it stood.
    void restart() {
        const auto at = eng::clock().now();
        game.reset();
        loop.reset();
        restarted_ = std::make_unique<eng::Context>();
        restarted_->clock.useManual(at + std::chrono::seconds(5));
        loop = std::make_unique<eng::HeadlessLoop>(glm::ivec2{540, 960});
        boot();
    }
    static bool shown(const char* name) {
        auto* popup = eng::popups().current();
        return popup && popup->popupName() == name;
    }
    // Closes the open energy popup with its own button, as a player declines it, and gives
    // whatever it leads on to the time to come up.
    void closeTheEnergyPopupAndWait() {
        auto* close = eng::world().root().findTail("EnergyPopup/Container/Close");
        ASSERT_TRUE(close && close->activeInHierarchy());
        run(1);
        tapOn(*close);
        ASSERT_TRUE(runUntil([] { return !shown("EnergyPopup"); }, 5));
        run(5);
    }

    // Taps the lit counter as the player does: the energy popup opens and the step lets go.
    void tapTheLitCounterAndExpectTheStepToEnd() {
        auto* counter = mark("EnergyWidget");
        ASSERT_TRUE(counter) << "the step has nothing to point at";
        tapOn(counter->node());
        EXPECT_TRUE(runUntil([] { return shown("EnergyPopup"); }, 3)) << "the tap on the counter opened nothing";
        EXPECT_NE(runningStep(), "step_32_merge_needEnergy") << "the step still holds the player after its tap";
    }

private:
    std::unique_ptr<eng::Context> restarted_;
};

TEST_F(OutOfEnergyStepTest, TheFirstTapOnTheLitCounterOpensTheEnergyPopupAndEndsTheStep) {
    tapTheLitCounterAndExpectTheStepToEnd();
}

// The same save as the story leaves it at chapter one's end: the special offers go on sale later.
class OutOfEnergyStepAsTheStoryHasItTest : public OutOfEnergyStepTest {
protected:
    const char* saleTask() const override { return ""; }
};

// A player who opens the energy popup from the lit counter and closes it without the free refill
// meets no offer behind it: an empty bar opened from the counter leads on to the special offer on
// sale, and none is on sale yet at the step.
TEST_F(OutOfEnergyStepAsTheStoryHasItTest, DecliningTheFreeRefillFromTheLitCounterBringsNoOffer) {
    std::vector<std::string> offers;
    auto seen = signals::OnShowPopup::connect([&](eng::Popup* popup) {
        static const std::string_view kinds[] = {"SpecialOfferPopup", "PiggyBankPopup", "DoubleCoinsPopup",
                                                 "RateUsPopup"};
        if (popup && std::ranges::find(kinds, popup->popupName()) != std::end(kinds))
            offers.emplace_back(popup->popupName());
    });
    auto* counter = mark("EnergyWidget");
    ASSERT_TRUE(counter);
    tapOn(counter->node());
    ASSERT_TRUE(runUntil([] { return shown("EnergyPopup"); }, 3));
    ASSERT_NO_FATAL_FAILURE(closeTheEnergyPopupAndWait());
    EXPECT_EQ(offers, std::vector<std::string>{}) << "an offer came up after the player closed the energy popup";
}

TEST_F(OutOfEnergyStepAsTheStoryHasItTest, APlayerWhoLetsTheStepPassMeetsNoSecondOfferAfterTheEnergyPopup) {
    std::vector<std::string> offers;
    auto seen = signals::OnShowPopup::connect([&](eng::Popup* popup) {
        if (popup && popup->popupName() == "SpecialOfferPopup") offers.emplace_back(popup->popupName());
    });
    // The step does not end by itself: another generator tap asks only for the step again.
    run(10);
    ASSERT_EQ(runningStep(), "step_32_merge_needEnergy");
    signals::KickGeneratorNoEnergy::dispatch();
    run(2);
    EXPECT_EQ(runningStep(), "step_32_merge_needEnergy");
    // The step passes without the counter's tap, as for a player who has the tutorial off or left
    // it; then a generator tap on the empty bar opens the energy popup by itself.
    ASSERT_FALSE(system().activeTutorialSteps().empty());
    signals::ForceStepComplete::dispatch(&*system().activeTutorialSteps().back());
    run(2);
    ASSERT_NE(runningStep(), "step_32_merge_needEnergy");
    signals::ShowShopWithMessageSignal::dispatch(db::propSO::ShopBlock::BlockType::ENERGY, glm::vec3(0),
                                                 shop::InfoMessageType::mergeField);
    ASSERT_TRUE(runUntil([] { return shown("EnergyPopup"); }, 3)) << "the empty bar opened no energy popup";
    ASSERT_NO_FATAL_FAILURE(closeTheEnergyPopupAndWait());
    EXPECT_EQ(offers, std::vector<std::string>{}) << "the starter pack came up again within the first hour";
}

// The game closed while the step waits for the counter's tap: after the restart the step is
// there again with the counter lit, and its tap still ends it.
TEST_F(OutOfEnergyStepTest, AfterARestartDuringTheStepTheLitCounterStillEndsIt) {
    restart();
    closeOpeningScreens();
    const auto row = gs().getTutorialStep("step_32_merge_needEnergy");
    ASSERT_TRUE(row);
    ASSERT_FALSE(row->isCompleted) << "the step was done without its tap";
    ASSERT_TRUE(runUntil([&] { return runningStep() == "step_32_merge_needEnergy"; }, 10))
        << "the step is neither done nor shown after the restart: the player is stuck";
    // What the start-up brings (an event's opening screen) is closed first, as a player does.
    run(2);
    closeOpeningScreens();
    tapTheLitCounterAndExpectTheStepToEnd();
}

TEST(TextHintPictureTest, PraiseFollowsTheLevelAndEveryKindHasItsPicture) {
    TextHintMessageSystem settings;
    struct Case {
        TextHintMessageType type;
        int level;
        const char* picture;
    } cases[] = {
        {TextHintMessageType::MERGE, 4, ""},
        {TextHintMessageType::MERGE, 5, "Good"},
        {TextHintMessageType::MERGE, 12, "Perfect"},
        {TextHintMessageType::MERGE, 13, ""},
        {TextHintMessageType::KICK_GENERATOR, 0, "Luck"},
        {TextHintMessageType::BOARD_FULL, 0, "BoardFull"},
        {TextHintMessageType::YUMMYMAP, 0, "YummyMap"},
    };
    for (const auto& c : cases) EXPECT_EQ(settings.GetPictureName(c.type, c.level), c.picture) << c.level;
    EXPECT_THROW((void)settings.GetPictureName(TextHintMessageType::NONE, 0), std::out_of_range);
    EXPECT_THROW((void)settings.GetPictureName(static_cast<TextHintMessageType>(18), 0), std::out_of_range);
}

class TextHintsTest : public test::GameTest {
protected:
    using Pool = TextHintMessagePoolingObjects;
    std::vector<const TextHintMessage*> shown(Pool::Kind kind) {
        std::vector<const TextHintMessage*> on;
        if (auto* pool = Pool::I(kind))
            for (const auto& h : pool->pooled())
                if (h && h->node().activeSelf()) on.push_back(h.get());
        return on;
    }
};

TEST_F(TextHintsTest, APopupTakesInterfaceHintsAwayButLeavesBoardHintsAndAStepSilencesTheBoard) {
    options.noTutorial = true;
    boot();
    TextHintMessageSystem::ShowTextHintMessageMerge(0, 0, TextHintMessageType::MERGE, 6);
    TextHintMessageSystem::ShowTextHintMessageUI(200, 300, TextHintMessageType::BOARD_FULL);
    TextHintMessageSystem::ShowTextHintMessageOverlay(200, 500, TextHintMessageType::BOARD_FULL);
    run(0.1);
    ASSERT_EQ(shown(Pool::Kind::MERGE).size(), 1u);
    EXPECT_EQ(shown(Pool::Kind::MERGE)[0]->pictureName(), "sprites/textHints/Nice");
    EXPECT_EQ(shown(Pool::Kind::UI).size(), 1u);
    EXPECT_EQ(shown(Pool::Kind::OVERLAY).size(), 1u);
    signals::HideTextHintMessageSignal::dispatch(true);
    EXPECT_EQ(shown(Pool::Kind::MERGE).size(), 1u);
    EXPECT_TRUE(shown(Pool::Kind::UI).empty());
    EXPECT_TRUE(shown(Pool::Kind::OVERLAY).empty());
    run(3);
    EXPECT_TRUE(shown(Pool::Kind::MERGE).empty()) << "back in its pool";
}

TEST_F(TextHintsTest, TheStoryTaskHintEndsItsWaitExactlyOnceHoweverItEnds) {
    options.noTutorial = true;
    boot();
    int ended = 0;
    TextHintMessageSystem::ShowTextHintMessageTaskComplete(TextHintMessageType::GREATMAP,
                                                           SoundSystem::TaskTextHintSoundType::GREAT, [&] { ++ended; });
    run(0.2);
    ASSERT_EQ(shown(Pool::Kind::OVERLAY).size(), 1u);
    EXPECT_EQ(ended, 0);
    signals::HideTextHintMessageSignal::dispatch(true);  // a popup does not cut it short
    EXPECT_EQ(shown(Pool::Kind::OVERLAY).size(), 1u);
    run(3);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(shown(Pool::Kind::OVERLAY).empty());

    // Cut short with its canvas, it still ends once.
    TextHintMessageSystem::ShowTextHintMessageTaskComplete(TextHintMessageType::DONEMAP,
                                                           SoundSystem::TaskTextHintSoundType::DONE, [&] { ++ended; });
    run(0.2);
    Pool::I(Pool::Kind::OVERLAY)->node().setActive(false);
    EXPECT_EQ(ended, 2);
    Pool::I(Pool::Kind::OVERLAY)->node().setActive(true);
    run(3);
    EXPECT_EQ(ended, 2);
}

TEST_F(TextHintsTest, AStoryTaskHintActionIsPerformedBesideThePanelAndEndsWhenItsHintHasFaded) {
    options.noTutorial = true;
    boot();
    // The chapter's screen and the first story go first.
    ASSERT_TRUE(runUntil(
        [] {
            for (const char* path : {"ChapterStartedPopup/Container/OkButton", "DialogPopup/Container/NextButton"})
                if (auto* b = eng::world().root().findTail(path); b && b->activeInHierarchy())
                    b->component<eng::Button>()->onClick.dispatch();
            return !mg::MetaActionsSystem::CurrentAction() && mg::MetaActionsSystem::isQueueEmpty();
        },
        120));
    const db::propSO::Task* task = nullptr;
    for (const auto& t : AppInfo::conf()->content->tasks.all())
        if (t->TextHintMessageType == "DONEMAP") task = t.get();
    ASSERT_TRUE(task);
    mg::MetaActionsSystem::AddedMetaAction(mg::MetaActionType::SHOW_TEXT_HINT, task);
    ASSERT_TRUE(runUntil([this] { return shown(Pool::Kind::OVERLAY).size() == 1; }, 5));
    ASSERT_TRUE(mg::MetaActionsSystem::CurrentAction());
    EXPECT_EQ(mg::MetaActionsSystem::CurrentAction()->Type(), mg::MetaActionType::SHOW_TEXT_HINT);
    EXPECT_TRUE(runUntil([] { return !mg::MetaActionsSystem::CurrentAction(); }, 5));
    EXPECT_TRUE(shown(Pool::Kind::OVERLAY).empty());
}

TEST_F(TextHintsTest, WhileAStepRunsTheBoardShowsNoTextHint) {
    boot();
    signals::DialogStartedTutorialSignal::dispatch("dialog_0");
    ASSERT_FALSE(AppInfo::conf()->tutorialSystem->activeTutorialSteps().empty());
    TextHintMessageSystem::ShowTextHintMessageMerge(0, 0, TextHintMessageType::BOARD_FULL, 0);
    run(0.1);
    EXPECT_TRUE(shown(Pool::Kind::MERGE).empty());
}

}  // namespace
