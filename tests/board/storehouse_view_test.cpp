// The storehouse popup: stored chips come back to the board one tap at a time.

#include "board/view/storehouse_qarn_popup.hpp"
#include "board_view_fixture.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace test {
namespace {

using quorbel::qarn::StorehouseCellQarn;
using quorbel::qarn::StorehouseQarnPopup;

class StorehouseViewTest : public BoardViewTest {
protected:
    void SetUp() override {
        // The base fixture goes first because root() is used right after it, and refresh() comes
        // last, once the canvas carries both components.
        BoardViewTest::SetUp();
        auto& canvas = root().createChild("PopupsCanvas");
        canvas.addComponent<eng::Canvas>();
        canvas.addComponent<eng::RectTransform>();
        eng::popups().refresh();
    }
    int store(const std::string& type) {
        // Creating the chip and storing it share one action, and done() comes before the id is
        // handed back.
        auto work = gs->beginAction();
        const int id = rules->GetNewChip(type);
        gs->putPropToChipInInventory(id);
        work.done();
        return id;
    }
    std::vector<StorehouseCellQarn*> cells(StorehouseQarnPopup& popup) {
        std::vector<StorehouseCellQarn*> out;
        popup.node().componentsInChildren(out);
        return out;
    }
    int onBoard(int propID) {
        int n = 0;
        // Adds the comparison as 0 or 1, so a chip dropped twice would show as 2 instead of merely
        // as present.
        for (const auto& c : gs->getFieldCells("chips")) n += c.propID == propID;
        return n;
    }
};

TEST_F(StorehouseViewTest, ACellTappedTwiceDropsItsChipOnce) {
    const int first = store("ropes_01");
    store("wood_01");
    auto* popup = StorehouseQarnPopup::Show(false);
    ASSERT_TRUE(popup);
    popup->Init(gs->getChipsInInventory());
    steps(2);
    if (const char* shot = std::getenv("QARN_BOARD_SHOT")) eng::renderer().saveScreenshot(shot);
    auto all = cells(*popup);
    ASSERT_EQ(all.size(), 2u);
    auto* button = all.front()->node().component<eng::Button>();
    button->onClick.dispatch();
    button->onClick.dispatch();  // during the shrink
    // The first tap has to disarm the cell at once: no frame has run between the two taps and this
    // check.
    EXPECT_FALSE(all.front()->armed());
    settle();
    steps(70);
    EXPECT_EQ(onBoard(first), 1);
    ASSERT_EQ(gs->getChipsInInventory().size(), 1u);
    // The popup was filled again from the save: the chip left is the only one offered.
    popup = StorehouseQarnPopup::CurrentVisible();
    ASSERT_TRUE(popup);
    steps(1);
    // Cells are collected afresh, because the pointers in all predate the refill, and filtering on
    // armed() leaves out a spent cell that may still sit under the popup.
    std::vector<StorehouseCellQarn*> armed;
    for (auto* c : cells(*popup))
        if (c->armed()) armed.push_back(c);
    EXPECT_EQ(armed.size(), 1u);
}

}  // namespace
}  // namespace test
