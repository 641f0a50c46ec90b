// The task bar on the real board view and task model: which cells it shows in which order, when
// a board change reloads it, an order handed in from its cell, and the pocket's cell.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "board/board_view_fixture.hpp"
#include "board/view/board_view_signals.hpp"
#include "board/view/pocket_mb.hpp"
#include "core/hud/indicator_get_resource_animation.hpp"
#include "core/hud/resource_flight_animation.hpp"
#include "core/hud/reward_widget.hpp"
#include "core/signals/app_signals.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/anim/animator.hpp"
#include "engine/input/fingers.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"
#include "meta/task_bar/order_cell_view.hpp"
#include "meta/task_bar/order_collect_resource_widget.hpp"
#include "meta/task_bar/order_widget_required_item.hpp"
#include "meta/task_bar/pocket_cell_view.hpp"
#include "meta/task_bar/ready_to_complete_cell_view.hpp"
#include "meta/task_bar/task_bar_controller.hpp"
#include "meta/task_bar/task_bar_scroll_controller.hpp"
#include "platform/local/local_services.hpp"
#include "platform/services.hpp"
#include "state/config/field.hpp"
#include "state/game_state_signals.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace q = quorbel::qarn;
using q::ChipStateMark;
using q::mg::OrderCellView;
using q::mg::OrderGetPropIndicator;
using q::mg::OrderWidgetRequiredItem;
using q::mg::TaskBarScrollController;

class TaskBar : public test::BoardViewTest {
protected:
    void SetUp() override {
        BoardViewTest::SetUp();
        gs->clearProps();
        q::mg::MetaSystem::resetInitProgress();
        meta = std::make_unique<q::mg::MetaSystem>();
        meta->configure(gs.get(), store.get(), actionConfigs(), &timeSystem);
        meta->tasksSystem().InsertTaskToDB("task_a", true, false);
        conf->metaSystem = meta.get();
        meta->InitMapComplete();
        q::signals::OnPreloaderFinished::dispatch();
        // The story opens with its chapter screen, the current popup while it is up; the bar's
        // cells wait for a clear board, so it goes first.
        for (int i = 0; i < 10 && eng::popups().current(); ++i) {
            eng::popups().hideCurrent(true);
            steps(2);
        }
        bar = boardRoot->componentInChildren<TaskBarScrollController>(true);
        ASSERT_TRUE(bar);
        rerender();
    }
    void TearDown() override {
        boardRoot->destroy();
        boardRoot = nullptr;
        steps(1);
        conf->metaSystem = nullptr;
        meta.reset();
        TaskBarScrollController::isPlayingOrderCompleteAnimation = false;
        BoardViewTest::TearDown();
    }
    static std::vector<q::mg::MetaActionConfig> actionConfigs() {
        std::vector<q::mg::MetaActionConfig> out;
        out.reserve(q::mg::META_ACTION_TYPE_COUNT);
        for (int i = 0; i < q::mg::META_ACTION_TYPE_COUNT; ++i)
            out.push_back({static_cast<q::mg::MetaActionType>(i), 10, true, true});
        return out;
    }
    void setCoins(int coins) {
        q::db::PlayerProfileDiff d;
        d.coins = coins - gs->coins();
        gs->commitChangeToPlayerProfile(d, true, false);
        q::signals::RequestPlayerProfileChangeSignal::dispatch(q::db::PlayerProfileDiff{}, false);
    }
    void completeTask(const std::string& name) {
        q::signals::CompleteTaskSignal::dispatch(store->tasks.find(name));
        steps(90);
    }
    /// A chip put on the board as a merge or a drop does: the change is announced.
    void drop(const std::string& type, int col, int row) {
        put(type, col, row);
        q::signals::FieldCellWasChangedSignal::dispatch(std::vector<q::db::orm::FieldCellView>{cell(col, row)});
        steps(3);
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const auto& d : bar->data()) out.push_back(d->cellDataTextID);
        return out;
    }
    OrderCellView* orderCell(const std::string& name) const {
        return dynamic_cast<OrderCellView*>(bar->cellView(name));
    }

    std::unique_ptr<q::mg::MetaSystem> meta;
    TaskBarScrollController* bar = nullptr;
};

