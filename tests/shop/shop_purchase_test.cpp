/*
 * Drives the shop on a real save: a purchase goes from an offer on show through the purchase or
 * advert manager to local platform services, which take their answers from services.json and keep
 * receipts and journals as files in a temporary folder. Each derived fixture fills the shared
 * configuration before it calls its base SetUp, because ShopTest::SetUp ends by starting the shop.
 * Tests move time by skipping the clock, and restart() rebuilds the shop on the same save and
 * folder, which shows whether a payment is granted exactly once.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "core/time_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "game_state_fixture.hpp"
#include "platform/local/local_services.hpp"
#include "platform/services.hpp"
#include "shop/offers/piggy_bank_controller.hpp"
#include "shop/offers/special_offers_controller.hpp"
#include "shop/shop_signals.hpp"
#include "shop/shop_system.hpp"
#include "shop/workers/ads_manager.hpp"
#include "shop/workers/mock_ads_worker.hpp"
#include "shop/workers/purchase_manager.hpp"
#include "shop/workers/store_purchase_worker.hpp"
#include "state/game_state_signals.hpp"
#include "support/temp_folder.hpp"

namespace {

using namespace quorbel::qarn;
using nlohmann::json;
using shop::BlockType;

// Lets a test hold a purchase as a task and step frames while it waits. The result goes through
// out, which must outlive the task; it stays empty until the purchase has ended, so an empty value
// means still waiting.
eng::Task<> buyInto(shop::ShopSystem* system, shop::ShopOfferPtr offer, std::optional<shop::BuyResult>* out) {
    *out = co_await system->buyOffer(std::move(offer), shop::PurchaseLocation::shopPopup);
}

/// A started save with a small shop: gems for money, a booster for gems, two daily deals (one
/// paid by advert), the store and advert stand-ins answering by themselves.
class ShopTest : public test::GameStateTest {
protected:
    // The configuration must be complete before startShop() at the end, since the shop is
    // configured from it there. The base SetUp comes first because startShop() needs the save it
    // opens.
    void SetUp() override {
        GameStateTest::SetUp();
        platform::installLocalServices(platform::services(), services.path, [] {});
        answer("accept", "close");
        gemsChip.name = "gems_01";
        gemsHierarchy.chips = {&gemsChip};
        task.name = "task_1_001";
        block(gemsBlock, "shop_gems", BlockType::GEMS);
        block(boostersBlock, "shop_boosters", BlockType::BOOSTERS);
        block(dealsBlock, "shop_dailyDeals", BlockType::DAILYDEALS);
        dealsBlock.maxCapacity = 2;
        dealsBlock.rebootInSeconds = 3600;
        offer(gemsPack, "gems_01", gemsBlock, "gems_01", 100);
        offer(booster, "booster_01", boostersBlock, "booster_hammer", 1);
        booster.costGems = 3;
        // One in stock and one advert allowed. The two counts are kept apart, so a test can tell
        // which of them a purchase lowers.
        offer(advertDeal, "deal_advert_01", dealsBlock, "chest_01", 1);
        advertDeal.amountInBlock = 1;
        advertDeal.AdsAble = true;
        advertDeal.amountAvailableForAds = 1;
        offer(gemDeal, "deal_gems_01", dealsBlock, "chest_02", 1);
        gemDeal.amountInBlock = 2;
        gemDeal.costGems = 2;
        energyChip.name = "energy_05";
        energyHierarchy.chips = {&energyChip};
        block(energyBlock, "shop_energy", BlockType::ENERGY);
        energyBlock.rebootInSeconds = 3600;
        offer(energyPack, "energy_pack", energyBlock, "energy_05", 100);
        energyPack.costGems = 20;
        // Percentages taken off the energy pack's 20 gems once the free purchases are used up: 50
        // gives a price of 10, 25 gives 15, and after the last step the full 20 is due.
        shopConf.energyOfferSalesValues = {50, 25};
        shopConf.maxFreeEnergyPurchaseAmount = 2;
        piggy.name = "piggy_01";
        piggy.minNeededGems = 50;
        piggy.maxCapacityGems = 150;
        piggy.tips = 0.1f;
        shopConf.piggyBank = &piggy;
        // A derived fixture may have added its own blocks and offers already.
        shopConf.shopBlocks.insert(shopConf.shopBlocks.begin(),
                                   {&gemsBlock, &boostersBlock, &dealsBlock, &energyBlock});
        shopConf.shopOffers.insert(shopConf.shopOffers.begin(),
                                   {&gemsPack, &booster, &advertDeal, &gemDeal, &energyPack});
        // Collects each chip the shop asks to put in the pocket, so that tests can see what a
        // purchase delivered.
        pocketed = signals::AskToPutInPocketNewChipWithTextIDSignal::connect(
            [this](const std::string& chip, bool) { pocket.push_back(chip); });
        startShop();
    }

    // Shared by SetUp and restart(), so it has to work both on a fresh save and on one that
    // already holds purchases.
    void startShop() {
        // After a restart the task is in the save already and must not be inserted twice. It is
        // completed, which puts every offer made by offer() on show.
        if (!gs->getTask("task_1_001")) gs->insertTask({"task_1_001", true, true, std::nullopt});
        gs->setAdsIsUnlocked(true);
        auto& node = root().createChild("shop");
        purchases = &node.addComponent<shop::PurchaseManager>();
        adverts = &node.addComponent<shop::AdsManager>();
        // The advert start runs beside the rest of the setup; the loop below gives it and the
        // store the frames they need.
        eng::spawn(adverts->initRoutine());
        system = std::make_unique<shop::ShopSystem>();
        system->gameState = gs.get();
        system->purchaseManager = purchases;
        system->adsManager = adverts;
        system->shopConf = &shopConf;
        system->abTestsConfig = abTestsConfig;
        system->gemsHierarchy = &gemsHierarchy;
        system->energyHierarchy = &energyHierarchy;
        time = std::make_unique<TimeSystem>();
        system->timeSystem = time.get();
        // The time consumers are registered before time is enabled and given the save, and the
        // shop is configured last, when everything it points to is in place.
        system->addTimeConsumers();
        time->enable();
        time->configure(gs.get());
        system->configure();
        // The developer's worker takes two seconds to be ready, the store a frame.
        for (int i = 0; i < 200 && !system->getShopIsReady(); ++i) frames(1);
        // A fatal check, but it ends only this function; it reports a shop that was not ready
        // within 200 frames.
        ASSERT_TRUE(system->getShopIsReady());
    }
    /// The game was closed (or killed) and started again on the same save and services folder,
    /// in a scene that holds an object named "Mocks" when `mocks` says so.
    void restart(bool mocks = false) {
        // The ticks stop first and the shop goes before the time system, because the shop holds a
        // plain pointer to it. The save is then reopened and the services are installed anew on
        // the same folder, so only what was written to disk carries over.
        time->stopBackgroundTicks();
        system.reset();
        time.reset();
        reopen();
        platform::installLocalServices(platform::services(), services.path, [] {});
        if (mocks) root().createChild("Mocks");
        startShop();
    }

    // Replaces the whole services.json, so settings a test wrote there itself, such as a longer
    // delay, are gone afterwards. Tests call it in the middle of a run without reinstalling the
    // services, and the next request follows the new answer.
    void answer(const std::string& store, const std::string& advert) {
        std::ofstream(services / "services.json") << json{
            {"store", {{"answer", store}, {"delaySeconds", 0}}},
            {"adverts",
             {{"answer", advert}, {"delaySeconds", 0}}}}.dump();
    }
    void block(db::propSO::ShopBlock& b, const std::string& name, BlockType type) {
        b.name = name;
        b.blockType = type;
        b.canBeVisible = true;
    }
    // Ties the offer to its block and to the completed task. Prices, stock and advert allowance
    // keep their defaults unless the caller sets them afterwards.
    void offer(db::propSO::ShopOffer& o, const std::string& name, db::propSO::ShopBlock& b, const std::string& chip,
               int amount) {
        o.name = name;
        o.shopBlock = &b;
        o.chipTextID = chip;
        o.chipAmount = amount;
        o.visibleSinceCompletionTask = &task;
    }

    // Searches what the shop has on show now, not the configuration, so a hidden offer gives null.
    // Fetch it again after a restart, since the shop that made it is gone.
    shop::ShopOfferPtr shown(const std::string& name) {
        for (const auto& b : system->getAvailableShopBlocks())
            for (const auto& o : b->offers)
                if (o->conf->name == name) return o;
        return nullptr;
    }
    // Steps up to 600 frames for the purchase to end. One that does not end in that time gives a
    // default BuyResult.
    shop::BuyResult buy(const std::string& name) {
        auto o = shown(name);
        EXPECT_NE(o, nullptr) << name << " is not on show";
        std::optional<shop::BuyResult> out;
        auto task = buyInto(system.get(), o, &out);
        finish(task, 600);
        return out.value_or(shop::BuyResult{});
    }
    int stock(const std::string& name) { return gs->getExistentConsumable(name)->amount; }
    int advertsLeft(const std::string& name) { return gs->getExistentShopOfferState(name)->amountAvailableForAds; }
    // Adds to the balance and does not set it; a negative number takes gems away, which setGems()
    // further down relies on.
    void addGems(int gems) {
        db::PlayerProfileDiff d;
        d.gems = gems;
        gs->commitChangeToPlayerProfile(d, true, false);
    }
    // Skips the clock in one jump, then plays the ticks for four frames so that timers which ran
    // out are handled. The ticks are stopped again, so between calls they do not run on their own.
    void passTime(int seconds) {
        ctx.clock.skip(std::chrono::seconds(seconds));
        time->playBackgroundTicks();
        frames(4);
        time->stopBackgroundTicks();
    }
    json storeState() { return json::parse(std::ifstream(services / "store.json")); }
    // Each line of a journal is one JSON document. A file that was never written gives an empty
    // list, which is how tests show that a service was not asked.
    std::vector<json> journal(const char* file) {
        std::vector<json> out;
        std::ifstream in(services / file);
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    bool watch(shop::AdsPlacement placement = shop::AdsPlacement::ads_generator) {
        std::optional<bool> out;
        // The lambda captures nothing and takes all it needs as parameters. The lambda object is a
        // temporary that is gone after this statement, while the coroutine runs on and would find
        // its captures dead; parameters live in the coroutine itself.
        auto task = [](shop::AdsManager* ads, shop::AdsPlacement p, std::optional<bool>* o) -> eng::Task<> {
            *o = co_await ads->showADAsync(p);
        }(adverts, placement, &out);
        finish(task, 600);
        return out.value_or(false);
    }

    test::TempFolder services;
    db::Chip gemsChip, energyChip;
    db::Hierarchy gemsHierarchy, energyHierarchy;
    db::propSO::ShopBlock energyBlock;
    db::propSO::ShopOffer energyPack;
    db::PiggyBank piggy;
    db::propSO::Task task;
    db::propSO::ShopBlock gemsBlock, boostersBlock, dealsBlock;
    db::propSO::ShopOffer gemsPack, booster, advertDeal, gemDeal;
    // Holds plain pointers to the chips, blocks and offers in this fixture, so they must stay
    // where they are while the shop runs.
    db::Shop shopConf;
    // Null for the plain shop; SpecialOfferTest sets it before the base SetUp, which passes it on
    // to the shop.
    const db::ABTestsConfig* abTestsConfig = nullptr;
    shop::PurchaseManager* purchases = nullptr;
    shop::AdsManager* adverts = nullptr;
    // Declared before system so that it is destroyed after it: the shop keeps a plain pointer to
    // the time system.
    std::unique_ptr<TimeSystem> time;
    std::unique_ptr<shop::ShopSystem> system;
    std::vector<std::string> pocket;
    eng::Connection pocketed;
};

TEST_F(ShopTest, MoneyIsGrantedOnceWhenPaidAndACancelledOrFailedPaymentTakesNothing) {
    struct Case {
        const char* store;
        int count, gems;
    };
    // The expected balance runs on from row to row. From 5 gems it stays at 5 through the
    // cancelled and the failed payment and ends at 105 after the accepted one.
    int gems = gs->gems();
    for (const auto& c : {Case{"cancel", 0, 0}, Case{"fail", 0, 0}, Case{"accept", 100, 100}}) {
        answer(c.store, "close");
        const auto r = buy("gems_01");
        gems += c.gems;
        EXPECT_EQ(r.count, c.count) << c.store;
        EXPECT_EQ(gs->gems(), gems) << c.store;
        // gems() is the balance in memory; this reads the stored profile, so a grant that never
        // reached the save would show up here.
        EXPECT_EQ(gs->persistedPP()->gems, gems) << c.store << ": the grant is in the file";
        EXPECT_TRUE(purchases->unconfirmed().empty()) << c.store;
        EXPECT_FALSE(purchases->isBusy()) << c.store;
    }
    EXPECT_EQ(gs->getRealCurrencyPurchaseCount(), 1);
}

TEST_F(ShopTest, APurchaseInterruptedBetweenPaymentAndGrantIsGrantedOnceAtTheNextStart) {
    const int before = gs->gems();
    // Paid at the store, and the game was gone before it granted anything.
    bool paid = false;
    // Goes straight to the platform's store and past the shop, which leaves a paid receipt that
    // nothing has granted or confirmed.
    platform::services().store().purchase("gems_01", [&](const platform::StoreResult& r) {
        paid = r.outcome == platform::StoreResult::Outcome::Success;
    });
    frames(2);
    ASSERT_TRUE(paid);
    EXPECT_EQ(gs->gems(), before);

    restart();
    EXPECT_EQ(gs->gems(), before + 100);
    EXPECT_TRUE(purchases->unconfirmed().empty());

    // Granted, and the game was gone before the store heard so: the receipt comes again. A
    // receipt whose payload was altered is never granted.
    auto state = storeState();
    // Puts the store back to where it was before it heard of the grant, while the save already
    // holds it. The next start gets the same receipt again and has to recognise it.
    for (auto& [id, r] : state["receipts"].items()) r["confirmed"] = false;
    // The receipt is JSON kept as a string, and its Payload is a string of JSON once more, so the
    // forged one is built from the inside out. It names sandbox-2 as its order but carries a
    // signature that does not belong to it.
    auto forged = json::parse(state["receipts"]["sandbox-1"]["receipt"].get<std::string>());
    forged["Payload"] = json{{"json", R"({"orderId":"sandbox-2","productId":"gems_01"})"}, {"signature", "0"}}.dump();
    state["receipts"]["sandbox-2"] = {{"productId", "gems_01"}, {"receipt", forged.dump()}, {"confirmed", false}};
    std::ofstream(services / "store.json") << state.dump();
    restart();
    // A second start shows that neither the receipt granted before nor the refused one is granted
    // later.
    restart();
    EXPECT_EQ(gs->gems(), before + 100) << "granted exactly once";
    ASSERT_EQ(purchases->unconfirmed().size(), 1u);
    EXPECT_EQ(purchases->unconfirmed()[0].transactionId, "sandbox-2") << "the forged one is left alone";
}

TEST_F(ShopTest, AStorePaymentThatNoRequestWaitsForIsGrantedOnceAndADoubledAnswerChangesNothing) {
    auto* worker = dynamic_cast<shop::StorePurchaseWorker*>(purchases->worker());
    ASSERT_NE(worker, nullptr) << "a scene without mocks pays at the store";
    const int before = gs->gems();
    std::optional<platform::StorePurchase> late;
    // The purchase is only caught here, so the shop does not hear of it until the test passes it
    // to the worker.
    platform::services().store().purchase("gems_01", [&](const platform::StoreResult& r) { late = r.purchase; });
    frames(2);
    ASSERT_TRUE(late);

    // The store reports the payment with nobody waiting (a late or deferred one): the shop
    // grants it through its offer and confirms it.
    worker->OnPurchaseCompleted(*late);
    EXPECT_EQ(gs->gems(), before + 100);
    EXPECT_TRUE(purchases->unconfirmed().empty());

    // The same answer again, while another purchase waits for the store: neither changes.
    std::ofstream(services / "services.json") << json{{"store", {{"answer", "accept"}, {"delaySeconds", 1}}}}.dump();
    // A task of its own and a one-second delay keep this purchase open over the two frames below,
    // so the old answer arrives while the manager is busy.
    std::optional<shop::BuyResult> out;
    auto task = buyInto(system.get(), shown("gems_01"), &out);
    frames(2);
    ASSERT_TRUE(purchases->isBusy());
    // The repeated answer is sent by both ways in: through the worker, and directly as the signal
    // for a payment without a request. Neither may grant it again or settle the open purchase.
    worker->OnPurchaseCompleted(*late);
    signals::StorePurchaseWithoutRequestSignal::dispatch(*late);
    EXPECT_EQ(gs->gems(), before + 100);
    EXPECT_TRUE(purchases->isBusy()) << "the waiting purchase is not settled by another's answer";
    finish(task, 200);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->count, 100);
    EXPECT_EQ(gs->gems(), before + 200);

    restart();
    EXPECT_EQ(gs->gems(), before + 200) << "each payment granted exactly once";
    EXPECT_EQ(gs->getRealCurrencyPurchaseCount(), 2);
    int reported = 0;
    // The same event may be journalled for more than one service, so only the lines of one service
    // are counted.
    for (const auto& e : journal("analytics.jsonl"))
        reported += e["event"] == "real_currency_payment" && e["parameters"]["service"] == "engine";
    EXPECT_EQ(reported, 2) << "one payment report per transaction";
}

TEST_F(ShopTest, AReceiptIsConfirmedOnlyOnceItsGrantIsSavedAndOneWhoseSaveFailedIsGrantedAtTheNextStart) {
    const int before = gs->gems();
    answer("cancel", "close");
    EXPECT_EQ(buy("gems_01").count, 0);  // seen once: the purchase writes nothing before its grant
    answer("accept", "close");
    {
        // Another reader holds the save file, so the purchase's commit cannot be written.
        eng::sql::Connection reader(gsDB());
        // In SQLite a plain BEGIN takes no lock yet; it is the read that follows which takes the
        // shared lock and holds it until the transaction ends. Both statements are needed to block
        // the purchase's commit.
        reader.exec("BEGIN");
        reader.query("SELECT count(*) FROM PlayerProfile");
        const auto r = buy("gems_01");
        EXPECT_EQ(r.count, 0) << "a purchase whose grant was not saved is not played";
        EXPECT_EQ(gs->gems(), before);
        EXPECT_EQ(gs->persistedPP()->gems, before);
        // The receipt stays unconfirmed because the grant was not saved. Confirming it first would
        // lose the purchase, as the store would not offer it again.
        ASSERT_EQ(purchases->unconfirmed().size(), 1u) << "the store still owes the grant";
        EXPECT_FALSE(purchases->isBusy());
        // The lock must go before the restart, or the grant made at the next start could not be
        // written either.
        reader.exec("ROLLBACK");
    }
    restart();
    EXPECT_EQ(gs->gems(), before + 100);
    EXPECT_EQ(gs->persistedPP()->gems, before + 100);
    EXPECT_TRUE(purchases->unconfirmed().empty());
    restart();
    EXPECT_EQ(gs->gems(), before + 100) << "granted exactly once";
    EXPECT_EQ(gs->getRealCurrencyPurchaseCount(), 1);
}

TEST_F(ShopTest, AStoreWhoseReceiptFileWasDamagedAndNumbersAfreshHasEachNewPaymentGranted) {
    const int before = gs->gems();
    EXPECT_EQ(buy("gems_01").count, 100);
    // The store's own file is damaged: it starts its numbering again and reuses an old number.
    std::ofstream(services / "store.json") << "{\"serial\": 0, \"recei";
    // The new payment carries a number the save has already seen. A shop that told payments apart
    // by that number alone would take it for one it had granted and give nothing.
    EXPECT_EQ(buy("gems_01").count, 100);
    EXPECT_EQ(gs->gems(), before + 200);
    EXPECT_TRUE(purchases->unconfirmed().empty());
    restart();
    EXPECT_EQ(gs->gems(), before + 200) << "each payment granted exactly once";
    EXPECT_EQ(gs->getRealCurrencyPurchaseCount(), 2);
}

TEST_F(ShopTest, ASceneWithMocksPaysThroughTheDevelopersWorkerWithoutAskingTheStore) {
    EXPECT_FALSE(purchases->isMockPurchaseWorker());
    // With this answer a purchase that did reach the store would come back with 0, so the 100
    // below can only come from the developer's worker.
    answer("cancel", "close");  // the store would refuse
    restart(true);
    ASSERT_TRUE(purchases->isMockPurchaseWorker());
    EXPECT_EQ(purchases->GetProductLocalizedData("gems_01")->priceText, "1,99 USD");
    const int before = gs->gems();
    EXPECT_EQ(buy("gems_01").count, 100);
    EXPECT_EQ(gs->gems(), before + 100);
    EXPECT_FALSE(purchases->isBusy());
    EXPECT_TRUE(journal("store.jsonl").empty()) << "the store never heard of it";
    // Back in a scene without mocks, the real store has no receipt for that purchase, and nothing
    // more is granted.
    restart();
    EXPECT_EQ(gs->gems(), before + 100);
}

TEST_F(ShopTest, GemOffersChargeTheirPriceAndAShortfallOpensTheGemsBlock) {
    std::vector<BlockType> opened;
    auto c = signals::ShowShopWithMessageSignal::connect(
        [&](BlockType b, glm::vec3, shop::InfoMessageType) { opened.push_back(b); });
    // The balances below all follow from these 5 gems: the booster takes 3 and leaves 2, a second
    // booster is refused, and the deal takes the last 2.
    ASSERT_EQ(gs->gems(), 5);
    EXPECT_EQ(buy("booster_01").count, 1);
    EXPECT_EQ(gs->gems(), 2);
    EXPECT_EQ(pocket, (std::vector<std::string>{"booster_hammer"})) << "one chip, whatever chipAmount says";
    EXPECT_EQ(buy("booster_01").count, 0);
    EXPECT_EQ(gs->gems(), 2);
    EXPECT_TRUE(opened.empty()) << "no popup is on screen to place the message by";

    EXPECT_EQ(buy("deal_gems_01").count, 1);
    EXPECT_EQ(stock("deal_gems_01"), 1);
    EXPECT_EQ(gs->gems(), 0);
    EXPECT_EQ(buy("deal_gems_01").count, 0) << "short again";
    EXPECT_EQ(stock("deal_gems_01"), 1);
    db::PlayerProfileDiff tenGems;
    tenGems.gems = 10;
    gs->commitChangeToPlayerProfile(tenGems, true, false);
    // The second and last of the deal's stock, bought with the ten gems just added: 10 - 2 leaves
    // the 8 checked below, and the try after it is refused for want of stock, not of gems.
    EXPECT_EQ(buy("deal_gems_01").count, 1);
    EXPECT_EQ(stock("deal_gems_01"), 0);
    EXPECT_EQ(buy("deal_gems_01").count, 0) << "sold out";
    EXPECT_EQ(gs->gems(), 8);
    EXPECT_NE(shown("deal_gems_01"), nullptr) << "a sold-out deal stays on show";
}

TEST_F(ShopTest, AnAdvertClosedEarlyGivesNothingAndTheAllowanceIsKept) {
    EXPECT_EQ(buy("deal_advert_01").count, 0);
    EXPECT_TRUE(pocket.empty());
    EXPECT_EQ(advertsLeft("deal_advert_01"), 1);

    answer("accept", "watch");
    EXPECT_EQ(buy("deal_advert_01").count, 1);
    EXPECT_EQ(pocket, (std::vector<std::string>{"chest_01"}));
    EXPECT_EQ(advertsLeft("deal_advert_01"), 0);
    EXPECT_EQ(stock("deal_advert_01"), 1) << "an advert purchase does not lower the stock";

    EXPECT_EQ(buy("deal_advert_01").count, 0) << "no allowance left";
    gs->setAdsIsUnlocked(false);
    // Gives the allowance back, so that the switched-off adverts are the one reason left for
    // refusing the next purchase.
    gs->updateAmountAvailableForAdsOfShopOfferState(gs->getExistentShopOfferState("deal_advert_01")->propID, 1);
    EXPECT_EQ(buy("deal_advert_01").count, 0) << "adverts switched off";
    EXPECT_EQ(pocket.size(), 1u);
    std::ifstream journal(services / "adverts.jsonl");
    // The journal has one line per advert: one for the advert closed early and one for the advert
    // watched. The two refused purchases add none.
    EXPECT_EQ(std::count(std::istreambuf_iterator<char>(journal), {}, '\n'), 2) << "refused before any advert";
}

TEST_F(ShopTest, RewardedAdvertsAreCountedAndTheFifthIsReportedWithoutBeingStored) {
    answer("accept", "watch");
    std::vector<int> stored;
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(watch());
        stored.push_back(eng::preferences().getInt("af_ad_view", 0));
    }
    // The fifth view leaves the stored number at 4, yet the sixth writes 6, so the count goes on
    // even where it is not stored.
    EXPECT_EQ(stored, (std::vector<int>{1, 2, 3, 4, 4, 6}));

    std::ofstream(services / "services.json") << json{{"adverts", {{"answer", "ask"}, {"available", false}}}}.dump();
    EXPECT_FALSE(adverts->isReady()) << "no advert to show";
    EXPECT_FALSE(watch());
    std::ifstream journal(services / "adverts.jsonl");
    EXPECT_EQ(std::count(std::istreambuf_iterator<char>(journal), {}, '\n'), 6) << "refused before any advert";
}

TEST_F(ShopTest, ARewardUpToThreeSecondsAfterTheCloseCountsAndEachImpressionReportsItsRevenue) {
    // Shows one advert with the given ending, rewarded after rewardDelay seconds, and tells
    // whether the manager counted it as rewarded.
    const auto advert = [this](const char* how, double rewardDelay) {
        std::ofstream(services / "services.json")
            << json{{"adverts",
                     {{"answer", how}, {"delaySeconds", 0}, {"rewardDelaySeconds", rewardDelay}, {"revenue", 0.02}}}}
                   .dump();
        return watch();
    };
    // Two seconds lie within the three the manager waits after the close. With four it has given
    // up a second before the reward comes, and that reward falls into the advert shown next.
    EXPECT_TRUE(advert("watch", 2.0));
    EXPECT_FALSE(advert("watch", 4.0)) << "three seconds after its close the advert had failed";
    // That advert's reward comes a second into the next one, which is closed early: it stays unrewarded.
    EXPECT_FALSE(advert("close", 0));
    EXPECT_FALSE(adverts->isBusy());
    // Of the three adverts just the first counted as a view, although all three report revenue
    // below.
    EXPECT_EQ(eng::preferences().getInt("af_ad_view", 0), 1);

    std::vector<json> revenue;
    for (const auto& e : journal("attribution.jsonl"))
        if (e["event"] == "logAdRevenue") revenue.push_back(e["parameters"]);
    ASSERT_EQ(revenue.size(), 3u);
    EXPECT_EQ(revenue[0][1], json::array({"monetizationNetwork", "SandboxNetwork"}));
    EXPECT_EQ(revenue[0][2], json::array({"currencyIso4217Code", "USD"}));
    EXPECT_EQ(revenue[0][3], json::array({"eventRevenue", "0.02"}));
}

TEST_F(ShopTest, ThePausesAndResumesOfTheAppReachTheAdvertNetwork) {
    // Passes every call on to the real network except the pause, which it notes and keeps to
    // itself.
    struct Recording : platform::Adverts {
        explicit Recording(platform::Adverts& real) : real(real) {}
        void initialise(const std::string& key) override { real.initialise(key); }
        void validateIntegration() override { real.validateIntegration(); }
        bool available() override { return real.available(); }
        void show(const std::string& p, platform::AdvertEvents e) override { real.show(p, std::move(e)); }
        void onApplicationPause(bool paused) override { pauses.push_back(paused); }
        platform::Adverts& real;
        std::vector<bool> pauses;
    };
    auto& services = platform::services();
    // The real network is moved out but stays alive in this test, because the recorder only refers
    // to it.
    auto real = std::move(services.adverts_);
    auto recording = std::make_unique<Recording>(*real);
    auto* heard = recording.get();
    services.adverts_ = std::move(recording);
    adverts->onApplicationPause(true);
    adverts->onApplicationPause(false);
    EXPECT_EQ(heard->pauses, (std::vector<bool>{true, false}));
    // Putting the real network back destroys the recorder, so heard must not be used after this
    // line.
    services.adverts_ = std::move(real);
}

TEST_F(ShopTest, TheDevelopersAdvertWorkerRewardsEveryAdvertOneAtATime) {
    auto& mock = root().createChild("mock adverts").addComponent<shop::MockAdsWorker>();
    adverts->useWorker(mock);
    // A new worker starts unready even though the manager was initialised with the old one;
    // initRoutine() has to run again.
    EXPECT_FALSE(adverts->isReady());
    auto init = adverts->initRoutine();
    finish(init, 120);
    ASSERT_TRUE(adverts->isReady());
    std::optional<bool> first, second;
    auto show = [](shop::AdsManager* ads, std::optional<bool>* o) -> eng::Task<> {
        *o = co_await ads->showADAsync(shop::AdsPlacement::ads_bubble);
    };
    auto a = show(adverts, &first);
    frames(1);
    // The check follows without a frame in between, so the refusal must be decided before this
    // coroutine first suspends.
    auto b = show(adverts, &second);
    EXPECT_EQ(second, false) << "refused at once while the first runs";
    finish(a, 600);
    EXPECT_EQ(first, true);
    EXPECT_FALSE(adverts->isBusy());
    EXPECT_TRUE(journal("adverts.jsonl").empty()) << "no network involved";
}

TEST_F(ShopTest, DailyDealsRestockWhenTheirPeriodEndsAndNotBefore) {
    const auto timers = [this] { return time->getTimersByConsumerTypeName("ShopBlockDailyDealsTimeConsumer").size(); };
    EXPECT_EQ(timers(), 1u);
    gs->commitChangeToPlayerProfile(
        [] {
            db::PlayerProfileDiff d;
            d.gems = 10;
            return d;
        }(),
        true, false);
    EXPECT_EQ(buy("deal_gems_01").count, 1);
    EXPECT_EQ(buy("deal_gems_01").count, 1);
    EXPECT_EQ(stock("deal_gems_01"), 0);

    restart();
    EXPECT_EQ(stock("deal_gems_01"), 0) << "the period still runs";
    EXPECT_EQ(timers(), 1u);

    // One second more than the block's period of 3600, so the timer has certainly run out.
    ctx.clock.skip(std::chrono::seconds(3601));
    time->playBackgroundTicks();
    frames(4);
    time->stopBackgroundTicks();
    EXPECT_EQ(stock("deal_gems_01"), 2);
    EXPECT_EQ(timers(), 1u) << "the next period started";
    EXPECT_NE(shown("deal_gems_01"), nullptr);

    // Ran out while the game was closed: restocked at the next start.
    EXPECT_EQ(buy("deal_gems_01").count, 1);
    // The time passes with the ticks stopped, so the running game does not notice it and the
    // restock falls to the next start.
    time->stopBackgroundTicks();
    ctx.clock.skip(std::chrono::seconds(3601));
    restart();
    EXPECT_EQ(stock("deal_gems_01"), 2);
    EXPECT_EQ(timers(), 1u);
}

TEST_F(ShopTest, TheEnergyPackIsFreeTwiceThenClimbsItsLadderAndItsRefreshRestartsAtTheFirstStep) {
    addGems(200);
    std::vector<int> paid;
    for (int i = 0; i < 6; ++i) {
        const int before = gs->gems();
        ASSERT_EQ(buy("energy_pack").count, 100);
        paid.push_back(before - gs->gems());
    }
    // The price is 20 gems: 50 % off gives 10 and 25 % off gives 15. The six purchases come to 65
    // gems, well within the 200 added.
    EXPECT_EQ(paid, (std::vector{0, 0, 10, 15, 20, 20})) << "free, free, 50 % off, 25 % off, then full price";
    EXPECT_EQ(gs->getFreeEnergyPurchaseAmount(), 2);

    // The end of the period resets the place on the ladder but not the number of free purchases,
    // which stays at its limit of two.
    passTime(3601);
    const int before = gs->gems();
    EXPECT_EQ(buy("energy_pack").count, 100);
    EXPECT_EQ(before - gs->gems(), 10) << "after the period the ladder starts again at its first step, not free";
}

TEST_F(ShopTest, ThePurchaseLogNamesTheOffersPriceWhateverTheSaleLadderTookOffIt) {
    addGems(200);
    std::vector<std::string> lines;
    eng::LogSink sink([&](eng::LogLevel, std::string_view text) {
        // Keeps only the purchase lines; other log text during the four purchases is left out of
        // the count.
        if (text.find(" AND PAY ") != std::string_view::npos) lines.emplace_back(text);
    });
    ASSERT_EQ(buy("energy_pack").count, 100);  // free
    ASSERT_EQ(buy("energy_pack").count, 100);  // free
    ASSERT_EQ(buy("energy_pack").count, 100);  // 10 gems
    ASSERT_EQ(buy("booster_01").count, 1);
    ASSERT_EQ(lines.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_THAT(lines[i], testing::EndsWith("AND PAY 20 gems ")) << i;
    EXPECT_THAT(lines[3], testing::EndsWith("AND PAY 3 gems "));
}

TEST_F(ShopTest, AGemPriceOfAPackOrBoosterIsReportedAsSpentBesideWhatItGrants) {
    addGems(200);
    // Counts the lines of one event whose parameter list holds the given entity_type. The
    // parameters are stored as name and value pairs, so the pair is searched for as a whole.
    const auto reports = [this](const char* event, const char* entity) {
        int n = 0;
        for (const auto& e : journal("analytics.jsonl"))
            if (e["event"] == event && e["parameters"]["service"] == "engine") {
                const auto& ps = e["parameters"]["parameters"];
                n += std::find(ps.begin(), ps.end(), json::array({"entity_type", entity})) != ps.end();
            }
        return n;
    };
    ASSERT_EQ(buy("energy_pack").count, 100);  // free
    ASSERT_EQ(buy("energy_pack").count, 100);  // free
    ASSERT_EQ(buy("energy_pack").count, 100);  // 10 gems
    ASSERT_EQ(buy("booster_01").count, 1);     // 3 gems
    EXPECT_EQ(reports("balance_spend", "gems"), 2) << "one spend per purchase that cost gems";
    EXPECT_EQ(reports("balance_get", "energy"), 3) << "each grant reported once";
}

TEST_F(ShopTest, CompletedShopTimersLeaveNoPropsBehind) {
    // Counts timer props in the save that no timer row points to any more. Each finished timer has
    // to take its prop along, or the save would grow with each period.
    const auto orphans = [this] {
        return count(
            "select count(*) from Prop p join KnownPropType k on k.ID = p.propTypeID where k.textID like "
            "'%TimerProp' and not exists (select 1 from QarnTimer t where t.propID = p.ID)");
    };
    EXPECT_EQ(buy("gems_01").count, 100);  // starts the two days without adverts
    // Steps of just over an hour let the hourly block timers end and start again 72 times, and the
    // three days also outlast the two-day advert block.
    for (int day = 0; day < 3; ++day)
        for (int hour = 0; hour < 24; ++hour) passTime(3601);
    EXPECT_EQ(time->getTimersByConsumerTypeName("ShopBlockDailyDealsTimeConsumer").size(), 1u) << "still running";
    EXPECT_EQ(orphans(), 0);
}

TEST_F(ShopTest, APaymentTheStoreReportsLateIsGrantedWhereThePlayerSeesIt) {
    auto* worker = dynamic_cast<shop::StorePurchaseWorker*>(purchases->worker());
    ASSERT_NE(worker, nullptr);
    std::optional<platform::StorePurchase> late;
    platform::services().store().purchase("gems_01", [&](const platform::StoreResult& r) { late = r.purchase; });
    frames(2);
    ASSERT_TRUE(late);
    // A count on the refresh signal, connected before the late payment, so that whatever it hears
    // comes from that grant.
    int refreshed = 0;
    auto heard = signals::RefreshGameStateSignal::connect([&](db::GameState*) { ++refreshed; });
    const int before = gs->gems();
    worker->OnPurchaseCompleted(*late);
    EXPECT_EQ(gs->gems(), before + 100);
    EXPECT_GT(refreshed, 0) << "the counters on screen hear of the gems";
}

TEST_F(ShopTest, EveryRealMoneyPaymentSwitchesAdvertsOffForTwoDaysFromThatPayment) {
    // Gives -1 unless there is exactly one block timer, so a second payment that added a timer
    // instead of resetting the first would fail too.
    const auto blockLeft = [this] {
        const auto timers = time->getTimersByConsumerTypeName("AdsBlockTimeConsumer");
        return timers.size() == 1 ? timers.front().getRemainingSecs() : -1;
    };
    ASSERT_TRUE(system->adsAllowed());
    EXPECT_EQ(buy("gems_01").count, 100);
    EXPECT_FALSE(system->adsAllowed());
    EXPECT_EQ(blockLeft(), 172800);
    // Ten hours leave 136800 of the 172800 seconds. The next payment must bring the time back to
    // 172800, neither keeping the rest nor adding to it.
    passTime(10 * 3600);
    EXPECT_EQ(buy("gems_01").count, 100);
    EXPECT_EQ(blockLeft(), 172800) << "set back to two full days";
    passTime(172801);
    EXPECT_TRUE(system->adsAllowed());
    EXPECT_EQ(blockLeft(), -1);
}

TEST_F(ShopTest, ThePiggyBankTakesOneGemPerStartedTenCoinsUpToItsCapacity) {
    auto& bank = system->piggyBank();
    struct Case {
        int coins, gems;
    };
    // Ten coins make a gem and a started ten counts in full: 25 coins give 3 gems, 30 also give 3,
    // 31 give 4, and none give none.
    for (const auto& c : {Case{25, 3}, Case{30, 3}, Case{31, 4}, Case{0, 0}})
        EXPECT_EQ(bank.ConvertCoinsToGems(c.coins), c.gems) << c.coins << " coins";
    bank.AddGems(49);
    EXPECT_FALSE(bank.ReadyToBuy());
    bank.AddGems(1);
    EXPECT_TRUE(bank.ReadyToBuy()) << "exactly the minimum";
    // The bank now holds 50 + 98 = 148 of 150. Forty coins would be worth 4 gems, but there is
    // room for 2.
    bank.AddGems(98);
    EXPECT_EQ(bank.ConvertCoinsToGems(40), 2) << "capped to the room left";
    bank.AddGems(bank.ConvertCoinsToGems(40));
    EXPECT_EQ(bank.GetGemsCount(), 150);
    EXPECT_TRUE(bank.IsFull());
    EXPECT_EQ(gs->getPiggyBankGemsCollected(), 150) << "saved at once";
}

// The special-offer counterpart of buyInto(): out stays empty while the payment waits and then
// says whether the offer was bought.
eng::Task<> buySpecialInto(shop::ShopSystem* system, shop::ShopOfferPtr offer, std::optional<bool>* out) {
    *out = co_await system->buySpecialOffer(std::move(offer));
}

/// The shop above with a special-offer block: one starter pack, two regular offers and one
/// paying offer, each a same-named special offer with its bundle.
class SpecialOfferTest : public ShopTest {
protected:
    /// A payment the store reports with no request of the game waiting for it.
    void payLate(const char* product) {
        // The fatal checks return from this function only, and the tests go on to compare the
        // balance, which would show that no payment came.
        auto* worker = dynamic_cast<shop::StorePurchaseWorker*>(purchases->worker());
        ASSERT_NE(worker, nullptr);
        std::optional<platform::StorePurchase> late;
        platform::services().store().purchase(product, [&](const platform::StoreResult& r) { late = r.purchase; });
        frames(2);
        ASSERT_TRUE(late);
        worker->OnPurchaseCompleted(*late);
    }
    // Adds its block, offers and cycles before the base SetUp, which puts its own in front of them
    // and then starts the shop with the whole list.
    void SetUp() override {
        block(specialBlock, "shop_specialOffer", BlockType::SPECIALOFFER);
        const char* names[] = {"starterpack_01", "special_coins_01", "special_energy_01", "paying_bundle_01"};
        for (int i = 0; i < 4; ++i) {
            offer(specials[i], names[i], specialBlock, "gems_01", 1);
            specials[i].costMoney = 1;
            configs[i].name = names[i];
            configs[i].chip_01_textId = "gems_01";
            // Each bundle has its own size, 10, 20, 30 and 40 gems in the order of the names, so
            // the change in balance tells which offer was granted.
            configs[i].amount_01 = 10 * (i + 1);
            // Ten minutes on sale, which is why the tests pass 601 seconds to let an offer run
            // out.
            configs[i].duration = 600;
            shopConf.specialOffers.push_back(&configs[i]);
            shopConf.shopOffers.push_back(&specials[i]);
        }
        starters._specialOffers = {&configs[0]};
        regulars.name = "regularSpecialOffersCycle";
        regulars._specialOffers = {&configs[1], &configs[2]};
        paying.name = "payingSpecialOffersCycle";
        paying._specialOffers = {&configs[3]};
        shopConf.starterPackOffersCycle = &starters;
        shopConf.regularSpecialOffersCycle = &regulars;
        shopConf.payingSpecialOffersCycle = &paying;
        shopConf.prePayingSpecialOfferCooldown = 60;
        shopConf.shopBlocks.push_back(&specialBlock);
        abTests.abTestsDictionary.set("a", {{"starterpack_01"}});
        abTestsConfig = &abTests;
        ShopTest::SetUp();
    }
    std::string running() {
        frames(90);  // the sale timer starts a moment after the offer is chosen
        const auto o = system->getActiveSpecialOffer(false);
        return o ? o->conf->name : std::string("none");
    }
    bool buySpecial() {
        std::optional<bool> out;
        // Thirty frames are enough when the store answers without delay; a purchase still waiting
        // after them counts as not bought.
        auto task = buySpecialInto(system.get(), system->getActiveSpecialOffer(false), &out);
        finish(task, 30);
        return out.value_or(false);
    }

    db::propSO::ShopBlock specialBlock;
    db::propSO::ShopOffer specials[4];
    db::SpecialOffer configs[4];
    db::SpecialOfferCycle starters, regulars, paying;
    db::ABTestsConfig abTests;
};

TEST_F(SpecialOfferTest, ACancelledPaymentKeepsTheOfferAndABoughtOneLeadsThroughThePayingCycleBackToTheRegulars) {
    EXPECT_EQ(running(), "starterpack_01");
    const int gems = gs->gems();
    answer("cancel", "close");
    EXPECT_FALSE(buySpecial());
    EXPECT_EQ(running(), "starterpack_01") << "still on sale after a cancelled payment";
    EXPECT_FALSE(gs->getSpecialOfferIsPurchased());

    answer("accept", "close");
    EXPECT_TRUE(buySpecial());
    EXPECT_EQ(gs->gems(), gems + 10);
    EXPECT_TRUE(gs->getPayingOfferIsPending());
    EXPECT_EQ(running(), "none") << "bought: the pause before the paying offers runs";

    // One second past the pause of 60 that prePayingSpecialOfferCooldown sets.
    passTime(61);
    EXPECT_EQ(running(), "paying_bundle_01");
    EXPECT_FALSE(gs->getPayingOfferIsPending());
    // The paying cycle holds a single offer, so when its time runs out the cycle is over and the
    // regular offers take its place.
    passTime(601);
    frames(90);
    EXPECT_EQ(running(), "special_coins_01") << "after the last paying offer the regulars start at their first";
    passTime(601);
    frames(90);
    EXPECT_EQ(running(), "special_energy_01");
}

TEST_F(SpecialOfferTest, ALateReceiptForAnotherSpecialOfferGrantsItsBundleAndLeavesTheRunningOneOnSale) {
    EXPECT_EQ(running(), "starterpack_01");
    const int gems = gs->gems();
    payLate("special_coins_01");
    // 20 gems is the bundle of special_coins_01; the running starter pack would have given 10.
    EXPECT_EQ(gs->gems(), gems + 20) << "the bundle of the offer paid for";
    EXPECT_FALSE(gs->getSpecialOfferIsPurchased());
    EXPECT_EQ(running(), "starterpack_01");
}

TEST_F(SpecialOfferTest, APaymentThatLandsAfterTheOfferChangedGrantsThePaidBundleAndLeavesTheNextOfferOnSale) {
    EXPECT_EQ(running(), "starterpack_01");
    const int gems = gs->gems();
    // The store sheet stays open while the starter pack runs out and the next offer goes on sale.
    std::ofstream(services / "services.json") << json{{"store", {{"answer", "accept"}, {"delaySeconds", 20}}}}.dump();
    std::optional<bool> out;
    auto task = buySpecialInto(system.get(), system->getActiveSpecialOffer(false), &out);
    frames(2);
    passTime(601);
    EXPECT_EQ(running(), "special_coins_01");
    // The clock jumped 601 seconds, far past the 20-second delay, and the payment is still open:
    // the store's delay does not follow skipped time. This is what lets the offer change while the
    // store sheet is up.
    ASSERT_FALSE(out) << "the payment is still waiting";
    finish(task, 1500);
    EXPECT_EQ(out, std::optional<bool>(true));
    EXPECT_EQ(gs->gems(), gems + 10) << "the bundle of the starter pack paid for";
    EXPECT_FALSE(gs->getSpecialOfferIsPurchased()) << "the offer now on sale was not bought";
    EXPECT_FALSE(gs->getPayingOfferIsPending());
    // A payment for an offer that is gone must not stop or double the timer of the one now on
    // sale.
    EXPECT_EQ(time->getTimersByConsumerTypeName(shop::ShopSystem::kSpecialOfferTimer).size(), 1u);
    EXPECT_EQ(running(), "special_coins_01") << "still on sale with its own time";
    passTime(601);
    frames(90);
    EXPECT_EQ(running(), "special_energy_01") << "and it runs out as it would have";
}

/// The special offers above with the offer for players who never paid: sold from the special
/// block, on sale for an hour, with a day's pause between two of them.
class NonpayingOfferTest : public SpecialOfferTest {
protected:
    // Sells the offer from the same block as the special offers but leaves it out of their cycles,
    // so it can run beside one of them. Its bundle of 120 gems differs from all of theirs.
    void SetUp() override {
        offer(nonpaying, "npspecialoffer_01", specialBlock, "gems_01", 1);
        nonpaying.costMoney = 1;
        nonpayingConf.name = "npspecialoffer_01";
        nonpayingConf.chip_01_textId = "gems_01";
        nonpayingConf.amount_01 = 120;
        shopConf.shopOffers.push_back(&nonpaying);
        shopConf.specialOffers.push_back(&nonpayingConf);
        shopConf.nonpayingOfferEnabled = true;
        shopConf.nonpayingOfferConf = &nonpaying;
        shopConf.offerNonpaying = &nonpayingConf;
        shopConf.nonpayingOfferSeconds = 3600;
        shopConf.nonpayingOfferCooldownSeconds = 86400;
        SpecialOfferTest::SetUp();
        completed =
            signals::NonpayingOfferTimerCompleteSignal::connect([this](const db::orm::QarnTimer&) { ++completions; });
    }
    int timers(const char* kind) { return static_cast<int>(time->getTimersByConsumerTypeName(kind).size()); }
    // Commits the difference to the present balance, so the result is the given number whatever
    // was granted before.
    void setGems(int gems) { addGems(gems - gs->gems()); }
    /// A regular offer runs out unbought: the first pause before a non-paying offer starts.
    void letARegularOfferRunOut() {
        // Two offers have to run out: the starter pack, which starts no pause, and then the first
        // regular one, which does.
        EXPECT_EQ(running(), "starterpack_01");
        passTime(601);
        frames(90);
        EXPECT_EQ(running(), "special_coins_01");
        EXPECT_EQ(timers(shop::ShopSystem::kNonpayingOfferCooldownTimer), 0) << "a starter pack starts no pause";
        passTime(601);
        frames(90);
        EXPECT_EQ(timers(shop::ShopSystem::kNonpayingOfferCooldownTimer), 1);
    }

    db::propSO::ShopOffer nonpaying;
    db::SpecialOffer nonpayingConf;
    int completions = 0;
    eng::Connection completed;
};

TEST_F(NonpayingOfferTest, AVisitWithoutPurchaseAndFewGemsAfterThePauseStartsTheOfferWhoseEndStartsThePauseAgain) {
    letARegularOfferRunOut();
    EXPECT_FALSE(gs->getNonpayingTimerStartIsPending());
    // One second past the day's pause. Its end does not put the offer on sale; it only marks it as
    // due at a later visit to the shop.
    passTime(86401);
    EXPECT_TRUE(gs->getNonpayingTimerStartIsPending());

    struct Visit {
        int gems;
        bool bought;
        bool starts;
    };
    // A visit starts the offer only if nothing was bought and gems are few: 20 are too many, 5
    // with a purchase do not count, and 19 without one start it. The mark set by the pause has to
    // survive the first two visits.
    for (const auto& v : {Visit{20, false, false}, Visit{5, true, false}, Visit{19, false, true}}) {
        setGems(v.gems);
        signals::ShopHideSignal::dispatch(v.bought);
        EXPECT_EQ(system->IsNonpayingOfferActiveAndAvailable(), v.starts) << v.gems << " gems, bought " << v.bought;
    }
    EXPECT_FALSE(gs->getNonpayingTimerStartIsPending());
    EXPECT_EQ(system->getActiveSpecialOffer(false)->conf->name, "special_energy_01")
        << "the non-paying offer has its own slot";
    EXPECT_EQ(system->getActiveNonpayingOffer()->conf->name, "npspecialoffer_01");

    passTime(3601);
    EXPECT_FALSE(system->IsNonpayingOfferActiveAndAvailable());
    EXPECT_EQ(completions, 1);
    // The cycle closes here: the end of the sale starts a new pause, after which another visit can
    // start the offer again.
    EXPECT_EQ(timers(shop::ShopSystem::kNonpayingOfferCooldownTimer), 1) << "its end starts the next pause";
}

TEST_F(NonpayingOfferTest, ALatePaymentForItGrantsItAndEndsItSoItIsNotSoldTwice) {
    letARegularOfferRunOut();
    passTime(86401);
    // From zero the balance after the payment is the bundle itself, and a second grant would show
    // as 240.
    setGems(0);
    signals::ShopHideSignal::dispatch(false);
    ASSERT_TRUE(system->IsNonpayingOfferActiveAndAvailable());
    const auto runningBefore = running();
    payLate("npspecialoffer_01");
    EXPECT_EQ(gs->gems(), 120);
    EXPECT_FALSE(system->IsNonpayingOfferActiveAndAvailable()) << "still on sale for a second payment";
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(timers(shop::ShopSystem::kNonpayingOfferTimer), 0);
    EXPECT_FALSE(gs->getSpecialOfferIsPurchased());
    EXPECT_EQ(running(), runningBefore);
}

TEST_F(NonpayingOfferTest, BuyingItGrantsItOnceEndsItsTimerAndAnyRealMoneyPaymentEndsTheLoopForGood) {
    const auto row = gs->getExistentShopOfferState("npspecialoffer_01");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->productTextID, "npspecialoffer_01") << "its rows are its own, not the special offers'";
    EXPECT_FALSE(row->isNew);
    EXPECT_EQ(row->amountAvailableForAds, 1);
    letARegularOfferRunOut();
    passTime(86401);
    setGems(0);
    signals::ShopHideSignal::dispatch(false);
    ASSERT_TRUE(system->IsNonpayingOfferActiveAndAvailable());
    const auto runningBefore = running();
    ASSERT_NE(runningBefore, "none");

    // Bought through its own slot, while the special offer sold beside it goes on running.
    std::optional<bool> out;
    auto task = buySpecialInto(system.get(), system->getActiveNonpayingOffer(), &out);
    finish(task, 30);
    EXPECT_EQ(out, true);
    EXPECT_EQ(gs->gems(), 120);
    // The special offer on sale beside it was not bought: it stays, with its time.
    EXPECT_FALSE(gs->getSpecialOfferIsPurchased());
    EXPECT_FALSE(gs->getPayingOfferIsPending());
    EXPECT_EQ(running(), runningBefore);
    EXPECT_TRUE(system->IsSpecialOfferActiveAndAvailable());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(timers(shop::ShopSystem::kNonpayingOfferTimer), 0);
    EXPECT_EQ(timers(shop::ShopSystem::kNonpayingOfferCooldownTimer), 0) << "the pause its end started is dropped";

    // Paid with real money: no pause starts again, however many offers run out.
    EXPECT_FALSE(system->specialOffers().GetNonpayingOfferIsAvailable());
    passTime(1801);
    // Several more offers run out here. For a player who never paid, the first regular one would
    // have started the pause again.
    for (int i = 0; i < 3; ++i) {
        passTime(601);
        frames(90);
    }
    EXPECT_EQ(timers(shop::ShopSystem::kNonpayingOfferCooldownTimer), 0);
}

TEST_F(ShopTest, TheFirstStorehouseCellIsFreeTheNextCostsGemsAndALockedOneCannotBeBought) {
    // This task is not in the save, so the cell that depends on it stays locked throughout.
    db::propSO::Task later;
    later.name = "task_1_002";
    db::StorehouseCellOffer cells[3];
    for (int i = 0; i < 3; ++i) {
        cells[i].name = "cell_" + std::to_string(i + 1);
        cells[i].cellNumber = i + 1;
        cells[i].costGems = 4;
        cells[i].visibleSinceTask = i < 2 ? &task : &later;
        system->storehouseCellOffers.push_back(&cells[i]);
    }
    std::vector<BlockType> opened;
    auto c = signals::ShowShopWithMessageSignal::connect(
        [&](BlockType b, glm::vec3, shop::InfoMessageType) { opened.push_back(b); });
    ASSERT_EQ(gs->gems(), 5);
    // Cells are offered one at a time in the order of their numbers; the next comes up once the
    // one before is bought.
    ASSERT_EQ(system->GetStorehouseCellPurchaseAvailable(), &cells[0]);
    EXPECT_TRUE(system->buyStorehouseCell(cells[0]));
    EXPECT_EQ(gs->gems(), 5) << "the first extra cell is free";
    EXPECT_FALSE(system->buyStorehouseCell(cells[0])) << "already bought";
    // The second cell costs its full 4 gems, which takes the balance from 5 to 1.
    EXPECT_TRUE(system->buyStorehouseCell(cells[1]));
    EXPECT_EQ(gs->gems(), 1);
    EXPECT_EQ(gs->getCurrentCellsPurchasedCount(), 2);
    EXPECT_EQ(system->GetStorehouseCellPurchaseAvailable(), nullptr) << "the third waits for its task";
    addGems(10);
    // With 11 gems the price of 4 could be paid, so the refusal comes from the locked task alone,
    // and nothing is charged.
    EXPECT_FALSE(system->buyStorehouseCell(cells[2]));
    EXPECT_EQ(gs->gems(), 11);
    gs->commitChangeToPlayerProfile(
        [] {
            db::PlayerProfileDiff d;
            d.gems = -11;
            return d;
        }(),
        true, false);
    // The cell is still locked, but now there are no gems either. Of all the refusals here this is
    // the one that opens the shop, so opened holds a single entry.
    EXPECT_FALSE(system->buyStorehouseCell(cells[2]));
    EXPECT_EQ(opened, (std::vector{BlockType::GEMS})) << "short of gems: the shop opens at its gems";
}

}  // namespace
