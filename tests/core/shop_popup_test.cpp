// The shop popup on the real game: it opens at the block asked for, a tile's price button buys
// through the store sandbox, a second tap while the store answers buys nothing more, and a
// cancelled payment takes nothing.

#include "shop/blocks/shop_popup.hpp"
#include <algorithm>
#include <functional>
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/popups/popup_closing.hpp"
#include "core/signals/app_signals.hpp"
#include "core/sound_system.hpp"
#include "core/time_system.hpp"
#include "events/special_events_system.hpp"
#include "shop/blocks/offer_view.hpp"
#include "shop/blocks/shop_cell_view.hpp"
#include "shop/blocks/shop_scroller_controller.hpp"
#include "shop/blocks/special_offer_block_view.hpp"
#include "shop/popups/energy_popup.hpp"
#include "shop/popups/energy_popup_offer_widget_view.hpp"
#include "shop/popups/offer_widget.hpp"
#include "shop/popups/special_offer_popup.hpp"
#include "shop/shop_system.hpp"
#include "state/config/config_store.hpp"
#include "state/config/records.hpp"

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/pointer.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/recycling_list.hpp"
#include "engine/ui/screen.hpp"
#include "game_fixture.hpp"
#include "meta/meta_signals.hpp"
#include "shop/shop_signals.hpp"
#include "state/game_state_signals.hpp"