TEST_F(TaskBar, TheAffordableTaskLeadsTheOrdersThatCanBeHandedInFirstAndNoOrdersShowsOnlyWithoutOrders) {
    setCoins(0);
    bar->LoadData();
    EXPECT_EQ(shown(), std::vector<std::string>{"noOrders"});
    setCoins(20);
    bar->LoadData();
    EXPECT_EQ(shown(), (std::vector<std::string>{"readyToComplete", "noOrders"}));

    completeTask("task_a");
    EXPECT_EQ(shown(), (std::vector<std::string>{"order_0001", "order_0002"}));
    // A chip that makes the second order complete moves it to the front; a chip nobody wants
    // leaves the sorted names as they were, so the bar does not reload.
    auto* lists = bar->TaskBarController();
    drop("ropes_01", 0, 0);
    drop("bread_02", 1, 0);
    EXPECT_EQ(shown(), (std::vector<std::string>{"order_0002", "order_0001"}));
    drop("wood_01", 2, 0);
    EXPECT_FALSE(lists->SetOrdersData());
}

TEST_F(TaskBar, SlotsAreMarkedByWhatTheBoardHoldsAndOnlyAFullOrderShowsItsDoneMark) {
    completeTask("task_a");
    drop("ropes_01", 0, 0);
    auto* cell = orderCell("order_0002");
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->order()->name, "order_0002");
    const auto& slots = cell->slots();
    EXPECT_EQ(slots[0]->state(), ChipStateMark::NeededForTask);
    EXPECT_EQ(slots[1]->state(), ChipStateMark::Empty);
    EXPECT_FALSE(slots[2]->isShown());
    EXPECT_FALSE(cell->IsOrderReady());
    EXPECT_TRUE(slots[0]->isItemInteractable());

    drop("bread_02", 1, 0);
    cell = orderCell("order_0002");
    ASSERT_TRUE(cell);
    EXPECT_EQ(slots.size(), cell->slots().size());
    EXPECT_EQ(cell->slots()[0]->state(), ChipStateMark::ReadyToComplete);
    EXPECT_EQ(cell->slots()[1]->state(), ChipStateMark::ReadyToComplete);
    EXPECT_TRUE(cell->IsOrderReady());
    // While the done mark shows, the slots leave the tap to the cell.
    EXPECT_FALSE(cell->slots()[0]->isItemInteractable());
}

TEST_F(TaskBar, ASlotKeepsItsSizeInsideItsCellWhateverSizeItsChipPictureHas) {
    completeTask("task_a");
    drop("ropes_01", 0, 0);
    steps(30);
    for (const std::string name : {"order_0001", "order_0002"}) {
        auto* cell = orderCell(name);
        ASSERT_TRUE(cell) << name;
        const auto cellRect = cell->node().component<eng::RectTransform>()->worldRect();
        // Chip pictures come in larger than a slot; the stand-in drawn while one loads may not.
        for (auto* slot : cell->slots()) {
            struct ChipPicture : eng::Texture {
                ChipPicture() : eng::Texture(128, 128) {}
            };
            eng::Sprite picture;
            picture.texture = std::make_shared<ChipPicture>();
            picture.size = {128, 128};
            slot->node().component<eng::Image>()->setSprite(picture);
        }
        auto* row = cell->slots().front()->node().parent();
        row->component<eng::LayoutGroup>()->layout(*row->component<eng::RectTransform>());
        for (auto* slot : cell->slots()) {
            if (!slot->isShown()) continue;
            // The row lays the slots out again whenever it is touched; a slot must come out of
            // that at its own size, not its chip picture's natural one.
            const auto* rt = slot->node().component<eng::RectTransform>();
            EXPECT_EQ(rt->size(), glm::vec2(68, 68)) << name << " " << slot->GetItemTextId();
            const auto r = rt->worldRect();
            EXPECT_TRUE(r.min.x >= cellRect.min.x && r.max.x <= cellRect.max.x && r.min.y >= cellRect.min.y &&
                        r.max.y <= cellRect.max.y)
                << name << " " << slot->GetItemTextId();
        }
    }
}

