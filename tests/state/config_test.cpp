/*
 * Loads folders of JSON records through ConfigStore and checks what comes out: references turned
 * into pointers between records, values expected for given names, and lists kept in file order. A
 * sound fixture folder feeds the first test, while temporary folders with a single file feed the
 * tests for bad content and for dictionaries. Wrong content is expected to stop the load with a
 * ConfigError, apart from one malformed task map element, which is only logged. The last test
 * builds shop objects by hand and needs no store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "state/config/config_store.hpp"
#include "state/config/shop_dto.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_folder.hpp"

namespace {

using namespace quorbel::qarn::db;
namespace fs = std::filesystem;

const fs::path kFixture = fs::path(QARN_STATE_FIXTURES) / "config";

// Adds nothing to the engine fixture but a name for the tests. The unnamed namespace is reopened
// further down; within one source file it is the same namespace, so the class is still visible
// there.
class ConfigStoreTest : public test::EngineTest {};

TEST_F(ConfigStoreTest, LoadsRecordsResolvesReferencesAndDerivesFromNames) {
    std::vector<std::string> errors;
    // Collects error messages and has to exist before the load, because the load is what logs
    // them. The whole list is compared later, so one unexpected error is enough to fail the test.
    eng::LogSink sink([&](eng::LogLevel l, std::string_view t) {
        if (l == eng::LogLevel::Error) errors.emplace_back(t);
    });
    auto store = ConfigStore::load(kFixture);
    const auto* ropes1 = store->chips.find("ropes_01");
    ASSERT_TRUE(ropes1);
    // Compares addresses: the reference must point at the very record held by the store, not at an
    // equal copy.
    EXPECT_EQ(ropes1->nextLevelChip, store->chips.find("ropes_02"));
    // ropes_01 gives the hierarchy ropes, the text level 01 with its zero kept, and the number 1.
    EXPECT_EQ(ropes1->hierarchy, "ropes");
    EXPECT_EQ(ropes1->stringLevel, "01");
    EXPECT_EQ(ropes1->level, 1);
    EXPECT_FALSE(ropes1->isLastChipInHierarchy);
    EXPECT_TRUE(store->chips.find("ropes_02")->isRemovable);
    EXPECT_TRUE(store->chips.find("joker_05")->isJoker);
    EXPECT_EQ(store->chips.find("joker_05")->level, 5);
    EXPECT_TRUE(store->chips.find("chest_02")->isChestWithTimer);
    EXPECT_TRUE(store->chips.find("sundialpart_01")->isSundial);
    EXPECT_TRUE(store->chips.find("minimirror_01")->isMirror);
    // This name contains both energy and gems, and GEMS is the expected type. star_02 names no
    // known resource and gets OTHER.
    EXPECT_EQ(store->resources.find("energy_gems_01")->type, Resource::ResourceType::GEMS);
    EXPECT_EQ(store->resources.find("star_02")->type, Resource::ResourceType::OTHER);
    EXPECT_EQ(store->resources.find("coins_03")->GetResourceValues().coins, 30);

    const auto* box = store->generators.find("boxropes_01");
    EXPECT_TRUE(box->isBox());
    EXPECT_TRUE(box->isNonReusable() && box->isReusable());  // the two fields disagree: both hold
    EXPECT_EQ(box->possibleGeneratedChips().size(), 2u);
    const auto* ropes = store->hierarchies.find("ropes");
    EXPECT_EQ(ropes->getChip("ropes_02"), store->chips.find("ropes_02"));
    ASSERT_EQ(ropes->bubbleMerges.size(), 2u);
    EXPECT_EQ(ropes->bubbleMerges[0]->mergeCount, 3);  // written in place
    // The second entry refers to a shared record by name, so it has to be the store's own object.
    EXPECT_EQ(ropes->bubbleMerges[1], store->bubbleMerges.find("bubblesRare"));
    EXPECT_EQ(ropes->totems[0]->totemLifeTime, 600);
    const auto* chest = store->generators.find("chest_01");
    // With no hook set, the price is the one in the record. The hook set next returns 9 for this
    // generator, and that value takes precedence over the 4.
    EXPECT_EQ(chest->skipRebootForCrystals(), 4);
    propSO::Generator::remoteSkipRebootPrice = [](const std::string& n) -> std::optional<std::int32_t> {
        if (n == "chest_01") return 9;
        return std::nullopt;
    };
    EXPECT_EQ(chest->skipRebootForCrystals(), 9);
    // The hook is a static member and would stay set for later tests in the same process, which
    // would then read 9 as well.
    propSO::Generator::remoteSkipRebootPrice = nullptr;

    EXPECT_TRUE(store->locks.find("sand_01")->hasNextLevel());
    EXPECT_TRUE(store->locks.find("sand_02")->canMergeLockedChip());
    EXPECT_FALSE(store->locks.find("bubble_01")->isSand());

    auto& field = store->field();
    EXPECT_EQ(field.layers.size(), 2u);
    EXPECT_EQ(field.initialFieldContent->locks[0].cols[1], "sand_01");
    EXPECT_EQ(store->startConfig().userStartCoins, 50);

    const auto* task = store->tasks.find("task_1_001");
    EXPECT_TRUE(task->isOrdinaryTask() && task->IsAutoComplete());
    // The count includes the malformed third element: it stays in the list with default values and
    // does not shift or shorten it.
    ASSERT_EQ(task->MapElements.size(), 3u);
    EXPECT_EQ(task->MapElements[0].Operation, TaskMapElement::OperationType::ADDED);
    EXPECT_TRUE(task->MapElements[0].ToDB && task->MapElements[0].ToMap);
    EXPECT_EQ(task->MapElements[0].TextId, "pier_02");
    EXPECT_EQ(task->MapElements[1].Operation, TaskMapElement::OperationType::REMOVE);
    EXPECT_FALSE(task->MapElements[1].ToDB);
    EXPECT_EQ(task->MapElements[2].Operation, TaskMapElement::OperationType::UNKNOWN);  // refused, left at defaults
    // Exactly one error is allowed, and it quotes the refused text. The load carries on after it.
    EXPECT_EQ(errors, std::vector<std::string>{"TaskMapElement: Fail init. Wrong data = pier_02"});
    const auto* order = store->tasks.find("order_0001");
    EXPECT_TRUE(order->isOrder());
    EXPECT_EQ(order->collectTargets[0].amount, 2);
    EXPECT_EQ(order->rewardResource.GetPpDiff().coins, 7);
    // The order_ prefix alone does not make a task an order.
    EXPECT_FALSE(store->tasks.find("order_0900")->isOrder());
    EXPECT_TRUE(store->tasks.find("activator_dialog_01")->isActivator());

    EXPECT_EQ(store->chapters.find("chapter_07")->chapterNumber(), 7);
    // chapter_x has no number in its name, yet it must still yield one.
    EXPECT_EQ(store->chapters.find("chapter_x")->chapterNumber(), 3);
    EXPECT_EQ(store->expLevels.find("level_12")->level, 12);
    const auto* orders = store->ordersAvailable.find("orders");
    EXPECT_EQ(orders->GetCountAvailableOrders(10), 3);
    // A value too low for any orders gives 0 and not an error.
    EXPECT_EQ(orders->GetCountAvailableOrders(5), 0);

    using BT = propSO::ShopBlock::BlockType;
    // The type word stands in the middle of this name, at the start of coins_block and inside a
    // longer word in shop_npspecialoffer. The name misc has none and gives OTHER.
    EXPECT_EQ(store->shopBlocks.find("block_dailydeals_2")->blockType, BT::DAILYDEALS);
    EXPECT_EQ(store->shopBlocks.find("misc")->blockType, BT::OTHER);
    EXPECT_EQ(store->shopBlocks.find("coins_block")->blockType, BT::COINS);
    EXPECT_EQ(store->shopBlocks.find("shop_npspecialoffer")->blockType, BT::SPECIALOFFER);
    const auto offers = store->shopBlocks.find("block_dailydeals_2")->shopOffers();
    ASSERT_EQ(offers.size(), 2u);
    // offer_b comes first, which also shows that the offers are not sorted by name.
    EXPECT_EQ(offers[0]->name, "offer_b");  // file order
    EXPECT_EQ(store->shopBlocks.find("block_dailydeals_2")->ToString(), "ShopBlock#block_dailydeals_2(DAILYDEALS)/2");
    EXPECT_EQ(offers[0]->ToString(), "ShopOffer# offer_b / coins_03(1) consumable = True /");
    EXPECT_TRUE(store->specialOffers.find("so_starterpack_1")->isStarterPack());
    EXPECT_EQ(store->specialEvents.find("StarFallNight")->eventDictionary.size(), 1u);

    const auto* mb = store->hierarchyBuildings.find("map_buildings");
    ASSERT_EQ(mb->buildings.size(), 5u);
    // The buildings are reached through base pointers, so the cast is what shows that the loader
    // created the right subclass for each.
    EXPECT_NE(dynamic_cast<const MiniGameBuilding*>(mb->GetBuilding("cards_01")), nullptr);
    EXPECT_EQ(dynamic_cast<const StorehouseBuilding*>(mb->GetBuilding("storehouse_01"))->storehouseCapacity, 4);
    EXPECT_EQ(store->idolsConfigs.find("idols")->idolsList[0]->artifactPriceCount, 3);
}

TEST_F(ConfigStoreTest, BadContentStopsTheLoadNamingFileAndKey) {
    // One broken file: its name, its content, and a piece of text that the error message must
    // contain besides the file name.
    struct Case {
        const char* file;
        const char* body;
        const char* mustName;
    };
    // Each body breaks one rule, such as a duplicate name, a reference to nothing, a wrong value
    // type, an unknown key or a number out of range. For example, ropes_01 names ropes_99 as its
    // next level, no such chip exists, and the message must point to 'ropes_01'.nextLevelChip. Of
    // the two chips rejected for their names, one has no level part and the other has a part more
    // than ropes_01.
    const Case cases[] = {
        {"chips.json", R"([{"name": "ropes_01"}, {"name": "ropes_01"}])", "duplicate name 'ropes_01'"},
        {"chips.json", R"([{"name": "ropes_01", "nextLevelChip": "ropes_99"}])", "'ropes_01'.nextLevelChip"},
        {"chips.json", R"([{"name": "ropes_01", "sellPrice": "3"}])", "'ropes_01'.sellPrice"},
        {"hierarchies.json", R"([{"name": "h", "totems": ["nope"]}])", "'h'.totems"},
        {"chips.json", R"([{"name": "ropes_01", "sellPrise": 3}])", "'ropes_01'.sellPrise: unknown member"},
        {"chips.json", R"([{"name": "ropes"}])", "'ropes'.name"},
        {"chips.json", R"([{"name": "old_ropes_01"}])", "'old_ropes_01'.name"},
        {"cycles.json", R"([{"name": "empty_cycle", "chips": []}])", "'empty_cycle'.chips"},
        {"generators.json", R"([{"name": "box_01"}])", "'box_01'.cycle"},
        {"field.json", R"([{"name": "board", "rows": 0, "cols": 3}])", "'board'.rows"},
        {"tasks.json", R"([{"name": "order_0001", "collectTargets": [{"chipTextID": "nope_01"}]}])",
         "collectTargets[0].chipTextID"},
        {"buildings.json", R"([{"name": "b", "class": "Castle"}])", "'b'.class"},
        {"shopOffers.json", R"({"name": "x"})", "expected a list"},
        {"locks.json", R"([{"name": "a", "nextLevelLock": 5}])", "'a'.nextLevelLock"},
        {"extraMerges.json", R"([{"name": "x", "extraMergeDictionary": ["gate"]}])", "'x'.extraMergeDictionary"},
        {"extraMerges.json", R"([{"name": "x", "extraMergeDictionary": {"gate": 3}}])", "'x'.extraMergeDictionary"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // A new folder for every case, so that a broken file from one case cannot cause the error
        // expected in the next.
        test::TempFolder dir;
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before the load reads it.
        std::ofstream(dir.path / c.file) << c.body;
        try {
            ConfigStore::load(dir.path);
            // Without this a load that accepts the bad content would leave the try block quietly
            // and the case would pass.
            ADD_FAILURE() << "loaded";
        } catch (const ConfigError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.file), std::string::npos) << what;
            EXPECT_NE(what.find(c.mustName), std::string::npos) << what;
        }
    }
}

TEST_F(ConfigStoreTest, DictionariesReadTheAuthoredObjectOrTheStoredListsAndStoreTheirEntries) {
    // Only one file is written here and the load still succeeds, so the other files may be absent.
    test::TempFolder dir;
    // Stored form: the later "gate" overwrites the first in its place; the surplus value is dropped.
    std::ofstream(dir.path / "extraMerges.json") << R"([
        {"name": "stored", "extraMergeDictionary": {"keyData": ["gate", "fence", "gate"],
                                                    "valueData": ["rope", "nail,wood", "rope,nail", "spare"]}},
        {"name": "authored", "extraMergeDictionary": {"zeta": "a", "alpha": "b"}}])";
    auto store = ConfigStore::load(dir.path);
    using Entries = std::vector<std::pair<std::string, std::string>>;
    const auto& stored = store->extraMerges.find("stored")->extraMergeDictionary;
    // Copying into a vector compares order as well as content. gate keeps its first position but
    // holds the third value, and fence follows.
    EXPECT_EQ(Entries(stored.begin(), stored.end()), (Entries{{"gate", "rope,nail"}, {"fence", "nail,wood"}}));
    EXPECT_EQ(*stored.find("fence"), "nail,wood");
    // nail occurs only inside values. A lookup goes by key and gives null when there is none.
    EXPECT_EQ(stored.find("nail"), nullptr);
    const auto& authored = store->extraMerges.find("authored")->extraMergeDictionary;
    EXPECT_EQ(Entries(authored.begin(), authored.end()), (Entries{{"zeta", "a"}, {"alpha", "b"}})) << "authored order";

    // Storing writes the lists from the map, whatever the lists held before.
    auto copy = stored;
    // The key exists already, so its value is replaced. With fence erased, one entry is left, and
    // the stored lists must show just that one.
    copy.set("gate", "chain");
    copy.erase("fence");
    const nlohmann::json j = copy;
    EXPECT_EQ(j, nlohmann::json::parse(R"({"keyData": ["gate"], "valueData": ["chain"]})"));
    // Reading back what was stored has to give the same single entry.
    auto back = j.get<eng::SerializedDictionary<std::string, std::string>>();
    EXPECT_EQ(Entries(back.begin(), back.end()), (Entries{{"gate", "chain"}}));
    // JSON object keys are text, so "2" must be converted to the number 2. ordered_json keeps the
    // written order; the plain json type sorts its keys and would put 1 first, which the last
    // check would catch.
    const auto numbers =
        nlohmann::ordered_json::parse(R"({"2": 20, "1": 10})").get<eng::SerializedDictionary<int, int>>();
    EXPECT_EQ(*numbers.find(1), 10);
    EXPECT_EQ(numbers.begin()->first, 2);
}

}  // namespace

namespace {

// The game's own content, when the checkout has it, loads whole.
TEST_F(ConfigStoreTest, TheGamesContentLoads) {
    const auto folder = std::filesystem::path(QARN_SOURCE_ROOT) / "content" / "config";
    // A checkout without the content skips the test and does not fail it.
    if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no content in this checkout";
    // Declared outside the try block because the checks after it use the store.
    std::unique_ptr<ConfigStore> store;
    try {
        store = ConfigStore::load(folder);
    } catch (const ConfigError& e) {
        // Prints the loader's message, which names the file and key, and then leaves the test, so
        // the store is not used while null.
        FAIL() << e.what();
    }
    EXPECT_FALSE(store->chips.empty());
    // The board record is fetched by its own call, which is checked here in addition to the load.
    EXPECT_NO_THROW(store->field());
}

}  // namespace

namespace {

TEST(ShopDtoTest, AnOfferHasSomethingToBuyUnlessItsStockIsGone) {
    // One offer leaves the amount per block unset and the other limits it to 2. The first stays
    // buyable with no consumable record, while the second depends on the amount left in its
    // record.
    propSO::ShopOffer plain, stocked;
    stocked.amountInBlock = 2;
    orm::ConsumableView empty, some;
    some.amount = 1;
    EXPECT_TRUE(dto::ShopOffer(&plain, {}, std::nullopt).hasSomeToBuy());
    EXPECT_FALSE(dto::ShopOffer(&stocked, {}, empty).hasSomeToBuy());
    EXPECT_TRUE(dto::ShopOffer(&stocked, {}, some).hasSomeToBuy());
    propSO::ShopBlock conf;
    dto::ShopBlock block(&conf);
    // A block without offers has nothing to buy, and a single buyable offer is enough to change
    // that.
    EXPECT_FALSE(block.hasSomeToBuy());
    block.addShopOffer(dto::ShopOffer(&plain, {}, std::nullopt));
    EXPECT_TRUE(block.hasSomeToBuy());
}

}  // namespace