namespace {

namespace signals = quorbel::qarn::signals;
using quorbel::qarn::shop::BlockType;

// Boots the real game with the shop's offers unlocked before each test. Its two lookups hand out
// raw pointers into the live scene, so the tests look popups and tiles up again after steps that
// may close or rebuild them.
class ShopPopupTest : public test::GameTest {
protected:
    void SetUp() override {
        // The store's "ask" answer makes each purchase wait on a ServiceSheet until a test clicks
        // its Accept or Cancel button. That wait is what lets the tests act in the middle of a
        // payment.
        switches({{"notificationPermission", {{"answer", "accept"}, {"delaySeconds", 0}}},
                  {"store", {{"answer", "ask"}, {"delaySeconds", 0}}}});
        boot();
        // The first story task opens the shop's offers; the special offers follow a later one.
        const auto* starterPack = quorbel::qarn::AppInfo::conf()->content->shopOffers.find("starterpack_01");
        // Guards both the lookup and the task that the loop below dereferences. A fatal failure in
        // SetUp also keeps the test body from running.
        ASSERT_TRUE(starterPack && starterPack->visibleSinceCompletionTask);
        // The first name is spelled out as a std::string because a braced list needs elements of
        // one type to be iterated; a bare literal beside a string would not compile.
        for (const auto& name : {std::string("task_1_001"), starterPack->visibleSinceCompletionTask->name}) {
            // A task the state already holds is changed and handed back through updateTask, and
            // one it lacks is inserted. Either way the signal below is sent after the state has
            // been written.
            if (auto task = gs().getTask(name)) {
                task->isCompleted = true;
                gs().updateTask(*task);
            } else {
                gs().insertTask({name, false, true, std::nullopt});
            }
            // The shop unlocks offers when it hears of the completed task.
            signals::TaskCompleteTutorialSignal::dispatch(name);
        }
        run(0.5);
    }
    /// The named popup on screen, or none.
    eng::Node* popupNode(const char* name) {
        // The canvas is looked up on each call, and none at all counts as no popup.
        auto* canvas = eng::world().root().find("PopupsCanvas");
        if (!canvas) return nullptr;
        // Looks at the canvas's direct children only and returns the first match. A popup that is
        // still closing counts as long as its node is active and not destroyed, so tests run the
        // game for a while before they expect null.
        for (const auto& child : canvas->children())
            if (child->name() == name && child->activeInHierarchy() && !child->destroyed()) return child.get();
        return nullptr;
    }
    /// The price button of the tile whose price reads `price`, among the bound rows.
    eng::Button* tileBuying(const std::string& price) {
        // Works backwards from the text: it collects the popup's labels, then climbs two parents
        // from a matching label to a node called "Buy" and returns that node's button. Call it
        // only while ShopPopup is on screen.
        std::vector<eng::Label*> labels;
        popupNode("ShopPopup")->componentsInChildren(labels, false);
        // The first match wins when several tiles show the same price. The active check skips a
        // label whose tile or price face is hidden, so null can also mean that the price is there
        // but not shown.
        for (auto* l : labels)
            if (l->text() == price && l->node().parent()->parent() && l->node().parent()->parent()->name() == "Buy" &&
                l->node().activeInHierarchy())
                return l->node().parent()->parent()->component<eng::Button>();
        return nullptr;
    }
};

TEST_F(ShopPopupTest, APriceButtonBuysOnceThroughTheStoreAndACancelTakesNothing) {
    signals::ShowShopSignal::dispatch(BlockType::GEMS);
    run(1);
    ASSERT_NE(popupNode("ShopPopup"), nullptr);
    // Later checks compare against this starting balance, so the test does not depend on how many
    // gems a new game holds.
    const int gems = gs().gems();

    auto* buy = tileBuying("1,99 EUR");
    ASSERT_NE(buy, nullptr);
    // No run() stands between the two clicks, so the second arrives before the store has had an
    // answer to the first.
    buy->click();
    buy->click();
    run(0.5);
    ASSERT_NE(popupNode("ServiceSheet"), nullptr);
    std::vector<eng::Button*> buttons;
    popupNode("ServiceSheet")->componentsInChildren(buttons, false);
    for (auto* b : buttons)
        if (b->node().name() == "Accept") b->click();
    run(0.5);
    // One pack is worth 50 gems here, so a second purchase going through would read gems + 100.
    EXPECT_EQ(gs().gems(), gems + 50);
    EXPECT_EQ(popupNode("ServiceSheet"), nullptr) << "one sheet for two taps";

    // The button is looked up again instead of reusing the earlier pointer, since the purchase may
    // have rebuilt the tiles. That it can be clicked at all also shows the tile is back on sale.
    tileBuying("1,99 EUR")->click();
    run(0.5);
    ASSERT_NE(popupNode("ServiceSheet"), nullptr);
    // Drops the pointers to the first sheet's buttons, which has left the screen, so the loop
    // below clicks only the sheet now showing.
    buttons.clear();
    popupNode("ServiceSheet")->componentsInChildren(buttons, false);
    for (auto* b : buttons)
        if (b->node().name() == "Cancel") b->click();
    run(0.5);
    // Still one pack above the start: the first purchase stays counted and the cancelled one adds
    // nothing.
    EXPECT_EQ(gs().gems(), gems + 50);
    EXPECT_NE(tileBuying("1,99 EUR"), nullptr) << "the buttons come back after a cancel";
    ASSERT_NE(quorbel::qarn::AppInfo::soundSystem(), nullptr);
    // Calling back() on an empty list is undefined, so this has to be a fatal check before the
    // last sound is read.
    ASSERT_FALSE(quorbel::qarn::AppInfo::soundSystem()->played().empty());
    EXPECT_EQ(quorbel::qarn::AppInfo::soundSystem()->played().back().clip, "common_Click_Sound")
        << "a refusal sounds like a plain click";

    // Every price face names the kind of purchase it sounds like.
    std::vector<quorbel::qarn::shop::OfferPriceView*> faces;
    popupNode("ShopPopup")->componentsInChildren(faces, true);
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(faces.empty());
    for (const auto* face : faces)
        EXPECT_NE(face->buyButtonSound(), quorbel::qarn::SoundSystem::ShopSoundType::NONE) << face->node().name();
}

TEST_F(ShopPopupTest, EachBlockIsOneCellAsTallAsItsRowsAndARefreshReusesItsTiles) {
    signals::ShowShopSignal::dispatch(BlockType::DAILYDEALS);
    run(1);
    auto* shop = quorbel::qarn::shop::ShopPopup::visible();
    ASSERT_NE(shop, nullptr);
    auto* list = shop->ShopController();
    ASSERT_NE(list, nullptr);
    const auto& kinds = list->orderedBlockList();
    // The list must hold several kinds of block, or the absence of the special offer checked next
    // would say little.
    ASSERT_GT(kinds.size(), 2u);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), BlockType::SPECIALOFFER), 0) << "sold through its own popup";

    auto* deals = list->cellOf(BlockType::DAILYDEALS);
    ASSERT_NE(deals, nullptr) << "the list opened at the daily deals";
    const auto& block = *deals->data();
    // A block may hold more offers than it shows; maxCapacity caps the tiles, and the row count
    // has to follow the capped number.
    const int shown = std::min<int>(static_cast<int>(block.offers.size()), block.conf->maxCapacity);
    // Rounds up to full rows of three tiles: 3 shown gives (3 + 2) / 3 = 1 row, and 4 shown gives
    // (4 + 2) / 3 = 2.
    const int rows = (shown + 2) / 3;
    // The list reports sizes by position, so the block's kind is turned into its index in the
    // ordered list first.
    const auto at = std::find(kinds.begin(), kinds.end(), BlockType::DAILYDEALS) - kinds.begin();
    // The spacing counts only the gaps between rows, hence rows - 1: two rows take two tile
    // heights, one gap and the block's empty part, while a single row has no gap.
    EXPECT_FLOAT_EQ(
        list->GetCellViewSize(static_cast<int>(at)),
        rows * deals->GetCellViewSize() + (rows - 1) * deals->GetCellSpacing() + deals->GetEmptyBlockSize());
    EXPECT_EQ(static_cast<int>(deals->offerViews().size()), shown);

    // Taken before the refresh so that the two counts can be compared. If a refresh added new
    // tiles beside the old ones, the second count would be larger.
    std::vector<quorbel::qarn::shop::OfferView*> before;
    deals->node().componentsInChildren(before, true);
    signals::ShopBlockOffersUpdatedSignal::dispatch(BlockType::DAILYDEALS);
    run(0.1);
    EXPECT_EQ(list->cellOf(BlockType::DAILYDEALS), deals) << "the block is refreshed in its own cell";
    std::vector<quorbel::qarn::shop::OfferView*> after;
    deals->node().componentsInChildren(after, true);
    EXPECT_EQ(after.size(), before.size()) << "its tiles come from its pool";
}

