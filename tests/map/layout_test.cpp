// Content the map cannot stand on is refused when it is read, naming the element or level.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "map/map_config.hpp"
#include "map/minigames_system.hpp"
#include "state/config/config_store.hpp"
#include "support/engine_fixture.hpp"

namespace {

namespace map = quorbel::qarn::map;
namespace db = quorbel::qarn::db;

class LayoutTest : public test::EngineTest {};

std::string refusal(const std::string& elements, const db::ConfigStore* content = nullptr,
                    const std::string& extra = "") {
    const std::string text = R"({"BorderLeftBottom": [-10, -10], "BorderRightTop": [10, 10])" + extra +
                             R"(, "Elements": [)" + elements + "]}";
    try {
        map::MapConfig::fromJson("layout.json", text).validate("layout.json", content);
    } catch (const map::LayoutError& e) {
        return e.what();
    }
    return "";
}

TEST_F(LayoutTest, ABadLayoutIsRefusedNamingTheElement) {
    struct Case {
        const char* what;
        std::string elements, extra, named;
    };
    const Case cases[] = {
        {"a parent that is not there", R"({"TextId": "bench", "ParentTextId": "plaza"})", "", "'bench'.ParentTextId"},
        {"parents in a cycle",
         R"({"TextId": "a", "ParentTextId": "b"}, {"TextId": "b", "ParentTextId": "c"},
            {"TextId": "c", "ParentTextId": "a"})",
         "", "cycle"},
        {"an element outside the border", R"({"TextId": "buoy", "Position": [0, 12]})", "", "'buoy'.Position"},
        {"no chunks to cut", R"({"TextId": "buoy"})", R"(, "ChunkSize": [0, 5])", "ChunkSize"},
        {"an element without id", R"({"Position": [1, 1]})", "", "without TextId"},
        {"a broken vector", R"({"TextId": "well", "Position": [1]})", "", "'well'.Position"},
    };
    for (const auto& c : cases)
        EXPECT_NE(refusal(c.elements, nullptr, c.extra).find(c.named), std::string::npos) << c.what;
    EXPECT_EQ(refusal(R"({"TextId": "plaza", "IsFolder": true}, {"TextId": "bench", "ParentTextId": "plaza"})"), "");
}

TEST_F(LayoutTest, EveryBuildingLevelNeedsItsElement) {
    auto content = db::ConfigStore::load(std::string(QARN_SOURCE_ROOT) + "/content/config");
    const auto message = refusal(R"({"TextId": "jetty_01"})", content.get());
    EXPECT_NE(message.find("no element for building"), std::string::npos) << message;
    // The shipped layout holds every level.
    auto shipped = map::MapConfig::fromJson("mapLayout.json", [] {
        std::ifstream in(std::string(QARN_SOURCE_ROOT) + "/content/config/mapLayout.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }());
    EXPECT_NO_THROW(shipped.validate("mapLayout.json", content.get()));
}

TEST_F(LayoutTest, ABadCardTableIsRefusedNamingTheLevel) {
    struct Case {
        const char* what;
        std::function<void(db::MatchCardLevelConfig&, const db::ConfigStore&)> spoil;
        const char* named;
    };
    const Case cases[] = {
        {"no prices", [](db::MatchCardLevelConfig& l, const db::ConfigStore&) { l.pricesList.clear(); }, "pricesList"},
        {"as many majors as pairs",
         [](db::MatchCardLevelConfig& l, const db::ConfigStore&) { l.majorCount = l.pairSlotsAmount; }, "majorCount"},
        {"too few chips", [](db::MatchCardLevelConfig& l, const db::ConfigStore&) { l.minorChipList.resize(1); },
         "too few"},
        {"fewer moves in all than free",
         [](db::MatchCardLevelConfig& l, const db::ConfigStore&) { l.maxAttemptsCount = 1; }, "maxAttemptsCount"},
        {"a chip of the last level",
         [](db::MatchCardLevelConfig& l, const db::ConfigStore& s) {
             l.minorChipList[0] = s.chips.find("workplace_08");
         },
         "no next level"},
    };
    for (const auto& c : cases) {
        auto content = db::ConfigStore::load(std::string(QARN_SOURCE_ROOT) + "/content/config");
        EXPECT_NO_THROW(map::MinigamesSystem::ValidateLevels(*content));
        c.spoil(*content->matchCardLevels.findMutable("cards_small"), *content);
        try {
            map::MinigamesSystem::ValidateLevels(*content);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const map::LayoutError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("'cards_small'"), std::string::npos) << m;
            EXPECT_NE(m.find(c.named), std::string::npos) << m;
        }
    }
}

}  // namespace
