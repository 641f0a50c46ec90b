// The pocket on the board: taps take the newest chip out, one take at a time.

#include "board/view/pocket_mb.hpp"
#include "board_view_fixture.hpp"
#include "state/config/field.hpp"

namespace test {
namespace {

class PocketViewTest : public BoardViewTest {
protected:
    int pocket(const std::string& type) {
        auto work = gs->beginAction();
        const int id = rules->GetNewChip(type);
        gs->putPropToPocket(id, true);
        work.done();
        return id;
    }
    int onBoard(int propID) {
        int n = 0;
        for (const auto& c : gs->getFieldCells("chips")) n += c.propID == propID;
        return n;
    }
};

TEST_F(PocketViewTest, OverlappingTapsTakeOneChipEach) {
    for (int col : {2, 3}) {  // two free cells in the bottom row
        put("nail_01", col, 0);
        auto work = gs->beginAction();
        auto v = cell(col, 0);
        rules->DeleteChipOnFieldAndReturnToPool(v, false);
        work.done();
    }
    const int older = pocket("ropes_01");
    const int newer = pocket("wood_01");
    auto* view = boardRoot->componentInChildren<quorbel::qarn::PocketMB>(true);
    ASSERT_TRUE(view);
    EXPECT_EQ(field().pocketMB, view);
    view->Refresh();
    view->Take();
    view->Take();  // while the first take runs
    settle();
    steps(30);
    EXPECT_EQ(onBoard(newer), 1);
    EXPECT_EQ(onBoard(older), 0);
    ASSERT_EQ(gs->getAllChipsInPocket().size(), 1u);
    auto* badge = view->node().find("Badge");
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->activeSelf()) << "a single chip still shows its count";
    view->Take();
    settle();
    steps(30);
    EXPECT_EQ(onBoard(older), 1);
    EXPECT_TRUE(gs->getAllChipsInPocket().empty());
    EXPECT_FALSE(badge->activeSelf());
    view->Take();  // an empty pocket gives nothing
    settle();
    EXPECT_FALSE(view->taking());
}

// The pointing finger over a pocket with a chip: first after its start delay, and again after
// every pause, for as long as the pocket shows.
TEST_F(PocketViewTest, TheFingerTapsAtTheFullPocketAgainAfterEveryPause) {
    auto lent = lendSave();
    pocket("ropes_01");
    auto* view = boardRoot->componentInChildren<quorbel::qarn::PocketMB>(true);
    ASSERT_TRUE(view);
    view->Refresh();
    auto* finger = view->node().find("Finger");
    ASSERT_TRUE(finger);
    view->node().setActive(false);
    view->node().setActive(true);  // the effect starts counting from here
    int shows = 0;
    bool was = finger->activeSelf();
    for (int i = 0; i < 60 * 24; ++i) {
        steps(1);
        const bool now = finger->activeSelf();
        shows += now && !was;
        was = now;
    }
    // 5 s, then every 1.6 + 4 s: at 5, 10.6, 16.2 and 21.8 s.
    EXPECT_EQ(shows, 4);
}

}  // namespace
}  // namespace test
