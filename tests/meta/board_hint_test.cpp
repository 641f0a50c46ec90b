// The merge hint favours chips on the way to an open order: told on the task model.

#include "board/view/merge_field_mb.hpp"
#include "core/app_conf.hpp"
#include "meta_fixture.hpp"

namespace test {
namespace {

using quorbel::qarn::MergeFieldMB;

TEST_F(MetaTest, AChipBelowTheLevelAnOrderNeedsIsTheHintsFirstChoice) {
    quorbel::qarn::AppConf conf;
    conf.content = store.get();
    conf.mergeSystem = rules.get();
    conf.metaSystem = meta.get();
    conf.enable();
    // Before any order opens, no chip is on the way to one.
    EXPECT_FALSE(MergeFieldMB::TryGetTextIDFromTaskHierarchy({"wood_01", "ropes_01"}, *rules));
    complete("task_a");  // order_0001 wants ropes_02, order_0002 ropes_01 and bread_02
    // ropes_01 is itself wanted; nothing below it in its chain is.
    EXPECT_FALSE(MergeFieldMB::TryGetTextIDFromTaskHierarchy({"ropes_01", "ropes_03"}, *rules));
    EXPECT_EQ(MergeFieldMB::TryGetTextIDFromTaskHierarchy({"wood_01", "bread_01"}, *rules), "bread_01");
    conf.disable();
}

}  // namespace
}  // namespace test