TEST_F(ShopPopupTest, TheRunningSpecialOfferIsPinnedAboveTheListUntilItIsBought) {
    auto* system = quorbel::qarn::shop::currentShopSystem();
    ASSERT_NE(system, nullptr);
    run(2);  // the starter pack's sale starts a moment after the first task
    ASSERT_TRUE(system->IsSpecialOfferActiveAndAvailable()) << "the starter pack runs after the first task";
    signals::ShowShopSignal::dispatch(BlockType::GEMS);
    run(1);
    auto* shop = quorbel::qarn::shop::ShopPopup::visible();
    ASSERT_NE(shop, nullptr);
    auto* list = shop->ShopController();
    // The cast gives null both when nothing is pinned and when the pinned view is of another type,
    // so the check below covers the two cases.
    auto* pinned = dynamic_cast<quorbel::qarn::shop::SpecialOfferBlockView*>(list->specialOfferView());
    ASSERT_NE(pinned, nullptr);
    const auto offer = system->getActiveSpecialOffer(false);
    ASSERT_TRUE(pinned->specialOfferData());
    EXPECT_EQ(pinned->specialOfferData()->conf, offer->conf);
    // The pinned block shows one chip for each entry in the offer's bundle.
    EXPECT_EQ(pinned->specialOfferChipList().size(), system->specialOfferBundle(offer->conf->name).size());
    // The list starts under the pinned block, and gets its room back once the offer is bought.
    auto* rect = list->node().component<eng::RectTransform>();
    // The height of the list's upper edge while the offer is pinned, kept for the comparison after
    // the purchase.
    const float top = rect->offsetMax().y;
    std::vector<eng::Button*> buttons;
    pinned->node().componentsInChildren(buttons, false);
    // Searches only under the pinned block, since the tiles in the list have "Buy" nodes too.
    auto buy = std::find_if(buttons.begin(), buttons.end(), [](auto* b) { return b->node().name() == "Buy"; });
    ASSERT_NE(buy, buttons.end());
    (*buy)->click();
    run(0.5);
    ASSERT_NE(popupNode("ServiceSheet"), nullptr);
    buttons.clear();
    popupNode("ServiceSheet")->componentsInChildren(buttons, false);
    for (auto* b : buttons)
        if (b->node().name() == "Accept") b->click();
    run(0.5);
    EXPECT_TRUE(gs().getSpecialOfferIsPurchased());
    EXPECT_EQ(list->specialOfferView(), nullptr);
    // The upper edge must rise by the pinned block's height, with one unit allowed for rounding.
    // From a top of -300 and a block 200 high, it has to end above -101.
    EXPECT_GT(rect->offsetMax().y, top + pinned->GetCellViewSize() - 1);
}