TEST_F(TaskBar, AHandInLocksInputUntilTheCellHasHiddenPaysOnceAndReloadsTheBar) {
    completeTask("task_a");
    const int coins = gs->coins();
    // A tap on an order that misses a chip takes nothing and leaves input on.
    orderCell("order_0001")->ButtonClickHandler();
    EXPECT_TRUE(eng::fingers().enabled());
    EXPECT_EQ(gs->coins(), coins);

    drop("ropes_02", 0, 0);
    auto* cell = orderCell("order_0001");
    ASSERT_TRUE(cell && cell->IsOrderReady());
    cell->ButtonClickHandler();
    cell->ButtonClickHandler();
    EXPECT_EQ(gs->coins(), coins + 10);
    EXPECT_FALSE(eng::fingers().enabled());
    EXPECT_TRUE(TaskBarScrollController::isPlayingOrderCompleteAnimation);
    // A board change meanwhile neither reloads the bar nor re-marks the cell.
    drop("bread_02", 1, 0);
    drop("ropes_01", 2, 0);
    EXPECT_EQ(shown().front(), "order_0001");
    EXPECT_FALSE(orderCell("order_0002")->IsOrderReady());
    steps(240);
    EXPECT_TRUE(eng::fingers().enabled());
    EXPECT_FALSE(TaskBarScrollController::isPlayingOrderCompleteAnimation);
    EXPECT_EQ(shown(), (std::vector<std::string>{"order_0002", "order_0003"}));
    EXPECT_EQ(gs->coins(), coins + 10);
}

TEST_F(TaskBar, AHandInAndAHudFlightThatHoldsTheInputEachHoldItForThemselves) {
    using Info = q::signals::gamestate::VisualisationInfo;
    // The HUD asks the device how it is shaped.
    test::TempFolder services;
    q::platform::installLocalServices(q::platform::services(), services.path, [] {});
    auto& hud = eng::templates().instantiate("hud/hud_root", root());
    steps(2);
    auto* coins = hud.componentInChildren<q::Animations::CoinsGetResourceIndicator>(true);
    ASSERT_TRUE(coins);
    bool landed = false;
    auto heard = q::signals::PlayerProfileChangeVisualisationFinishedSignal::connect(
        [&](const q::db::PlayerProfileDiff&, const Info& info) { landed |= info.shouldBlockInputDuringVis; });
    // Coins collected from the board, shown by a flight that holds the input until it lands.
    const auto holdingFlight = [&] {
        q::db::PlayerProfileDiff d;
        d.coins = 5;
        gs->commitChangeToPlayerProfile(d, true, false);
        Info info;
        info.type = q::signals::gamestate::VisInfoType::collectResource;
        info.propTypeTextID = "coins_01";
        info.shouldBlockInputDuringVis = true;
        landed = false;
        q::signals::RequestPlayerProfileChangeVisualisationSignal::dispatch(d, info);
    };
    // Counts the frames in which the input is on although the flight or the hand-in should hold it.
    int ran = 0;
    const auto leaksUntil = [&](const std::function<bool()>& done) {
        int frames = 0;
        for (int i = 0; i < 600 && !done(); ++i, ++ran) {
            steps(1);
            if (eng::fingers().enabled() && !done()) ++frames;
        }
        return frames;
    };
    const auto handingIn = [] { return TaskBarScrollController::isPlayingOrderCompleteAnimation; };
    completeTask("task_a");

    // The flight lands while the order's chips are still on their way: the hand-in keeps its lock.
    drop("ropes_02", 0, 0);
    auto* cell = orderCell("order_0001");
    ASSERT_TRUE(cell && cell->IsOrderReady());
    cell->ButtonClickHandler();
    ASSERT_TRUE(handingIn());
    holdingFlight();
    for (; ran < 600 && !landed; ++ran) steps(1);
    ASSERT_TRUE(landed);
    ASSERT_TRUE(handingIn()) << "the hand-in outlasts the flight";
    EXPECT_EQ(leaksUntil([&] { return !handingIn(); }), 0) << "a landing flight gave back the hand-in's lock";
    steps(60);
    ASSERT_TRUE(eng::fingers().enabled());

    // The hand-in ends while the flight is in the air: the flight keeps its lock until it lands.
    drop("wood_01", 0, 0);
    cell = orderCell("order_0003");
    ASSERT_TRUE(cell && cell->IsOrderReady());
    cell->ButtonClickHandler();
    ASSERT_TRUE(handingIn());
    // The flight waits a moment before it sets off, so it starts shortly before the hand-in's end.
    steps(ran - 10);
    ASSERT_TRUE(handingIn());
    holdingFlight();
    EXPECT_EQ(leaksUntil([&] { return landed; }), 0) << "the end of the hand-in gave back the flight's lock";
    EXPECT_FALSE(handingIn()) << "the hand-in ended before the flight landed";
    steps(60);
    EXPECT_TRUE(eng::fingers().enabled());
}

