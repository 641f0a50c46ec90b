#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "devtools/tree/task_tree_layout.hpp"

namespace {

using quorbel::qarn::db::propSO::Task;
using quorbel::qarn::devtools::TaskTreeLayout;

// A small story: a fork after a, a join in d, an order, a task behind the order, and a loop.
struct Story {
    std::map<std::string, std::unique_ptr<Task>> byName;
    std::vector<const Task*> list;

    Task& add(const std::string& name, const std::vector<std::string>& needs, bool order = false) {
        auto t = std::make_unique<Task>();
        t->name = name;
        t->_isOrder = order;
        for (const auto& r : needs) t->requiredCompletedTasks.push_back(byName.at(r).get());
        auto& ref = *t;
        list.push_back(t.get());
        byName[name] = std::move(t);
        return ref;
    }
    std::vector<std::vector<std::string>> rows() const {
        std::vector<std::vector<std::string>> names;
        for (const auto& row : TaskTreeLayout::place(list)) {
            names.emplace_back();
            for (const auto* t : row) names.back().push_back(t->name);
        }
        return names;
    }
};

TEST(TaskTreeLayout, TasksStandBelowTheirLowestPrerequisiteAndOrdersStayOut) {
    Story s;
    s.add("a", {});
    s.add("b", {"a"});
    s.add("c", {"a"});
    s.add("e", {"b"});
    s.add("d", {"c", "e"});  // prerequisites in rows 2 and 3: row 4
    s.add("order_1", {}, true);
    s.add("f", {"order_1"});
    auto& loopA = s.add("x", {});
    s.add("y", {"x"});
    loopA.requiredCompletedTasks.push_back(s.byName.at("y").get());  // x and y require each other
    const std::vector<std::vector<std::string>> expected{{"a"}, {"b", "c"}, {"e"}, {"d"}};
    EXPECT_EQ(s.rows(), expected);
}

TEST(TaskTreeLayout, RowsAreCentredAndTheSelectedRowMakesRoomForItsDetails) {
    EXPECT_FLOAT_EQ(TaskTreeLayout::cellX(0, 3), -500);
    EXPECT_FLOAT_EQ(TaskTreeLayout::cellX(1, 3), 0);
    EXPECT_FLOAT_EQ(TaskTreeLayout::cellX(2, 3), 500);
    EXPECT_FLOAT_EQ(TaskTreeLayout::cellX(0, 2), -250);
    EXPECT_FLOAT_EQ(TaskTreeLayout::cellX(1, 2), 250);
    EXPECT_EQ(TaskTreeLayout::rowYs(4, -1), (std::vector<float>{-100, -300, -500, -700}));
    // The second row selected: every row below it 400 further down.
    EXPECT_EQ(TaskTreeLayout::rowYs(4, 1), (std::vector<float>{-100, -300, -900, -1100}));
}

}  // namespace
