#pragma once
// The analytics facade: one operation per reported event, called from every system. Reports
// go to the analytics stand-in's JSON lines; nothing leaves the machine.

namespace quorbel::qarn::db {
struct PlayerProfileDiff;
}

#include <string>

namespace quorbel::qarn::services {

/// What opened the shop.
enum class ShopOpeningSource {
    TopHudGems = 0,
    TopHudCoins = 1,
    TopHudEnergy = 2,
    EnergyAuto = 3,
    SandAuto = 4,
    GenAuto = 5,
    BubbleAuto = 6,
    ChestUnlockAuto = 7,
    HouseAuto = 8,
    ShopBtn = 9
};

/// The currency of a balance change.
enum class BalanceType { COINS = 0, GEMS = 1, ENERGY = 2 };

class GamePlayStatistics {
public:
    /// An offer paid with coins or gems: its block's type name, the offer, how many it gave, the price.
    static void VirtualCurrencyPayment(const std::string& blockName, const std::string& offerName, int amount, int paid,
                                       BalanceType currency);
    /// A real-money purchase granted: the product, its price and currency, and the store's receipt.
    static void RealCurrencyPayment(const std::string& productId, double price, const std::string& currency,
                                    const std::string& receipt);
    /// Offers paid by watching an advert.
    static void AdsDailyDeals(const std::string& offerName);
    static void AdsEnergy(const std::string& offerName);
    static void FirstInteractionOnce();
    static void ShopOpen(ShopOpeningSource source);
    static void ChestUnlockSpeedUp(const std::string& chipTextID, int gems);
    static void GeneratorSpeedUp(const std::string& hierarchy, int gems);
    /// The end of a bubble: result "no" (burst), "gems" or "ads".
    static void Bubble(const std::string& bubbleID, bool gems, bool ads, const std::string& result, int gemsCount,
                       const std::string& isForcedBubble);
    static void BubbleUnlock(const std::string& chipTextID, int gems);
    static void AdsBubble(const std::string& chipTextID);
    static void AdsBoostGen(const std::string& generatorTextID);
    static void AdsBonusChips(const std::string& generatorTextID);
    /// Reports coin and gem accruals, balance gains and spendings of a committed profile change.
    static void LogPlayerProfileChangeIfNeed(const db::PlayerProfileDiff& diff);
    /// Once per install: the game-start event and the "game_start" preference.
    static void GameStartOnce();
    /// Forwards unhandled errors to the crash reports.
    static void SetCrashReportHandler();
    /// The player answered the notification permission.
    static void AllowNotificationsDialog(bool allowed);
    /// The map was opened, with the experience gained within the current level.
    static void MapOpen(int expProgressAtCurrentExpLevel);
    /// The terms popup was confirmed; which of its two links were opened.
    static void TermsOfServicePopup(bool isTOSButton, bool isPPButton);
    /// The rate-us popup's showing number and the answer: "like", "dislike" or "later".
    static void DialogRateUs(int count, const std::string& action);
};

}  // namespace quorbel::qarn::services