TEST_F(TaskBar, EachTakenChipFliesIntoItsSlotAndTheCellHidesOnlyAfterTheLastHasLanded) {
    completeTask("task_a");
    drop("ropes_02", 0, 0);
    auto* cell = orderCell("order_0001");
    ASSERT_TRUE(cell && cell->IsOrderReady());
    auto* slotNode = cell->node().find("Slots/Slot0");
    ASSERT_TRUE(slotNode);
    auto* slot = slotNode->component<OrderWidgetRequiredItem>();
    ASSERT_TRUE(slot && slot->GetItemTextId() == "ropes_02");
    auto* widget = slot->collectResWidget();
    ASSERT_TRUE(widget && widget->FlightAnimationTargetTransform() == slotNode);
    auto* indicator = slotNode->component<OrderGetPropIndicator>();
    ASSERT_TRUE(indicator);

    cell->ButtonClickHandler();
    steps(1);
    // The chip is on its way as a flight of its own, holding the news that the order is all in.
    ASSERT_EQ(indicator->flightsInAir(), 1);
    ASSERT_EQ(indicator->GetVisInfoQueue().size(), 1u);
    EXPECT_EQ(indicator->GetVisInfoQueue().front().type, q::signals::gamestate::VisInfoType::orderLastAnimatedItem);
    std::vector<q::Animations::ResourceFlightAnimation*> flights;
    eng::world().root().componentsInChildren(flights);
    EXPECT_EQ(flights.size(), 1u);

    bool landed = false;
    auto heard = q::signals::PlayerProfileChangeVisualisationFinishedSignal::connect(
        [&](const q::db::PlayerProfileDiff&, const q::signals::gamestate::VisualisationInfo& info) {
            if (info.type != q::signals::gamestate::VisInfoType::orderLastAnimatedItem) return;
            landed = true;
            // Up to the landing the cell stands there whole.
            EXPECT_FALSE(cell->isDestroyAnimationPlaying());
        });
    for (int i = 0; i < 240 && !landed; ++i) steps(1);
    ASSERT_TRUE(landed);
    EXPECT_EQ(indicator->flightsInAir(), 0);
    steps(240);
    EXPECT_FALSE(TaskBarScrollController::isPlayingOrderCompleteAnimation);
    EXPECT_TRUE(eng::fingers().enabled());
}

TEST_F(TaskBar, AHandInCountsTheBoardAfreshNotFromTheMarksReadEarlierInTheFrame) {
    completeTask("task_a");
    drop("ropes_02", 0, 0);
    auto* order = orderCell("order_0001");
    ASSERT_TRUE(order);
    order->OnCheckEndTaskSignalHandler();
    ASSERT_TRUE(order->IsOrderReady());
    // The chip leaves in the same frame, unannounced: the marks still show it, the tap must not.
    auto gone = cell(0, 0);
    gs->deleteChipOnField(gone, false);
    const int coins = gs->coins();
    order->ButtonClickHandler();
    EXPECT_EQ(gs->coins(), coins);
    EXPECT_FALSE(meta->tasksSystem().IsTaskCompleted("order_0001"));
    EXPECT_TRUE(eng::fingers().enabled());
}