TEST_F(ShopPopupTest, TheHeaderFollowsTheMagicLightsEventThatStartsOrEndsWhileTheShopIsOpen) {
    signals::ShowShopSignal::dispatch(BlockType::GEMS);
    run(1);
    auto* shop = popupNode("ShopPopup");
    ASSERT_NE(shop, nullptr);
    auto* general = shop->find("Container/TitleRibbon");
    auto* magicLights = shop->find("Container/MagicLightsHeader");
    // Both headers must exist from the start: the test watches the shop switch between them and
    // keeps these two pointers throughout.
    ASSERT_TRUE(general && magicLights);
    EXPECT_TRUE(general->activeSelf());
    EXPECT_FALSE(magicLights->activeSelf());

    // The event starts behind the open shop; the list's next rebuild shows its header.
    auto* events = quorbel::qarn::AppInfo::specialEventsSystem();
    ASSERT_NE(events, nullptr);
    // The returned record is kept because the timer runs on it and the event is deleted by it at
    // the end.
    const auto prop = gs().createSpecialEvent("MagicLights");
    quorbel::qarn::AppInfo::timeSystem().startTimer(prop, events->eventTimeConsumer(), 1000);
    signals::GameStateReinitializedSignal::dispatch();
    run(0.5);
    ASSERT_TRUE(events->IsSpecialEventStarted("MagicLights"));
    // The signal must not have replaced the popup; otherwise the header pointers taken above would
    // belong to a shop that is no longer the open one.
    ASSERT_EQ(quorbel::qarn::shop::ShopPopup::visible(), shop->component<quorbel::qarn::shop::ShopPopup>());
    signals::ShopBlockOffersUpdatedSignal::dispatch(std::nullopt);
    // The signal names no block this time, unlike the refresh of a single block. The short run
    // lets the list rebuild before the headers are read.
    run(0.1);
    EXPECT_FALSE(general->activeSelf()) << "one header at a time";
    EXPECT_TRUE(magicLights->activeSelf());

    // And it ends: the ordinary header comes back.
    gs().deleteSpecialEvent(prop);
    signals::GameStateReinitializedSignal::dispatch();
    run(0.5);
    // Confirms that the event has really ended, so that a header coming back can be put down to
    // that.
    ASSERT_FALSE(events->IsSpecialEventStarted("MagicLights"));
    signals::ShopBlockOffersUpdatedSignal::dispatch(std::nullopt);
    run(0.1);
    EXPECT_TRUE(general->activeSelf()) << "the shop is never without a header";
    EXPECT_FALSE(magicLights->activeSelf());
}

