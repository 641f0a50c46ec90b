#pragma once
// The analytics facade: one operation per reported event, called from every system. Events go
// to the analytics stand-in's JSON lines, parameters in the order they are added; a few also go
// to attribution. Reporting never blocks or changes the game, and a missing game state, shop or
// event system only leaves the matching base arguments at their empty values. It is declared
// here, below every system that reports, and answered in services/game_play_statistics.cpp,
// which reads the shop, the events and the board for the base arguments. It keeps the services
// namespace its callers name it by.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quorbel::qarn::db {
struct PlayerProfileDiff;
}

namespace quorbel::qarn::services {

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
enum class BalanceType { coins = 0, gems = 1, exp = 2, energy = 3 };
enum class SceneName { game_start = 0, preloader0 = 1, preloader100 = 2, city = 3, merge = 4 };
enum class SuccessFailName { Success = 0, Failed = 1 };
enum class AuthProviderName { social = 0, store = 1 };
enum class SaveType { local = 0, remote = 1 };

/// Parameters of one event, in the order they were added; values in their reported text form.
using EventParams = std::vector<std::pair<std::string, std::string>>;

/// Settings of the reporting services; non-blank placeholders in content.
struct StatisticsSettings {
    std::string storePublicKey, socialNetworkName, attributionDevKey, attributionAppId, attributionApiKey,
        analyticsApiKey;
    bool attributionDebug = false, getConversionData = true;
};

class GamePlayStatistics {
public:
    static bool skipStatistics;
    static std::vector<std::string> skipCustomEvents;
    static StatisticsSettings settings;
    /// Clears the stopwatches and switches (a test, or a restart in one process).
    static void reset();

    static void ApplicationOnlogMessageReceived(const std::string& message, const std::string& stackTrace,
                                                const std::string& logType);
    static void SyncAttempt(SuccessFailName status, const std::string& code, const std::string& backendId,
                            const std::string& providersState);
    static void SkipDialog(const std::string& dialogTextID);
    static void DialogStart(const std::string& textID);
    static void DialogEnd(const std::string& textID, bool skipped);
    static void DialogRateUs(int count, const std::string& action);
    static void AdsOrderDoubleCoins(const std::string& orderId, int extraCoins, const std::string& action);
    static void RealCurrencyPayment(const std::string& orderId, double price, const std::string& productId,
                                    const std::string& currencyCode);
    /// A receipt that is not the expected nested JSON is logged and reports nothing.
    static void SendPurchaseCompleteEvent(const std::string& productId, const std::string& receipt,
                                          bool firstRealMoneyPurchase);
    static void BuyCompleted(const std::string& offerId, const std::string& receiptNumber);
    static void FirstBuy(const std::string& offerId, const std::string& receiptNumber);
    static void Purchase(double price, const std::string& productId, const std::string& currencyCode,
                         const std::string& receipt, const std::string& transactionId);
    static void ShopOpen(ShopOpeningSource source);
    static void MapOpen(int expProgressAtCurrentExpLevel);
    static void Bubble(const std::string& bubbleID, bool gems, bool ads, const std::string& result, int gemsCount,
                       const std::string& isForcedBubble);
    static void TaskComplete(const std::string& taskTextID, bool isOrder);
    static void TaskCompleteStats(const std::string& taskTextID);
    static void TimeOrderComplete(const std::string& configName, int duration, int timeLeft,
                                  const std::string& taskProgress, bool isCompleted);
    static void TimeOrderCompleteStats(const std::string& configName);
    static void IdolPopupClosed(const std::string& idolTextID, bool isCompleted);
    static void GameStartOnce();
    static void FirstInteractionOnce();
    static void LevelUp(int level, int gems, int coins);
    static void VirtualCurrencyPayment(const std::string& purchaseType, const std::string& purchaseTextID, int amount,
                                       int price, const std::string& currency);
    static void SandUnlock(const std::string& textID, int gems);
    static void GeneratorSpeedUp(const std::string& textID, int gems);
    static void BubbleUnlock(const std::string& textID, int gems);
    static void ChestUnlockSpeedUp(const std::string& textID, int gems);
    static void BuildingRebootSpeedUp(const std::string& textID, int gems);
    static void InventoryCellBuy(int gemPrice);
    static void Tutorial(int stepNumber);
    static void TutorialDetailed(const std::string& stepTextID);
    static void AdsEnergy(const std::string& energyPack);
    static void AdsDailyDeals(const std::string& offerTextID);
    static void AdsBubble(const std::string& chipTextID);
    static void AdsBonusChips(const std::string& generatorTextID);
    static void AdsBoostGen(const std::string& generatorTextID);
    static void AdsFlashSaleRefresh();
    static void AdsSEChipLevelUp(const std::string& textID);
    static void CardGame(const std::string& fromBuilding, int matchCards, int attempts, int buyMoves,
                         const std::string& openCardsList);
    static void TermsOfServicePopup(bool isTOSButton, bool isPPButton);
    static void AllowNotificationsDialog(bool allowed);
    static void AllowTrackersDialog(bool allowed);
    static void PiggyBankPopup(const std::string& piggyBankTextID, bool purchased, int gemsCount,
                               const std::string& from);
    static void SpecialOfferPopup(const std::string& offerTextID, const std::string& action, const std::string& from);
    static void SpecialEventStart(const std::string& eventTextID, int hoursLeft, int counter,
                                  const std::string& localStart);
    static void SpecialEventFinish(const std::string& eventTextID, int stage, int counter);
    static void SpecialEventStageComplete(const std::string& eventTextID, int stage, int counter);
    /// Reports coin and gem accruals, balance gains and spendings of a committed profile change.
    static void LogPlayerProfileChangeIfNeed(const db::PlayerProfileDiff& diff);
    static void CurrencyAccrual(int amount, const std::string& currencyName, const std::string& source, bool isBought);
    static void BalanceGet(BalanceType type, int count, const std::string& from);
    static void BalanceSpend(BalanceType type, int count, int spendAction, const std::string& textID);
    static void StartSceneLoadingMeasuring(SceneName from, SceneName to);
    static void FinishSceneLoadingMeasuringAndSendEvent();
    static void RentaGet(const std::string& rentTextID, const std::string& buildingTextID);
    static void AuthLogin(SuccessFailName status, AuthProviderName provider, const std::string& id);
    static void DlgProgressCompare(SaveType chosen, const std::string& backendId);
    static void DlgProgressComparison(const std::string& backendId, const std::string& local,
                                      const std::string& remote);
    static void ADView();
    /// The revenue of one advert impression as the advert network handed it over, for the
    /// attribution service: the serving network is the source.
    static void AdRevenue(const std::string& adNetwork, const std::string& currency, double revenue,
                          const std::string& adUnit, const std::string& placement);
    /// Hands the analytics user id and the device id to the crash reports.
    static void SetCrashReportHandler();

    /// Appends the twelve base arguments, read now, to an event's own.
    static void AddBaseArgs(EventParams& params);
    /// The attribution milestone of a completed story task, if it has one.
    static std::pair<std::string, EventParams> milestoneOf(const std::string& taskTextID);

private:
    static void sendCustomEvent(const std::string& name, bool toSecond, bool toEngine, const EventParams& params);
    static void sendBoth(const std::string& name, const EventParams& params);
    static void sendPlus(const std::string& name, EventParams params);
    static void attribution(const std::string& name, const EventParams& params);
    static void report(const std::string& kind, const EventParams& params);
};

}  // namespace quorbel::qarn::services