TEST_F(TaskBar, AViewRecycledAfterItsHideShowsItsNewOrderAndTakesNoTouchesWhileItHides) {
    completeTask("task_a");
    const int coins = gs->coins();
    drop("ropes_02", 0, 0);
    drop("bread_02", 1, 0);
    drop("ropes_01", 2, 0);
    auto* first = orderCell(shown().front());
    ASSERT_TRUE(first && first->IsOrderReady());
    // The cell's middle lies on its first slot: a done order takes the tap there itself.
    const auto middleOf = [](const eng::Node& n) {
        const auto c = eng::EventSystem::screenRectOf(n)->center();
        return glm::vec2{c.x, 960 - c.y};
    };
    const auto hitAt = [](glm::vec2 where) { return eng::eventSystem().raycast({where.x, 960 - where.y}).node; };
    const auto middle = middleOf(first->node());
    ASSERT_EQ(hitAt(middle), &first->node());
    const std::string handed = first->order()->name;
    tapAt(middle);
    ASSERT_TRUE(TaskBarScrollController::isPlayingOrderCompleteAnimation);
    steps(100);
    // Hiding, the cell lets a tap through.
    ASSERT_TRUE(first->isDestroyAnimationPlaying());
    EXPECT_NE(hitAt(middle), &first->node());
    steps(140);
    ASSERT_FALSE(TaskBarScrollController::isPlayingOrderCompleteAnimation);
    // The same view, rebound to the other full order while it stayed active, is seen, shows the
    // done mark, and the tap on its middle hands that order in rather than opening a chip line.
    auto* next = orderCell(shown().front());
    ASSERT_TRUE(next && next->order()->name != handed);
    steps(30);
    EXPECT_GT(eng::CanvasGroup::alphaAt(next->node()), 0.9f);
    EXPECT_FALSE(next->slots()[0]->isItemInteractable());
    EXPECT_EQ(hitAt(middleOf(next->node())), &next->node());
    // A reload with nothing changed on the board rebinds the shown view and keeps it done.
    bar->LoadData();
    steps(5);
    next = orderCell(shown().front());
    ASSERT_TRUE(next && next->order()->name != handed);
    EXPECT_FALSE(next->slots()[0]->isItemInteractable());
    EXPECT_EQ(hitAt(middleOf(next->node())), &next->node());
    const int before = gs->coins();
    tapAt(middleOf(next->node()));
    EXPECT_GT(gs->coins(), before);
    EXPECT_GT(before, coins);
    steps(240);
    EXPECT_TRUE(eng::fingers().enabled());
}

TEST_F(TaskBar, ThePocketCellLeadsTheBarOnlyWhileThePocketHoldsAChipAndPopsInWhenItFills) {
    const auto pocketChip = [&](const std::string& type) {
        auto work = gs->beginAction();
        gs->putPropToPocket(rules->GetNewChip(type), true);
        work.done();
        steps(3);
    };
    // The first show runs before the add, so the add is looked for over the next frames.
    const auto playsAdd = [&](const eng::Animator& a) {
        bool seen = false;
        for (int i = 0; i < 60; ++i, steps(1)) seen = seen || a.isInState("add");
        return seen;
    };
    const auto pocketCell = [&] { return dynamic_cast<q::mg::PocketCellView*>(bar->cellView("poketCellData")); };
    const auto pockets = [&] {
        std::vector<q::PocketMB*> out;
        boardRoot->componentsInChildren(out);
        return out;
    };
    setCoins(20);
    bar->LoadData();
    steps(3);
    EXPECT_EQ(shown(), (std::vector<std::string>{"readyToComplete", "noOrders"}));
    EXPECT_TRUE(pockets().empty());
    EXPECT_EQ(field().pocketMB, nullptr);

    pocketChip("ropes_01");
    pocketChip("wood_01");
    EXPECT_EQ(shown(), (std::vector<std::string>{"poketCellData", "readyToComplete", "noOrders"}));
    auto* cell = pocketCell();
    ASSERT_TRUE(cell && cell->pocketView());
    // One pocket on screen: the cell's, and the board flies its chips out of that one.
    EXPECT_EQ(pockets(), std::vector<q::PocketMB*>{cell->pocketView()});
    EXPECT_EQ(field().pocketMB, cell->pocketView());
    steps(2);
    EXPECT_FALSE(bar->GetIsNewlyAddedCellView("poketCellData")) << "the add plays once";
    auto* animator = cell->node().component<eng::Animator>();
    ASSERT_TRUE(animator);
    EXPECT_TRUE(playsAdd(*animator));

    // A further chip keeps the cell as it is: no hide, no second add.
    pocketChip("nail_01");
    EXPECT_FALSE(cell->isDestroyAnimationPlaying());
    EXPECT_FALSE(playsAdd(*animator));
    EXPECT_EQ(pocketCell(), cell);

    // Emptying the pocket hides the cell and the bar drops it.
    for (int i = 0; i < 2; ++i) {
        cell->pocketView()->Take();
        settle();
        steps(30);
    }
    EXPECT_FALSE(cell->isDestroyAnimationPlaying());
    cell->pocketView()->Take();
    settle();
    EXPECT_TRUE(cell->isDestroyAnimationPlaying());
    ASSERT_TRUE(gs->getAllChipsInPocket().empty());
    steps(60);
    EXPECT_EQ(shown(), (std::vector<std::string>{"readyToComplete", "noOrders"}));
    EXPECT_EQ(bar->cellView("poketCellData"), nullptr);
    EXPECT_TRUE(pockets().empty());
    EXPECT_EQ(field().pocketMB, nullptr);

    pocketChip("ropes_01");
    ASSERT_TRUE(pocketCell());
    EXPECT_TRUE(playsAdd(*pocketCell()->node().component<eng::Animator>()));
}