TEST_F(ShopPopupTest, InfiniteEnergyReadsInWholeHoursAndTwoOrMoreInThePlural) {
    using quorbel::qarn::shop::OfferWidget;
    struct Case {
        const char* chip;
        int amount;
        const char* shown;
    };
    // Hours are cut, not rounded: 7199 seconds is one short of two hours and still reads "1 hour",
    // while 7200 reads "2 hours". The gems row shows that another chip keeps its plain number.
    const Case cases[] = {{"energyinfinity", 3600, "1 hour"},
                          {"energyinfinity", 7199, "1 hour"},
                          {"energyinfinity", 7200, "2 hours"},
                          {"gems_01", 100, "100"}};
    for (const auto& c : cases) EXPECT_EQ(OfferWidget::amountText(c.chip, c.amount), c.shown) << c.amount;
}

TEST_F(ShopPopupTest, ASwitchToTheBoardTakesTheSpecialOfferAwayEvenWhileItsPaymentRunsAndThePaymentStillCounts) {
    auto* system = quorbel::qarn::shop::currentShopSystem();
    ASSERT_NE(system, nullptr);
    run(2);
    ASSERT_TRUE(system->IsSpecialOfferActiveAndAvailable());
    // Fetched before the popup opens and passed to it, so the popup sells the same offer the
    // system has on sale.
    const auto offer = system->getActiveSpecialOffer(false);
    const int gems = gs().gems();
    // The story's opening screens go first: a screen shown later would take the offer's place.
    closeOpeningScreens();
    std::vector<eng::Button*> buttons;
    // Pushed on the board by the energy popup, and its payment begun.
    quorbel::qarn::shop::SpecialOfferPopup::ShowFor(offer, "merge_auto");
    run(2);
    ASSERT_NE(popupNode("SpecialOfferPopup"), nullptr);
    buttons.clear();
    popupNode("SpecialOfferPopup")->componentsInChildren(buttons, false);
    // Begins the payment and leaves it unanswered, so the switch to the board happens while the
    // store is still waiting.
    for (auto* b : buttons)
        if (b->node().name() == "Buy") b->click();
    run(0.5);
    ASSERT_NE(popupNode("ServiceSheet"), nullptr);

    signals::SwitchToMergeSignal::dispatch();
    run(1.5);
    EXPECT_EQ(popupNode("SpecialOfferPopup"), nullptr) << "the switch takes the offer away";
    // The sheet has to outlive the popup that raised it, since accepting it is what completes the
    // purchase below.
    ASSERT_NE(popupNode("ServiceSheet"), nullptr) << "the store still asks";
    buttons.clear();
    popupNode("ServiceSheet")->componentsInChildren(buttons, false);
    for (auto* b : buttons)
        if (b->node().name() == "Accept") b->click();
    run(0.5);
    // The reward arrives although the popup that began the payment is gone, so the purchase must
    // not depend on that popup's node.
    EXPECT_EQ(gs().gems(), gems + 100) << "the starter pack's gems";
    EXPECT_TRUE(gs().getSpecialOfferIsPurchased()) << "the offer paid for was still the one on sale";
}

}  // namespace

