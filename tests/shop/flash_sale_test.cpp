// The flash sale's choice of chips from the orders: exact targets first, then a level lower,
// one per order, never a chip the player holds or one a current order asks for in the second
// phase, and no more than two of one hierarchy.

#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include "shop/offers/flash_sale_offers_controller.hpp"
#include "state/config/records.hpp"

namespace {

using namespace quorbel::qarn;

// Feeds the flash sale controller a small made-up catalogue and checks which chips it picks. SetUp
// builds four hierarchies of four levels, one offer per chip, and connects the controller's
// sources to the fixture's own containers. A test then fills orders, board, stored and current,
// and chosen() runs the choice and returns it sorted.
class FlashSaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"ropes", "boat", "net", "shell"}) {
            auto& h = hierarchies[name];
            h.name = name;
            for (int level = 1; level <= 4; ++level) {
                // The level is padded to two digits, so level 3 of ropes is ropes_03. References
                // into a std::map survive later insertions, which is why the hierarchies and
                // offers may keep pointers to these entries.
                auto& c = chips[fmt::format("{}_{:02}", name, level)];
                c.name = fmt::format("{}_{:02}", name, level);
                h.chips.push_back(&c);
            }
        }
        block.name = "shop_flashSale";
        for (auto& [id, chip] : chips) {
            auto& o = offers[id];
            o.name = "flash_" + id;
            o.chipTextID = id;
            block.addOfferCfg(&o);
        }
        auto& s = controller.sources;
        // The sources read the fixture through this at each call, so a test can fill the lists
        // after SetUp and still be heard.
        s.currentOrders = [this] { return current; };
        s.activeAndFollowingOrders = [this](std::size_t depth) {
            std::vector<const db::propSO::Task*> out;
            for (std::size_t i = 0; i < orders.size() && i < depth; ++i) out.push_back(&orders[i]);
            return out;
        };
        s.unlockedBoardChips = [this] { return board; };
        s.storedChips = [this] { return stored; };
        s.hierarchyOf = [this](const std::string& chip) -> const db::Hierarchy* {
            for (auto& [n, h] : hierarchies)
                if (h.getChip(chip)) return &h;
            return nullptr;
        };
        s.flashSaleBlock = [this] { return &block; };
        // A fixed seed keeps the choice the same from run to run.
        s.seed = [] { return 7u; };
    }
    void order(const std::vector<std::string>& targets) {
        auto& t = orders.emplace_back();
        for (auto& id : targets) t.collectTargets.push_back({id, 1, {}, 0});
    }
    std::vector<std::string> chosen() {
        auto list = controller.GetNewFlashSaleChips();
        std::sort(list.begin(), list.end());
        return list;
    }

    std::map<std::string, db::Chip> chips;
    std::map<std::string, db::Hierarchy> hierarchies;
    std::map<std::string, db::propSO::ShopOffer> offers;
    db::propSO::ShopBlock block;
    std::vector<db::propSO::Task> orders;
    std::vector<std::string> board, stored;
    std::vector<const db::propSO::Task*> current;
    shop::FlashSaleOffersController controller;
};

TEST_F(FlashSaleTest, TwoExactTargetsThenOneLevelLowerOnePerOrder) {
    orders.reserve(8);
    order({"ropes_03"});
    order({"boat_02"});
    order({"net_04"});
    order({"shell_01"});
    order({"ropes_02"});
    // Orders one and two give their exact targets, ropes_03 and boat_02. The rest go a level down:
    // net_04 gives net_03, shell_01 has no lower level, and ropes_02 gives ropes_01.
    EXPECT_EQ(chosen(), (std::vector<std::string>{"boat_02", "net_03", "ropes_01", "ropes_03", "shell_01"}))
        << "a level-1 target stays at level 1";
    EXPECT_EQ(controller.GetCurrentFlashSaleChips().size(), 5u) << "fewer orders than offers: fewer chips";
}

TEST_F(FlashSaleTest, HeldChipsCurrentTargetsAndAThirdOfAHierarchyAreRefused) {
    // current keeps a pointer to orders[0] while more orders are added below; without the reserved
    // room a growing vector would move its elements and leave that pointer dangling.
    orders.reserve(8);
    order({"ropes_02"});
    order({"boat_03"});
    order({"net_03"});  // second phase: net_02 is asked for by a current order, refused
    db::propSO::Task asking;
    asking.collectTargets.push_back({"net_02", 1, {}, 0});
    current = {&orders[0], &asking};
    order({"boat_04"});   // boat_03 already picked
    order({"ropes_04"});  // ropes_03 stands on the board
    order({"shell_02", "boat_02"});
    board = {"ropes_03"};
    stored = {"shell_01"};
    const auto list = chosen();
    EXPECT_THAT(list, ::testing::Not(::testing::Contains("net_02")));
    EXPECT_THAT(list, ::testing::Not(::testing::Contains("ropes_03")));
    EXPECT_THAT(list, ::testing::Not(::testing::Contains("shell_01")));
    EXPECT_LE(std::count_if(list.begin(), list.end(), [](const std::string& c) { return c.rfind("boat", 0) == 0; }), 2);
    // By the rules above this leaves ropes_02 and boat_03 as exact targets, then boat_01 from the
    // last order, whose shell_01 is in store.
    EXPECT_EQ(list.size(), 3u);
}

}  // namespace
