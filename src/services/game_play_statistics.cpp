#include "services/game_play_statistics.hpp"

namespace quorbel::qarn::services {

void GamePlayStatistics::LogPlayerProfileChangeIfNeed(const db::PlayerProfileDiff& diff) {
    // PENDING
}

void GamePlayStatistics::DialogRateUs(int count, const std::string& action) {
    // PENDING
}

void GamePlayStatistics::FirstInteractionOnce() {
    // PENDING
}

void GamePlayStatistics::ShopOpen(ShopOpeningSource source) {
    // PENDING
}

void GamePlayStatistics::ChestUnlockSpeedUp(const std::string& chipTextID, int gems) {
    // PENDING
}

void GamePlayStatistics::GeneratorSpeedUp(const std::string& hierarchy, int gems) {
    // PENDING
}

void GamePlayStatistics::Bubble(const std::string& bubbleID, bool gems, bool ads, const std::string& result,
                                int gemsCount, const std::string& isForcedBubble) {
    // PENDING
}

void GamePlayStatistics::BubbleUnlock(const std::string& chipTextID, int gems) {
    // PENDING
}

void GamePlayStatistics::AdsBubble(const std::string& chipTextID) {
    // PENDING
}

void GamePlayStatistics::AdsBoostGen(const std::string& generatorTextID) {
    // PENDING
}

void GamePlayStatistics::AdsBonusChips(const std::string& generatorTextID) {
    // PENDING
}

void GamePlayStatistics::GameStartOnce() {
    // PENDING
}

void GamePlayStatistics::SetCrashReportHandler() {
    // PENDING
}

void GamePlayStatistics::AllowNotificationsDialog(bool allowed) {
    // PENDING
}

void GamePlayStatistics::MapOpen(int expProgressAtCurrentExpLevel) {
    // PENDING
}

void GamePlayStatistics::TermsOfServicePopup(bool isTOSButton, bool isPPButton) {
    // PENDING
}

void GamePlayStatistics::VirtualCurrencyPayment(const std::string& blockName, const std::string& offerName, int amount,
                                                int paid, BalanceType currency) {
    // PENDING
}

void GamePlayStatistics::RealCurrencyPayment(const std::string& productId, double price, const std::string& currency,
                                             const std::string& receipt) {
    // PENDING
}

void GamePlayStatistics::AdsDailyDeals(const std::string& offerName) {
    // PENDING
}

void GamePlayStatistics::AdsEnergy(const std::string& offerName) {
    // PENDING
}

}  // namespace quorbel::qarn::services