// The shop's popups stand on the common popup: each closes once however often its close button
// is pressed, with the close sound, and tells the popup queue once that it went.
TEST_F(ShopPopupTest, EachShopPopupClosesOnceWithTheCommonCloseAndTellsTheQueue) {
    // Clears the story's screens first so that they do not get in the way of the popups opened
    // below.
    closeOpeningScreens();
    namespace shop = quorbel::qarn::shop;
    auto* system = quorbel::qarn::AppInfo::shopSystem();
    ASSERT_TRUE(system);
    const auto specialOffer = system->getActiveSpecialOffer(false);
    // A case names the popup's node and how to open it. A false result from open stops the test; a
    // true one is still checked by looking for the node after a run.
    struct Case {
        const char* popup;
        std::function<bool()> open;
    };
    const std::vector<Case> cases = {
        {"ShopPopup",
         [] {
             shop::ShopPopup::showAt(BlockType::GEMS);
             return shop::ShopPopup::visible() != nullptr;
         }},
        {"EnergyPopup", [] { return shop::EnergyPopup::ShowForEnergyBlock(true); }},
        {"SpecialOfferPopup",
         [&] {
             // With no offer on sale the case fails at the assertion on open() instead of passing
             // an empty offer to the popup.
             if (!specialOffer) return false;
             shop::SpecialOfferPopup::ShowFor(specialOffer, "meta_manual");
             return true;
         }},
    };
    for (const auto& c : cases) {
        // Puts the popup's name into each failure message, since the cases share the same checks.
        SCOPED_TRACE(c.popup);
        ASSERT_TRUE(c.open());
        run(1);
        auto* node = popupNode(c.popup);
        ASSERT_TRUE(node);
        auto* base = node->component<quorbel::qarn::ui::PopupClosing>();
        ASSERT_TRUE(base && base->closeButton());
        // Counted afresh for each popup, and connected only after it has opened, so signals sent
        // during the opening are not included.
        int next = 0;
        auto heard = signals::StartNextAction::connect([&](bool) { ++next; });
        // Both clicks land before the game runs again, so the second reaches a popup whose closing
        // has already begun.
        base->closeButton()->click();
        base->closeButton()->click();
        run(1);
        EXPECT_EQ(popupNode(c.popup), nullptr);
        // Exactly one: zero would leave the queue waiting, and two would move it on twice for a
        // single popup.
        EXPECT_EQ(next, 1);
    }
}

// With two energy blocks in the shop, the energy popup shows the first of them.
TEST_F(ShopPopupTest, TheEnergyPopupShowsTheFirstOfTwoEnergyBlocks) {
    closeOpeningScreens();
    namespace shop = quorbel::qarn::shop;
    namespace db = quorbel::qarn::db;
    auto* system = quorbel::qarn::AppInfo::shopSystem();
    ASSERT_TRUE(system && system->shopConf);
    // Kept so that the shop can be put back at the end; the test changes a copy and leaves this
    // configuration as it is.
    const auto* original = system->shopConf;
    const auto firstBlock = std::find_if(original->shopBlocks.begin(), original->shopBlocks.end(),
                                         [](auto* b) { return b && b->blockType == BlockType::ENERGY; });
    ASSERT_NE(firstBlock, original->shopBlocks.end());
    // The pack expected in the popup: the first offer that points at the first energy block. The
    // null check skips empty entries.
    const auto firstOffer = std::find_if(original->shopOffers.begin(), original->shopOffers.end(),
                                         [&](auto* o) { return o && o->shopBlock == *firstBlock; });
    ASSERT_NE(firstOffer, original->shopOffers.end());
    // A second energy block after the first, selling a pack of its own.
    db::propSO::ShopBlock laterBlock = **firstBlock;
    // The copy keeps the first block's settings, including its ENERGY type, but gets its own name
    // and an empty offer list so that it shares no packs with the first.
    laterBlock.name = "shopBlock_energyLater";
    laterBlock.offers.clear();
    db::propSO::ShopOffer laterPack = **firstOffer;
    laterPack.name = "energy_pack_later";
    // The pack is tied to the new block by address, so laterBlock must stay where it is for as
    // long as the shop uses this configuration.
    laterPack.shopBlock = &laterBlock;
    // Copying the shop gives it lists of its own, so the additions do not reach the original. They
    // go at the end, which keeps the original energy block first.
    db::Shop twoBlocks = *original;
    twoBlocks.shopBlocks.push_back(&laterBlock);
    twoBlocks.shopOffers.push_back(&laterPack);
    // The system holds a plain pointer to its configuration, and configure() makes it take up the
    // new one.
    system->shopConf = &twoBlocks;
    system->configure();
    run(0.5);
    int energyBlocks = 0;
    for (const auto& block : system->getAvailableShopBlocks())
        energyBlocks += block->conf->blockType == BlockType::ENERGY;
    // Makes sure the popup really has two blocks to choose from; with only one, the check on the
    // shown offer would pass without testing the choice.
    EXPECT_EQ(energyBlocks, 2);

    ASSERT_TRUE(shop::EnergyPopup::ShowForEnergyBlock(true));
    run(1);
    auto* popup = popupNode("EnergyPopup");
    ASSERT_TRUE(popup);
    auto* view = popup->find("Container/Offer0");
    auto* offer = view ? view->component<shop::EnergyPopupOfferWidgetView>() : nullptr;
    ASSERT_TRUE(offer && offer->offerData());
    // A popup that took the last energy block instead would show "energy_pack_later" here.
    EXPECT_EQ(offer->offerData()->conf->name, (*firstOffer)->name);

    // The original goes back, and the system is configured again, while the local block, pack and
    // shop still exist. After the test returns, a pointer to them would dangle.
    system->shopConf = original;
    system->configure();
    run(0.5);
}