TEST_F(TaskBar, ARewardCollectedOnTheBoardFliesIntoThePocketThePlayerSees) {
    test::TempFolder services;  // the HUD asks the device how it is shaped
    q::platform::installLocalServices(q::platform::services(), services.path, [] {});
    eng::templates().instantiate("hud/hud_root", root());
    steps(2);
    q::signals::MergeIsActiveSignal::dispatch();  // the bottom panel as the board shows it
    {
        auto work = gs->beginAction();
        gs->putPropToPocket(rules->GetNewChip("ropes_01"), true);  // a level's reward, say
        work.done();
    }
    steps(3);
    auto* cell = dynamic_cast<q::mg::PocketCellView*>(bar->cellView("poketCellData"));
    ASSERT_TRUE(cell && cell->pocketView());
    eng::Node& pocket = cell->pocketView()->node();
    ASSERT_TRUE(pocket.activeInHierarchy());

    auto& widget = *eng::templates().instantiate("hud/reward_widget", *boardRoot).component<q::ui::RewardWidget>();
    widget.Init("coins_01", 5);
    steps(1);
    widget.AnimateRewardCollect();
    eng::Node* flight = widget.node().find("Flight");
    ASSERT_TRUE(flight) << "no target on the board to fly to";
    glm::vec2 end{};
    for (int i = 0; i < 120 && widget.node().find("Flight"); ++i) {
        end = flight->worldPosition();
        steps(1);
    }
    EXPECT_FALSE(widget.node().find("Flight")) << "the flying copy stays behind";
    EXPECT_LT(glm::distance(end, pocket.worldPosition()), 2.f)
        << "the flight ends at (" << end.x << ", " << end.y << "), not at the pocket the board shows ("
        << pocket.worldPosition().x << ", " << pocket.worldPosition().y << ")";
}

TEST_F(TaskBar, ACellJustArrivedUnderTheFingerTakesNoTapUntilItHasPoppedIn) {
    const auto middleOf = [](const eng::Node& n) {
        const auto c = eng::EventSystem::screenRectOf(n)->center();
        return glm::vec2{c.x, 960 - c.y};
    };
    const auto hitsInside = [](glm::vec2 where, const eng::Node& cell) {
        for (auto* n = eng::eventSystem().raycast({where.x, 960 - where.y}).node; n; n = n->parent())
            if (n == &cell) return true;
        return false;
    };
    completeTask("task_a");
    auto* first = orderCell(shown().front());
    ASSERT_TRUE(first);
    const auto firstCard = middleOf(first->node());
    // A reward lands in the pocket: its cell comes in first and the cards move on.
    {
        auto work = gs->beginAction();
        gs->putPropToPocket(rules->GetNewChip("ropes_01"), true);
        work.done();
    }
    steps(3);
    auto* pocket = dynamic_cast<q::mg::PocketCellView*>(bar->cellView("poketCellData"));
    ASSERT_TRUE(pocket);
    // The tap the player meant for the first card, a moment later, lands on the pocket: it
    // neither empties the pocket nor reaches what lies beneath.
    steps(12);
    ASSERT_TRUE(hitsInside(firstCard, pocket->node()));
    tapAt(firstCard);
    settle();
    steps(30);
    EXPECT_EQ(gs->getAllChipsInPocket().size(), 1u);
    EXPECT_EQ(eng::popups().current(), nullptr);
    // Once it has popped in, the cell is the pocket's like any other.
    steps(30);
    tapAt(firstCard);
    settle();
    steps(30);
    EXPECT_TRUE(gs->getAllChipsInPocket().empty());
}

}  // namespace
