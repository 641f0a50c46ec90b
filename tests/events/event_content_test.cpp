// The game's own event content holds what the events need to be playable to the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "events/special_events_system.hpp"
#include "state/config/config_store.hpp"
#include "support/engine_fixture.hpp"

namespace {

using namespace quorbel::qarn;

using EventContentTest = test::EngineTest;

TEST_F(EventContentTest, EveryEventCanBePlayedToItsLastLevel) {
    auto store = db::ConfigStore::load(std::string(QARN_SOURCE_DIR) + "/content/config");
    SpecialEventsSystem events;
    events.configure(*store);
    ASSERT_EQ(store->seCycles.all().size(), 2u);
    for (const auto& cycle : store->seCycles.all()) {
        EXPECT_TRUE(cycle->requiredTaskTextId) << cycle->name;
        EXPECT_FALSE(cycle->seCycleList.empty()) << cycle->name;
    }

    std::set<std::string> eventHierarchies;
    for (const auto& chip : store->chips.all())
        if (!chip->SE_Text_ID.empty()) eventHierarchies.insert(chip->hierarchy);

    for (const std::string id : {"StarFallNight", "BeachChillOut", "MagicLights"}) {
        SCOPED_TRACE(id);
        const auto* def = events.definition(id);
        ASSERT_TRUE(def);
        EXPECT_GT(def->duration, 86400);
        EXPECT_GE(def->cooldown, 86400);
        const auto& levels = events.levels(id);
        ASSERT_EQ(levels.size(), def->eventDictionary.size());  // every entry readable
        for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i].key, static_cast<int>(i));
        ASSERT_TRUE(levels[0].cycle);
        for (const auto* chip : levels[0].cycle->chips) EXPECT_EQ(chip->SE_Text_ID, id) << chip->name;
        ASSERT_TRUE(levels[1].cycle);
        std::set<std::string> cleared;
        for (const auto* chip : levels[1].cycle->chips) cleared.insert(chip->hierarchy);
        for (const auto& extra : store->extraMerges.all())
            for (const auto& [key, value] : extra->extraMergeDictionary) cleared.insert(key);
        EXPECT_EQ(cleared, eventHierarchies);
        for (std::size_t i = 1; i < levels.size(); ++i) {
            EXPECT_FALSE(levels[i].rewards.empty()) << i;
            for (const auto& reward : levels[i].rewards) {
                const auto* chip = store->chips.find(reward);
                ASSERT_TRUE(chip) << reward;
                EXPECT_TRUE(chip->SE_Text_ID.empty()) << reward;
            }
            if (id == "MagicLights") {
                EXPECT_FALSE(levels[i].requiredChip01.empty()) << i;
                for (const auto* c : {&levels[i].requiredChip01, &levels[i].requiredChip02})
                    if (!c->empty()) EXPECT_TRUE(store->chips.find(*c)) << *c;
            } else {
                EXPECT_GT(levels[i].expSE, levels[i - 1].expSE) << i;
            }
        }
    }

    // An event's end clears chips by name: no event hierarchy or extra-merge result may hide
    // inside the name of a chip that belongs to neither.
    std::set<std::string> names = eventHierarchies;
    for (const auto& extra : store->extraMerges.all())
        for (const auto& [key, value] : extra->extraMergeDictionary) names.insert(key);
    for (const auto& chip : store->chips.all())
        for (const auto& n : names)
            if (chip->name.find(n) != std::string::npos)
                EXPECT_TRUE(chip->hierarchy == n) << chip->name << " holds " << n;

    // A Party Punch crosses two beach thresholds at once.
    const auto& beach = events.levels("BeachChillOut");
    const auto* punch = store->resources.find("cocktail_05");
    ASSERT_TRUE(punch);
    // From one point below a threshold, the punch must reach the next one too.
    bool crossesTwo = false;
    for (std::size_t i = 1; i + 1 < beach.size(); ++i)
        crossesTwo |= beach[i + 1].expSE - beach[i].expSE < punch->valueExpSE;
    EXPECT_TRUE(crossesTwo);
}

}  // namespace
