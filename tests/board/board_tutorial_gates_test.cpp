// The board in the whole game on its own content. Under the real tutorial a guided step decides
// which chip may be touched, where it may be dropped, whether a tap kicks a generator and whether
// the merge hint may show, and the board asks it before every gesture acts; without it, the
// storehouse button answers a chip carried over it.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "board/rules/merge_signals.hpp"
#include "board/rules/merge_system.hpp"
#include "board/view/cursor_mb.hpp"
#include "board/view/dragged_chip_tile_presenter.hpp"
#include "board/view/info_block.hpp"
#include "board/view/merge_field_mb.hpp"
#include "core/game_fixture.hpp"
#include "core/game_mode_selector.hpp"
#include "core/signals/app_signals.hpp"
#include "core/tutorial_step_config.hpp"
#include "core/ui/interaction.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/input/fingers.hpp"
#include "engine/input/input.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/recycling_list.hpp"
#include "engine/ui/screen.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "shop/blocks/shop_popup.hpp"
#include "shop/shop_signals.hpp"
#include "state/config/field.hpp"
#include "tutorial/tutorial_signals.hpp"
#include "tutorial/tutorial_step.hpp"
#include "tutorial/tutorial_system.hpp"
#include "tutorial/view/board/merge_tutorial_animations_controller.hpp"

namespace {

using namespace quorbel::qarn;
using FCV = db::orm::FieldCellView;
using Kind = eng::PointerEvent::Kind;

class BoardTutorialGatesTest : public test::GameTest {
protected:
    tutorial::TutorialSystem& system() { return *AppInfo::conf()->tutorialSystem; }
    mergeSystem::MergeSystem& rules() { return *AppInfo::conf()->mergeSystem; }
    MergeFieldMB& board() { return *rules().field().mergeFieldMB; }
    std::string runningStep() {
        const auto& steps = system().activeTutorialSteps();
        return steps.empty() ? std::string() : steps.back()->config().textID;
    }

    /// A new player: the chapter screen and the first story, the first task bought, then the
    /// board, where the first guided step waits.
    void closeTheOpeningScreens() {
        ASSERT_TRUE(runUntil([] { return mg::MetaActionsSystem::CurrentAction(); }));
        ASSERT_TRUE(runUntil(
            [] {
                for (const char* path : {"ChapterStartedPopup/Container/OkButton", "DialogPopup/Container/NextButton"})
                    if (auto* b = eng::world().root().findTail(path); b && b->activeInHierarchy())
                        b->component<eng::Button>()->onClick.dispatch();
                return !mg::MetaActionsSystem::CurrentAction() && mg::MetaActionsSystem::isQueueEmpty();
            },
            120));
    }
    /// The board after the story's opening, with the tutorial switched off and nothing over it.
    void onTheBoardWithoutTheTutorial() {
        boot();
        closeTheOpeningScreens();
        signals::DeactivateTutorialSignal::dispatch();
        signals::SwitchToMergeSignal::dispatch();
        ASSERT_TRUE(runUntil([] {
            if (Interaction::IsPopupShown()) eng::popups().hideCurrent(true);
            return GameModeSelector::IsShowMerge() && !Interaction::IsPopupShown();
        }));
    }
    /// A free chip that may be stored: no generator.
    std::optional<FCV> aStorableChip() {
        for (const auto& c : rules().GetUnlockedChips())
            if (!rules().isGenerator(c.propTypeTextID)) return c;
        return std::nullopt;
    }
    void playToTheHammerStep() {
        closeTheOpeningScreens();
        signals::DialogStartedTutorialSignal::dispatch("dialog_0");
        signals::DialogFinishedSignal::dispatch("dialog_0");
        signals::TaskCompleteTutorialSignal::dispatch("task_1_001");
        ASSERT_EQ(runningStep(), "step_03_meta_goToBoard");
        signals::SwitchToMergeSignal::dispatch();
        ASSERT_TRUE(
            runUntil([&] { return GameModeSelector::IsShowMerge() && runningStep() == "step_04_merge_mergeHammers"; }));
        run(2);
        // The task popup of the bought task still stands over the board until it is closed.
        ASSERT_TRUE(runUntil([] {
            if (Interaction::IsPopupShown()) eng::popups().hideCurrent(true);
            return !Interaction::IsPopupShown();
        }));
        run(1);
    }

