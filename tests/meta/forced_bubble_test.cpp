// An order may ask for its chip to come once in a bubble: the board rules read the current
// orders, so this is told on the task model.

#include "board/rules/merge_signals.hpp"
#include "core/app_conf.hpp"
#include "meta_fixture.hpp"

namespace test {
namespace {

namespace signals = quorbel::qarn::signals;

TEST_F(MetaTest, AnOrdersChipComesOnceInABubbleOfItsOwnWhileTheOrderIsOpen) {
    quorbel::qarn::AppConf conf;
    conf.content = store.get();
    conf.mergeSystem = rules.get();
    conf.timeSystem = &timeSystem;
    conf.metaSystem = meta.get();
    conf.enable();
    complete("task_a");  // order_0001 wants a ropes_02 and, once, a bubbled one
    int forced = 0, regular = 0;
    auto count = [&] {
        forced = regular = 0;
        for (const auto& l : gs->getFieldCells("locks")) {
            forced += l.propTypeTextID == "forcedbubble_01";
            regular += l.propTypeTextID == "bubble_01";
        }
    };
    auto merge = [&](int col) {
        put("ropes_01", col, 0);
        put("ropes_01", col, 1);
        signals::MergeSignal::dispatch(cell(col, 1), cell(col, 0));
        settle();
    };
    merge(0);
    count();
    EXPECT_EQ(forced, 1);
    EXPECT_EQ(regular, 0);
    EXPECT_EQ(gs->getTimersByConsumerType("BubbleTimeConsumer").size(), 1u);
    // The order's wish is spent: the next merges bring no forced bubble.
    merge(2);
    merge(4);
    count();
    EXPECT_EQ(forced, 1);
    // A merge of a chip no order asks for in a bubble brings none.
    put("wood_01", 3, 5);
    put("wood_01", 4, 5);
    signals::MergeSignal::dispatch(cell(3, 5), cell(4, 5));
    settle();
    count();
    EXPECT_EQ(forced, 1);
    conf.disable();
}

}  // namespace
}  // namespace test