// Closing the energy popup without a refill leads on to the special offer on sale when the game
// opened it on an empty bar, and when the player opened it from the counter with the bar empty;
// opened from the counter with energy left, or closed after a refill, it leads on to nothing.
TEST_F(ShopPopupTest, TheEnergyPopupLeadsOnToTheSpecialOfferOnlyWhenTheBarWasEmpty) {
    closeOpeningScreens();
    namespace shop = quorbel::qarn::shop;
    namespace db = quorbel::qarn::db;
    auto* system = quorbel::qarn::AppInfo::shopSystem();
    ASSERT_TRUE(system);
    run(2);
    // With no offer on sale, the cases that expect nothing to follow would pass for the wrong
    // reason.
    ASSERT_TRUE(system->IsSpecialOfferActiveAndAvailable());
    struct Case {
        const char* what;
        bool openedByTap;
        int energy;
        bool refill;
        const char* ledOnFrom;  // where the special offer says it was opened from, or null
    };
    // The cases vary one thing at a time: who opened the popup changes the reported origin, while
    // energy left in the bar or a refill stops the offer from following.
    const Case cases[] = {
        {"by itself on an empty bar", false, 0, false, "merge_auto"},
        {"from the counter on an empty bar", true, 0, false, "merge_manual"},
        {"from the counter with energy left", true, 1, false, nullptr},
        {"by itself, closed by its refill", false, 0, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db::PlayerProfileDiff set;
        // The profile takes a change, not a new value, so the case's target is turned into a
        // difference: from 30 to 0 is -30, and from 0 to 1 is +1. It is worked out in each pass
        // because the previous case may have changed the bar.
        set.energy = c.energy - quorbel::qarn::AppInfo::GetCurrentEnergy();
        gs().commitChangeToPlayerProfile(set, true, false);
        // Declared before the sink, whose callback writes to it by reference. Locals are destroyed
        // in reverse order, so the list outlives the sink.
        std::vector<std::string> ledOn;
        eng::LogSink sink{[&](eng::LogLevel, std::string_view text) {
            // Keeps what follows the last comma and space of the offer's log line, so a line
            // ending in ", merge_auto" yields "merge_auto".
            if (text.starts_with("gps_dlg_offer: ")) ledOn.emplace_back(text.substr(text.rfind(", ") + 2));
        }};
        ASSERT_TRUE(shop::EnergyPopup::ShowForEnergyBlock(c.openedByTap));
        run(1);
        auto* popup = popupNode("EnergyPopup");
        ASSERT_TRUE(popup);
        if (c.refill) {
            auto* offer = popup->find("Container/Offer0")->component<shop::EnergyPopupOfferWidgetView>();
            ASSERT_TRUE(offer);
            // Calls the widget's handler directly and clicks no close button, so the later check
            // that the popup is gone also shows that the refill closed it.
            offer->OnBuyButtonClicked();
        } else {
            popup->component<quorbel::qarn::ui::PopupClosing>()->closeButton()->click();
        }
        run(2);
        ASSERT_EQ(popupNode("EnergyPopup"), nullptr);
        // Compares two yes-or-no answers, so an offer that appears unasked fails just as a missing
        // one does.
        EXPECT_EQ(popupNode("SpecialOfferPopup") != nullptr, c.ledOnFrom != nullptr);
        // Closes the offer that followed, so the next case starts without it on screen.
        if (auto* offer = popupNode("SpecialOfferPopup"))
            offer->component<quorbel::qarn::ui::PopupClosing>()->closeButton()->click();
        run(2);
        // The whole list is compared, so an offer announced twice, or announced without being
        // expected, fails as well.
        EXPECT_EQ(ledOn, c.ledOnFrom ? std::vector<std::string>{c.ledOnFrom} : std::vector<std::string>{});
    }
}

// The mouse wheel over the shop's list scrolls it a step at every turn, not only at the first.
TEST_F(ShopPopupTest, EveryTurnOfTheWheelOverTheListScrollsItOnAStep) {
    quorbel::qarn::shop::ShopPopup::showAt(BlockType::GEMS);
    run(2);
    auto* shop = popupNode("ShopPopup");
    ASSERT_TRUE(shop);
    auto* list = shop->find("List") ? shop->find("List")->component<eng::RecyclingList>() : nullptr;
    ASSERT_TRUE(list && list->content);
    // The shop opened at the gems block; going back to the first row leaves room below for the
    // five steps.
    list->scrollToIndex(0);
    run(0.5);
    const auto centre = list->node().component<eng::RectTransform>()->worldRect().center();
    auto* canvas = list->node().componentInParent<eng::Canvas>();
    ASSERT_TRUE(canvas);
    const glm::vec2 onScreen = canvas->worldToScreen(centre);
    // Window positions count down from the top while screen positions count up from the bottom, so
    // y is flipped: on a screen 1000 high, 700 becomes 300.
    const glm::vec2 window{onScreen.x, eng::screen().size().y - onScreen.y};
    // Starts with the position before any turn, so the first turn is checked too: six readings
    // give five comparisons.
    std::vector<float> heights{list->content->position().y};
    for (int turn = 0; turn < 5; ++turn) {
        // A wheel value of -1 moves the list on, which raises the content's y. The run after each
        // turn lets the movement show before the next reading.
        eng::input().handle(eng::PointerEvent{eng::PointerEvent::Kind::Wheel, 0, window, -1.f});
        run(0.3);
        heights.push_back(list->content->position().y);
    }
    for (std::size_t i = 1; i < heights.size(); ++i) EXPECT_GT(heights[i], heights[i - 1]) << "turn " << i;
}

// A tile's advert is bought through its advert widget: the attempt counts as a purchase for the
// prompts after the shop whether or not the advert paid.
TEST_F(ShopPopupTest, AnAdvertTriedOnATileCountsAsAPurchaseWhetherOrNotItPaid) {
    // Adverts are unlocked before the shop opens, so its tiles are built with the advert
    // available.
    gs().setAdsIsUnlocked(true);
    // Repeats the fixture's two entries and adds adverts that fail at once.
    switches({{"notificationPermission", {{"answer", "accept"}, {"delaySeconds", 0}}},
              {"store", {{"answer", "ask"}, {"delaySeconds", 0}}},
              {"adverts", {{"answer", "fail"}, {"delaySeconds", 0}}}});
    quorbel::qarn::shop::ShopPopup::showAt(BlockType::ENERGY);
    run(1);
    ASSERT_NE(popupNode("ShopPopup"), nullptr);
    int purchases = 0;
    auto heard = signals::AnyOfferWasPurchaseSignal::connect([&] { ++purchases; });
    // The advert tile is found the same way as a priced one, because its face shows the watch text
    // where others show a price.
    auto* watch = tileBuying(quorbel::qarn::shop::shopText("label_WatchAdvert"));
    ASSERT_NE(watch, nullptr);
    const int energy = gs().energy();
    watch->click();
    run(4);
    // The two checks belong together: the unchanged energy proves that the advert failed, and the
    // single signal proves that the attempt was counted all the same.
    EXPECT_EQ(gs().energy(), energy) << "a failed advert pays nothing";
    EXPECT_EQ(purchases, 1);
}