    std::optional<FCV> chipAt(glm::ivec3 pos) {
        auto v = rules().getFieldCellView(rules().chipsLayer(), pos);
        if (v && v->isEmpty()) return std::nullopt;
        return v;
    }
    std::optional<FCV> firstOf(const std::string& type) {
        const auto& f = rules().field();
        for (int r = 0; r < f.rows; ++r)
            for (int c = 0; c < f.cols; ++c)
                if (auto v = chipAt({c, r, 0}); v && v->propTypeTextID == type) return v;
        return std::nullopt;
    }
    /// An empty cell next to `pos` (the nearest one in reading order).
    std::optional<glm::ivec3> emptyNear(glm::ivec3 pos) {
        const auto& f = rules().field();
        for (int d = 1; d < f.cols + f.rows; ++d)
            for (int r = pos.y - d; r <= pos.y + d; ++r)
                for (int c = pos.x - d; c <= pos.x + d; ++c)
                    if (c >= 0 && r >= 0 && c < f.cols && r < f.rows && !chipAt({c, r, 0})) return glm::ivec3{c, r, 0};
        return std::nullopt;
    }

    glm::vec2 at(glm::ivec3 pos) {
        const auto p = board().cellScreenPosition(pos);
        return {p.x, eng::screen().size().y - p.y};
    }
    void pointer(Kind kind, glm::vec2 where) { eng::input().handle({kind, 0, where}); }
    /// A slow drag (no flick) from one cell to another, then the release; whether the chip was
    /// lifted on the way.
    bool drag(glm::ivec3 from, glm::ivec3 to) {
        const auto b = at(to);
        const bool lifted = carry(at(from), b);
        pointer(Kind::Up, b);
        run(1);
        return lifted;
    }
    /// Presses at `a` and moves slowly to `b` without letting go; whether a chip was lifted.
    bool carry(glm::vec2 a, glm::vec2 b) {
        pointer(Kind::Down, a);
        loop->frame();
        for (int i = 1; i <= 24; ++i) {
            pointer(Kind::Move, a + (b - a) * (float(i) / 24));
            loop->frame();
        }
        return board().draggedChipTilePresenter()->dragNow;
    }
    void tap(glm::ivec3 pos) {
        pointer(Kind::Down, at(pos));
        loop->frames(2);
        pointer(Kind::Up, at(pos));
        run(0.5);
    }
};

TEST_F(BoardTutorialGatesTest, TheHammerStepTakesOnlyItsOwnMergeAndShowsNoHintOfItsOwn) {
    boot();
    playToTheHammerStep();
    auto* fingers = eng::world().root().componentInChildren<tutorial::MergeTutorialAnimationsController>(true);
    ASSERT_TRUE(fingers);
    const auto cells = fingers->hintedCells();
    ASSERT_EQ(cells.size(), 2u);
    const auto source = cells[0].tilePos(), target = cells[1].tilePos();

    // The pointed hammer dropped anywhere but on its partner goes home: the save is unchanged.
    const auto empty = emptyNear(source);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(drag(source, *empty));
    ASSERT_TRUE(chipAt(source));
    EXPECT_EQ(chipAt(source)->propTypeTextID, "workplace_01");
    EXPECT_FALSE(chipAt(*empty)) << "no move while the step wants the merge";

    // Taps wait for the next step: a tap on the selected hammer kicks nothing.
    int kicks = 0;
    auto heard = signals::KickChipSignal::connect([&](std::int32_t) { ++kicks; });
    tap(source);
    tap(source);
    EXPECT_EQ(kicks, 0);

    // Two free hammers make a merge hint only when the step itself asks for it.
    board().CancelDuplicateHint();
    board().CheckDuplicateHint(false);
    run(rules().content().duplicateHintTimer + 1);
    EXPECT_FALSE(board().hintShown());
    board().CheckDuplicateHint(true);
    run(0.5);
    EXPECT_TRUE(board().hintShown());

    // The drop the step asks for merges.
    drag(source, target);
    run(1);
    EXPECT_FALSE(chipAt(source));
    ASSERT_TRUE(chipAt(target));
    EXPECT_EQ(chipAt(target)->propTypeTextID, "workplace_02");
}

TEST_F(BoardTutorialGatesTest, TheGeneratorStepLetsTheGeneratorBeTappedButNotMoved) {
    boot();
    playToTheHammerStep();
    // The hammers' step ends by its merge (the tutorial hears of it as the game tells it).
    signals::MergeChipResultTutorialSignal::dispatch("workplace_02");
    ASSERT_EQ(runningStep(), "step_05_merge_tapGenerator");
    run(2);
    const auto generator = firstOf("workplace_04");
    ASSERT_TRUE(generator);
    const auto pos = generator->tilePos();

    // Only a drop the step points at is allowed, and it points at none: the generator stays.
    const auto empty = emptyNear(pos);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(drag(pos, *empty));
    ASSERT_TRUE(chipAt(pos));
    EXPECT_EQ(chipAt(pos)->propID, generator->propID);
    EXPECT_FALSE(chipAt(*empty));

    // It went home selected, so a tap kicks it, as the step asks.
    EXPECT_TRUE(board().cursor()->isSelected(pos));
    int kicks = 0;
    auto heard = signals::KickChipSignal::connect([&](std::int32_t id) { kicks += id == generator->propID; });
    tap(pos);
    EXPECT_EQ(kicks, 1);
}

TEST_F(BoardTutorialGatesTest, AStepAboutOneChipKeepsTheInfoPanelOnThatChip) {
    boot();
    signals::SwitchToMergeSignal::dispatch();
    ASSERT_TRUE(runUntil([] { return GameModeSelector::IsShowMerge(); }));
    run(1);
    const auto basket = firstOf("fruitbasket_04");
    const auto generator = firstOf("workplace_04");
    ASSERT_TRUE(basket && generator);
    auto* chipInfo = system().configByTextID("step_22_merge_chipInfo");
    ASSERT_TRUE(chipInfo);
    ASSERT_TRUE(system().ActivateTutorialStep(*chipInfo, false));

    auto shown = [&] {
        const auto& d = board().infoBlock()->chipDetails;
        return d ? d->fcv.propTypeTextID : std::string();
    };
    board().startRoutine(board().selectAndShowChipInfo(*basket, false, false));
    run(0.5);
    EXPECT_EQ(shown(), "fruitbasket_04");
    // Another chip selected meanwhile does not take the panel the step talks about.
    board().startRoutine(board().selectAndShowChipInfo(*generator, false, false));
    run(0.5);
    EXPECT_EQ(shown(), "fruitbasket_04");
    // Nor does a deselection (a popup coming up) clear it.
    board().DeselectCursorAndShowMergeItemsLabel();
    EXPECT_TRUE(board().infoBlock()->inFocus);

    // Once the step is done the panel follows the selection again.
    system().CompleteTutorialStep(*system().GetTutorialStepByStepConfig(*chipInfo), false);
    board().startRoutine(board().selectAndShowChipInfo(*generator, false, false));
    run(0.5);
    EXPECT_EQ(shown(), "workplace_04");
}

TEST_F(BoardTutorialGatesTest, TheGiftStepHoldsTheShopListStillUntilTheGiftIsTaken) {
    boot();
    auto* gift = system().configByTextID("step_19_meta_freeGiftShop");
    ASSERT_TRUE(gift);
    ASSERT_TRUE(system().ActivateTutorialStep(*gift, false));
    ASSERT_TRUE(AppInfo::GetIsShopScrollBockedByTutorial());
    shop::ShopPopup::showAt(shop::BlockType::DAILYDEALS);
    run(0.1);
    auto* popup = shop::ShopPopup::visible();
    ASSERT_TRUE(popup);
    auto* list = popup->node().componentInChildren<eng::RecyclingList>(true);
    ASSERT_TRUE(list);
    // It reaches the lit gift first, then holds still.
    EXPECT_TRUE(list->vertical);
    run(1.5);
    EXPECT_FALSE(list->vertical);

    system().CompleteTutorialStep(*system().GetTutorialStepByStepConfig(*gift), false);
    signals::OfferWasBoughtTutorialSignal::dispatch("daily_free_gift");
    run(0.1);
    EXPECT_TRUE(list->vertical);
}

TEST_F(BoardTutorialGatesTest, TheStorehouseButtonLightsUnderALiftedChipAndTakesIt) {
    onTheBoardWithoutTheTutorial();
    run(1);
    ASSERT_TRUE(AppInfo::GetBuiltStorehouse()) << "the shed stands on the map from the start";
    const auto chip = aStorableChip();
    ASSERT_TRUE(chip);
    auto* button = eng::world().root().findTail("BottomPanel/StorehouseButton");
    ASSERT_TRUE(button);
    const auto r = button->component<eng::RectTransform>()->worldRect();
    const glm::vec2 over{r.center().x, eng::screen().size().y - r.center().y};

    EXPECT_FALSE(board().storehouseGlowShown());
    ASSERT_TRUE(carry(at(chip->tilePos()), over));
    EXPECT_TRUE(board().storehouseGlowShown());
    pointer(Kind::Up, over);
    run(1);
    EXPECT_FALSE(board().storehouseGlowShown());
    EXPECT_FALSE(chipAt(chip->tilePos())) << "stored";
}

// The button answers the chip it takes with a burst of its own, once the chip is in.
TEST_F(BoardTutorialGatesTest, AStoredChipBurstsOutOfTheStorehouseButton) {
    onTheBoardWithoutTheTutorial();
    run(1);
    const auto chip = aStorableChip();
    ASSERT_TRUE(chip);
    auto* button = eng::world().root().findTail("BottomPanel/StorehouseButton");
    ASSERT_TRUE(button);
    auto* burst = button->find("InventoryEffect");
    ASSERT_TRUE(burst && burst->component<eng::ParticleSystem>()) << "the button carries its burst";
    EXPECT_FALSE(burst->component<eng::ParticleSystem>()->alive());
    const auto r = button->component<eng::RectTransform>()->worldRect();
    const glm::vec2 over{r.center().x, eng::screen().size().y - r.center().y};
    ASSERT_TRUE(carry(at(chip->tilePos()), over));
    EXPECT_FALSE(burst->component<eng::ParticleSystem>()->alive()) << "not while the chip is only carried";
    pointer(Kind::Up, over);
    ASSERT_TRUE(runUntil([&] { return !chipAt(chip->tilePos()); }));
    EXPECT_TRUE(burst->component<eng::ParticleSystem>()->alive());
    EXPECT_FALSE(board().storehouseGlowShown());
}

TEST_F(BoardTutorialGatesTest, APalmThatGoesToTheStorehouseAndBackIsListedOnceForItsDrops) {
    onTheBoardWithoutTheTutorial();
    signals::AskToDropChipWithTextIDSignal::dispatch("coconutpalm_05");
    run(1);
    const auto palm = firstOf("coconutpalm_05");
    ASSERT_TRUE(palm);
    const auto listed = [&] {
        return std::count_if(rules().autoGenerators().begin(), rules().autoGenerators().end(),
                             [&](const auto& g) { return g.propID == palm->propID; });
    };
    const auto before = listed();
    EXPECT_LE(before, 1);
    for (int round = 0; round < 3; ++round) {
        const auto here = firstOf("coconutpalm_05");
        ASSERT_TRUE(here && here->propID == palm->propID);
        bool stored = false;
        struct Store {
            static eng::Task<> run(mergeSystem::MergeSystem& r, FCV cell, bool& out) {
                out = co_await r.CanPutInStorehouse(cell);
            }
        };
        eng::spawn(Store::run(rules(), *here, stored));
        run(0.5);
        ASSERT_TRUE(stored) << round;
        EXPECT_EQ(listed(), 0) << "a stored palm drops nothing";
        const auto entries = AppInfo::gameState()->getChipsInInventory();
        const auto entry =
            std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.propID == palm->propID; });
        ASSERT_NE(entry, entries.end());
        signals::DropToFieldFromStorehouse::dispatch(*entry, nullptr);
        run(0.5);
    }
    EXPECT_EQ(listed(), 1);
}

}  // namespace
