// The chip info panel: what its buttons do to the save, and that they never act on a chip
// that has left its cell.

#include <fmt/format.h>
#include "board/view/chip_on_field_presenter.hpp"
#include "board/view/chip_timer_overlay.hpp"
#include "board/view/cursor_mb.hpp"
#include "board_view_fixture.hpp"

#include "core/util/util.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"

namespace test {
namespace {

using quorbel::qarn::InfoBlock;
namespace util = quorbel::qarn::util;

TEST(InfoBlockPrice, SpeedUpPriceFollowsTheTimeLeft) {
    struct Case {
        int remaining, duration, base, price;
    } cases[] = {
        {300, 600, 7, 4},                                  // half the time left of a skip price of 7, rounded up
        {600, 600, 7, 7}, {1, 600, 7, 1}, {10, 30, 7, 1},  // a short timer always costs one gem
        {10, 30, 0, 1},                                    // even while the tutorial makes long ones free
        {300, 600, 0, 0},                                  // free until the tutorial step is done
        {-40, 600, 7, 0},                                  // overdue: nothing to pay, never a negative price
        {5, 0, 7, 0},                                      // no duration, nothing to buy
    };
    for (const auto& c : cases)
        EXPECT_EQ(InfoBlock::speedUpPrice(c.remaining, c.duration, c.base), c.price)
            << c.remaining << "/" << c.duration << " of " << c.base;
}

class InfoBlockTest : public BoardViewTest {
protected:
    InfoBlock& panel() { return *board->infoBlock(); }
    eng::Button& button(const char* name) {
        return *board->infoBlock()->node().find(std::string("Buttons/") + name)->component<eng::Button>();
    }
    void select(int col, int row) {
        tapAt(at(col, row));
        steps(3);
    }
};

TEST_F(InfoBlockTest, SellPaysAndUndoTakesItBack) {
    const int id = put("ropes_02", 2, 2);  // sells for 4
    rerender();
    select(2, 2);
    ASSERT_TRUE(panel().inFocus);
    // The level follows its own word directly: the word carries its spacing in each language.
    EXPECT_EQ(panel().node().find("Name")->component<eng::Label>()->text(),
              fmt::format("{} ({}2)", util::getItemNameByTextId("ropes_02"), util::localizeOrSrc("label_Level")));
    EXPECT_TRUE(button("SellButton").node().activeInHierarchy());
    const int coins = gs->coins();
    panel().Sell();
    settle();
    steps(3);
    EXPECT_EQ(gs->coins(), coins + 4);
    EXPECT_EQ(typeAt(2, 2), "");
    EXPECT_TRUE(panel().undoOffered());
    EXPECT_TRUE(button("UndoButton").node().activeInHierarchy());
    EXPECT_FALSE(button("SellButton").node().activeInHierarchy());
    panel().Undo();
    settle();
    steps(5);
    EXPECT_EQ(gs->coins(), coins);
    EXPECT_EQ(cell(2, 2).propID, id);
    EXPECT_TRUE(board->cursor()->isSelected({2, 2, 0}));
    EXPECT_FALSE(panel().undoOffered());
}

TEST_F(InfoBlockTest, AChipWithoutPriceIsRemovedForNothing) {
    put("bluemirror_01", 1, 1);  // sellPrice -1: removable, not sellable
    rerender();
    select(1, 1);
    ASSERT_TRUE(panel().inFocus);
    EXPECT_TRUE(button("RemoveButton").node().activeInHierarchy());
    EXPECT_FALSE(button("SellButton").node().activeInHierarchy());
    const int coins = gs->coins();
    panel().Remove();
    settle();
    steps(3);
    EXPECT_EQ(gs->coins(), coins);
    EXPECT_EQ(typeAt(1, 1), "");
    EXPECT_TRUE(panel().undoOffered());
}

TEST_F(InfoBlockTest, ButtonsNeverActOnAChipThatLeftItsCell) {
    put("ropes_02", 2, 2);
    rerender();
    select(2, 2);
    ASSERT_TRUE(panel().inFocus);
    const int coins = gs->coins();
    // The chip goes (collected, merged, expired) and another one takes the cell.
    {
        auto work = gs->beginAction();
        auto v = cell(2, 2);
        rules->DeleteChipOnFieldAndReturnToPool(v, true);
        work.done();
    }
    put("wood_01", 2, 2);
    steps(2);
    EXPECT_FALSE(board->cursor()->isSelected());
    panel().Sell();
    settle();
    steps(3);
    EXPECT_EQ(gs->coins(), coins);
    EXPECT_EQ(typeAt(2, 2), "wood_01");
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// The panel opening on a chest that is opening draws its ring on the board as the time left
// stands now, not at the next tick.
TEST_F(InfoBlockTest, ShowingAnOpeningChestsInfoDrawsItsRingAtOnce) {
    const int chest = put("chest_01", 2, 2);
    rerender();
    auto* p = presenterAt(2, 2);
    ASSERT_TRUE(p);
    auto* ring = p->timerOverlay(quorbel::qarn::ChipOnFieldPresenter::CHEST_VISUALISER);
    ASSERT_TRUE(ring);
    ring->hide();
    timeSystem.startTimer(chest, rules->chestTimeConsumer, 40);
    ctx.clock.skip(std::chrono::seconds(10));
    panel().ShowInfo(rules->getChipDetails(cell(2, 2)), true);
    EXPECT_TRUE(p->node().find("Timers/Chest/Fill")->activeInHierarchy());
    EXPECT_NEAR(ring->progress(), 0.25f, 0.05f);
}

}  // namespace
}  // namespace test
