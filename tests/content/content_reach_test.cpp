// The content as a player meets it: every story task and order opens once the tasks before it
// are done, and every chip an order asks for can come from the board, a generator, a chest, a
// building, a prize or a merge chain.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "state/config/config_store.hpp"
#include "state/config/records.hpp"
#include "support/engine_fixture.hpp"

namespace {

using namespace quorbel::qarn::db;

/// Tasks that never open: a prerequisite that never completes, or a ring of them. Time orders
/// open with their cycle's chapter rather than by prerequisites.
std::vector<std::string> unreachableTasks(const ConfigStore& store) {
    std::set<const propSO::Task*> open;
    std::set<std::string> starters;
    for (const auto& s : store.startConfigs.all()) starters.insert(s->tasks.begin(), s->tasks.end());
    auto opens = [&](const propSO::Task& t) {
        if (starters.count(t.name)) return true;
        if (t.requiredCompletedTasks.empty()) return false;
        for (const auto* r : t.requiredCompletedTasks)
            if (!open.count(r)) return false;
        return true;
    };
    auto chapterOpens = [&](const propSO::Chapter* c) {
        if (!c) return true;
        for (const auto* t : c->TasksTextID)
            if (open.count(t)) return true;
        return false;
    };
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& t : store.tasks.all())
            if (!open.count(t.get()) && opens(*t)) grew = open.insert(t.get()).second;
        for (const auto& config : store.timeOrderCycles.all())
            for (const auto& cycle : config->timeOrderCyclesList)
                if (chapterOpens(cycle.requiredChapter))
                    for (const auto* t : cycle.ordersInCycle)
                        if (open.insert(t).second) grew = true;
    }
    std::vector<std::string> never;
    for (const auto& t : store.tasks.all())
        if (!open.count(t.get())) never.push_back(t->name);
    return never;
}

/// "order: chip" for every chip an order asks for that nothing in the game can make.
std::vector<std::string> unobtainableOrders(const ConfigStore& store) {
    std::set<std::string> seeds;
    for (const auto& f : store.fieldContents.all())
        for (const auto& row : f->chips)
            for (const auto& c : row.cols)
                if (!c.empty()) seeds.insert(c);
    for (const auto& o : store.shopOffers.all()) seeds.insert(o->chipTextID);
    for (const auto& t : store.tasks.all()) seeds.insert({t->reward1, t->reward2});
    for (const auto& b : store.buildings.all()) {
        if (b->cycle)
            for (const auto* c : b->cycle->chips) seeds.insert(c->name);
        if (b->cls == BaseBuilding::Class::IdolBuilding)
            seeds.insert(static_cast<const IdolBuilding&>(*b).rewardChipTextID);
    }
    for (const auto& l : store.matchCardLevels.all())
        for (const auto* list : {&l->majorChipList, &l->minorChipList})
            for (const auto* c : *list) seeds.insert(c->name);

    // What a chip in hand leads to: the next level by a merge, a generator's or chest's drops,
    // the chip that follows it.
    std::set<std::string> made;
    std::vector<std::string> work(seeds.begin(), seeds.end());
    while (!work.empty()) {
        const std::string name = work.back();
        work.pop_back();
        if (name.empty() || !made.insert(name).second) continue;
        if (const auto* chip = store.chips.find(name)) {
            if (chip->nextLevelChip) work.push_back(chip->nextLevelChip->name);
            if (!chip->chipFollower.empty()) work.push_back(chip->chipFollower);
        }
        if (const auto* g = store.generators.find(name)) {
            if (g->cycle)
                for (const auto* c : g->cycle->chips) work.push_back(c->name);
            if (g->chipFollower) work.push_back(g->chipFollower->name);
        }
    }
    std::vector<std::string> never;
    for (const auto& t : store.tasks.all())
        for (const auto& target : t->collectTargets)
            if (!target.chipTextID.empty() && !made.count(target.chipTextID))
                never.push_back(t->name + ": " + target.chipTextID);
    return never;
}

class ContentReach : public test::EngineTest {};

TEST_F(ContentReach, EveryTaskOpensAndEveryOrderCanBeFilled) {
    const auto store = ConfigStore::load(std::filesystem::path(QARN_SOURCE_DIR) / "content/config");
    ASSERT_GT(store->tasks.size(), 0u);
    EXPECT_THAT(unreachableTasks(*store), testing::IsEmpty());
    EXPECT_THAT(unobtainableOrders(*store), testing::IsEmpty());
}

// A small story with each fault once: two tasks waiting on each other, one waiting on them, an
// order for a chip nothing drops, beside ones the board, a generator and a merge can fill.
TEST_F(ContentReach, FindsRingsOfPrerequisitesAndChipsNothingMakes) {
    ConfigStore store;
    auto chip = [&](const std::string& name, const Chip* next = nullptr) {
        auto c = std::make_unique<Chip>();
        c->name = name;
        c->nextLevelChip = next;
        const Chip* raw = c.get();
        store.chips.add(std::move(c));
        return raw;
    };
    const Chip* plank2 = chip("plank_02");
    chip("plank_01", plank2);
    chip("rope_01");
    chip("shell_01");
    chip("saw_01");
    auto cycle = std::make_unique<propSO::Cycle>();
    cycle->name = "sawCycle";
    cycle->chips = {store.chips.find("rope_01")};
    auto saw = std::make_unique<propSO::Generator>();
    saw->name = "saw_01";
    saw->cycle = cycle.get();
    store.cycles.add(std::move(cycle));
    store.generators.add(std::move(saw));
    auto board = std::make_unique<FieldContent>();
    board->name = "initialField";
    board->chips = {{{"plank_01", "saw_01", "", "plank_01"}}};
    store.fieldContents.add(std::move(board));
    auto start = std::make_unique<StartConfig>();
    start->name = "start";
    start->tasks = {"task_1"};
    store.startConfigs.add(std::move(start));

    auto task = [&](const std::string& name, const std::vector<std::string>& after,
                    const std::vector<std::string>& wants = {}) {
        auto t = std::make_unique<propSO::Task>();
        t->name = name;
        for (const auto& a : after) t->requiredCompletedTasks.push_back(store.tasks.find(a));
        for (const auto& w : wants) {
            propSO::Task::CollectTarget target;
            target.chipTextID = w;
            target.amount = 1;
            t->collectTargets.push_back(target);
        }
        propSO::Task* raw = t.get();
        store.tasks.add(std::move(t));
        return raw;
    };
    task("task_1", {});
    task("order_1", {"task_1"}, {"plank_02", "rope_01"});
    task("order_2", {"task_1"}, {"shell_01"});
    auto* ringA = task("task_ring_a", {});
    auto* ringB = task("task_ring_b", {"task_ring_a"});
    ringA->requiredCompletedTasks.push_back(ringB);
    task("task_after_ring", {"task_1", "task_ring_b"});

    EXPECT_THAT(unreachableTasks(store), testing::ElementsAre("task_ring_a", "task_ring_b", "task_after_ring"));
    EXPECT_THAT(unobtainableOrders(store), testing::ElementsAre("order_2: shell_01"));
}

}  // namespace
