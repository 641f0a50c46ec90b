// The named values of the Variable table and their typed accessors.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "state/date_time.hpp"
#include "state/db_manager.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::db {

namespace {

/// A decimal int32 with optional surrounding white space and sign; none otherwise.
std::optional<std::int32_t> parseDecimal(const std::string& text) {
    const char* s = text.c_str();
    while (std::isspace(static_cast<unsigned char>(*s))) ++s;
    // Empty or blank text is not a number, as opposed to zero.
    if (!*s) return std::nullopt;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number fail.
    errno = 0;
    const long long v = std::strtoll(s, &end, 10);
    // No digits were consumed, as in "abc", or the number does not fit a long long.
    if (end == s || errno == ERANGE) return std::nullopt;
    while (std::isspace(static_cast<unsigned char>(*end))) ++end;
    // Whatever follows the number must be white space: "12 " is 12, while "12abc" is refused
    // rather than cut to 12.
    if (*end) return std::nullopt;
    // Checked before the cast, so 3000000000 is refused instead of wrapping to a negative number.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

}  // namespace

// Maps each DBVar to the key of its row in the Variable table. The list is indexed by the
// enumerator's value, so its order must follow the enum exactly; an entry out of place would make
// variables read each other's rows. The texts are the keys in existing saves, so renaming one
// makes its stored value unreachable.
const char* GameState::name(DBVar v) {
    static const char* names[DB_VAR_COUNT] = {"CurrentBubbleMergeConfig",
                                              "CurrentBubbleAdsCount",
                                              "CurrentGenAdsCount",
                                              "CurrentGenBoostAdsCount",
                                              "CurrentGenBoostedAdsCount",
                                              "VersionMapConfig",
                                              "InventoryCellsPurchasedCount",
                                              "DailyDealsInteractionMade",
                                              "SpecialOfferShowIsPending",
                                              "NonpayingOfferShowIsPending",
                                              "NonpayingTimerStartIsPending",
                                              "FlashSaleRefreshForAdsAvailable",
                                              "MagicLightsRefreshForAdsAvailable",
                                              "EnergyOfferCurrentSaleID",
                                              "IsFirstSpecialEvent",
                                              "StarfallSECounter",
                                              "BeachChillOutSECounter",
                                              "MagicLightsSECounter",
                                              "FinishedSpecialEventPropId",
                                              "StarterPackWasShown",
                                              "SpecialOfferIsPurchased",
                                              "FreeEnergyPurchaseAmount",
                                              "FreeInventoryCellWasBought",
                                              "UsedMirrorCounter",
                                              "UsedSundialCounter",
                                              "TutorialIsDisabled",
                                              "LastSessionFinishedTime",
                                              "RealCurrencyPurchaseCount",
                                              "TimeOrdersCompletedCount",
                                              "IsAdsUnlocked",
                                              "PiggyBankShowIsPending",
                                              "PiggyBankIsPurchased",
                                              "PiggyBankGemsCollected",
                                              "LastPurchasedOfferCycleID",
                                              "LastPurchasedOfferPositionInCycle",
                                              "PayingOfferIsPending",
                                              "FinishedSpecialEventEndTime"};
    return names[static_cast<int>(v)];
}

// The base of all the getters here. A variable with no row gives nullopt, which differs from one
// stored as empty text; IsFirstSpecialEvent, for one, depends on that difference.
std::optional<std::string> GameState::getVariableStr(DBVar v) {
    const auto rows = sql().queryWith("select value from Variable where name = ?", name(v));
    if (rows.empty()) return std::nullopt;
    return rows.front().at(0).asOptText();
}

// Inserts the row or overwrites its value in one statement. The conflict clause needs a unique
// index on name, which also keeps a single row per variable.
void GameState::setVariableStr(DBVar v, const std::string& value) {
    sql().runWith(
        "insert into Variable (name, value) values (?, ?) on conflict(name) do update set value = excluded.value;",
        name(v), value);
}

// Missing, malformed and out-of-range text all read as 0, without a log entry. Callers therefore
// cannot tell a stored 0 from a variable that was never set.
std::int32_t GameState::decimal(DBVar v) {
    const auto text = getVariableStr(v);
    if (!text) return 0;
    return parseDecimal(*text).value_or(0);
}

void GameState::setDecimal(DBVar v, std::int32_t value) { setVariableStr(v, std::to_string(value)); }

// True only for the exact text "True". A missing row, "true" and "1" all read as false, so the
// setters that take a string must be given the same spelling setFlag writes.
bool GameState::flag(DBVar v) { return getVariableStr(v) == std::optional<std::string>("True"); }

void GameState::setFlag(DBVar v, bool value) { setVariableStr(v, value ? "True" : "False"); }

std::optional<std::string> GameState::getCurrentBubbleMergeConfigTextID() {
    return getVariableStr(DBVar::CurrentBubbleMergeConfig);
}
void GameState::setCurrentBubbleMergeConfigTextID(const std::string& v) {
    setVariableStr(DBVar::CurrentBubbleMergeConfig, v);
}
std::int32_t GameState::getCurrentBubbleAdsCount() { return decimal(DBVar::CurrentBubbleAdsCount); }
// This and the similar setters store the caller's text unchecked. The number is parsed only on
// reading, so text that is not a whole int32 is kept but comes back as 0.
void GameState::setCurrentBubbleAdsCount(const std::string& v) { setVariableStr(DBVar::CurrentBubbleAdsCount, v); }
std::int32_t GameState::getCurrentGenAdsCount() { return decimal(DBVar::CurrentGenAdsCount); }
void GameState::setCurrentGenAdsCount(const std::string& v) { setVariableStr(DBVar::CurrentGenAdsCount, v); }
std::int32_t GameState::getCurrentGenBoostAdsCount() { return decimal(DBVar::CurrentGenBoostAdsCount); }
void GameState::setCurrentGenBoostAdsCount(const std::string& v) { setVariableStr(DBVar::CurrentGenBoostAdsCount, v); }

// Reads the stored JSON on first use and then serves the map from memory. The reference points
// into the member, so it must not be held across a change of save, when the map is built again.
std::map<std::int32_t, std::int32_t>& GameState::boostedGens() {
    // The kept map belongs to the save it was read from; a replaced save reads it anew.
    if (boostedGens_ && boostedGeneration_ == manager().generation()) return *boostedGens_;
    boostedGens_.emplace();
    // Noted before the text is read, so a missing, empty or broken value also counts as loaded:
    // the map stays empty and is not parsed again until the generation changes.
    boostedGeneration_ = manager().generation();
    const auto text = getVariableStr(DBVar::CurrentGenBoostedAdsCount);
    if (!text || text->empty()) return *boostedGens_;
    try {
        const auto doc = nlohmann::json::parse(*text);
        // The expected form is {"boostedGens":{"17":3}}, meaning a count of 3 for prop 17. JSON
        // keys are text, hence the parse; entries with a key that is no number or a value that is
        // no integer are skipped. A missing "boostedGens" key makes at() throw and lands in the
        // handler below.
        for (const auto& [key, value] : doc.at("boostedGens").items())
            if (auto id = parseDecimal(key); id && value.is_number_integer())
                (*boostedGens_)[*id] = value.get<std::int32_t>();
    } catch (const std::exception& e) {
        eng::logError("CurrentGenBoostedAdsCount is not valid ({}); no generator is boosted", e.what());
        // Drops entries added before the failure, so a half-read map is never used.
        boostedGens_->clear();
    }
    return *boostedGens_;
}

// Rewrites the whole map as one value, in the form boostedGens() reads.
void GameState::storeBoostedGens() {
    // Started as an object so that an empty map is written as {} and not as null.
    nlohmann::json gens = nlohmann::json::object();
    for (const auto& [id, count] : boostedGens()) gens[std::to_string(id)] = count;
    setVariableStr(DBVar::CurrentGenBoostedAdsCount, nlohmann::json{{"boostedGens", gens}}.dump(
                                                         -1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Uses find, not the index operator, because the latter would add a zero entry that the next store
// would write to the save.
std::int32_t GameState::getGenBoostedAdsCount(std::int32_t propID) {
    auto& gens = boostedGens();
    auto it = gens.find(propID);
    return it == gens.end() ? 0 : it->second;
}

// A positive count is kept; zero, negative or unreadable text removes the entry. So "3" stores 3,
// while "0" and "x" both erase, and getGenBoostedAdsCount then answers 0.
void GameState::setGenBoostedAdsCount(std::int32_t propID, const std::string& count) {
    auto& gens = boostedGens();
    const std::int32_t n = parseDecimal(count).value_or(0);
    if (n > 0)
        gens[propID] = n;
    else
        gens.erase(propID);
    // Must follow the change, since it writes out the map in memory. Without it the new count
    // would be lost with the next load.
    storeBoostedGens();
}

std::optional<std::string> GameState::getVersionMapConfig() { return getVariableStr(DBVar::VersionMapConfig); }
void GameState::setVersionMapConfig(const std::string& v) { setVariableStr(DBVar::VersionMapConfig, v); }
std::int32_t GameState::getCurrentCellsPurchasedCount() { return decimal(DBVar::InventoryCellsPurchasedCount); }
void GameState::setCurrentCellsPurchasedCount(const std::string& v) {
    setVariableStr(DBVar::InventoryCellsPurchasedCount, v);
}
std::optional<std::string> GameState::getDailyDealsInteractionMade() {
    return getVariableStr(DBVar::DailyDealsInteractionMade);
}
void GameState::setDailyDealsInteractionMade(const std::string& v) {
    setVariableStr(DBVar::DailyDealsInteractionMade, v);
}
// Hands back the raw text, or nullopt if never set, and leaves its meaning to the caller. The
// nonpaying counterpart below is read as a flag instead.
std::optional<std::string> GameState::getSpecialOfferShowIsPending() {
    return getVariableStr(DBVar::SpecialOfferShowIsPending);
}
void GameState::setSpecialOfferShowIsPending(const std::string& v) {
    eng::logInfo("set special offer pending: {}", v);
    setVariableStr(DBVar::SpecialOfferShowIsPending, v);
}
bool GameState::getNonpayingOfferShowIsPending() { return flag(DBVar::NonpayingOfferShowIsPending); }
// Takes text although the getter returns a bool: only "True" makes getNonpayingOfferShowIsPending
// true.
void GameState::setNonpayingOfferShowIsPending(const std::string& v) {
    eng::logInfo("set np offer pending: {}", v);
    setVariableStr(DBVar::NonpayingOfferShowIsPending, v);
}
bool GameState::getNonpayingTimerStartIsPending() { return flag(DBVar::NonpayingTimerStartIsPending); }
void GameState::setNonpayingTimerStartIsPending(const std::string& v) {
    eng::logInfo("set np timer pending: {}", v);
    setVariableStr(DBVar::NonpayingTimerStartIsPending, v);
}
// While adverts are not allowed the answer is 0, whatever is stored. The stored amount is not
// touched, so it shows again once they are allowed.
std::int32_t GameState::getFlashSaleRefreshForAdsAmountAvailable() {
    if (!isAdsAllowed()) return 0;
    return decimal(DBVar::FlashSaleRefreshForAdsAvailable);
}
void GameState::setFlashSaleRefreshForAdsAmountAvailable(const std::string& v) {
    setVariableStr(DBVar::FlashSaleRefreshForAdsAvailable, v);
}
// Gated by isAdsAllowed in the same way as the flash sale amount; the setter below is not gated.
std::int32_t GameState::getMagicLightseRefreshForAdsAmountAvailable() {
    if (!isAdsAllowed()) return 0;
    return decimal(DBVar::MagicLightsRefreshForAdsAvailable);
}
void GameState::setMagicLightsRefreshForAdsAmountAvailable(const std::string& v) {
    setVariableStr(DBVar::MagicLightsRefreshForAdsAvailable, v);
}
std::int32_t GameState::getEnergyOfferCurrentSaleID() { return decimal(DBVar::EnergyOfferCurrentSaleID); }
void GameState::setEnergyOfferCurrentSaleID(const std::string& v) {
    setVariableStr(DBVar::EnergyOfferCurrentSaleID, v);
}
// A variable that was never written counts as the first event. This one is stored as "1" or "0",
// not "True" or "False", so flag() would read it as false in either state.
bool GameState::IsFirstSpecialEvent() {
    const auto v = getVariableStr(DBVar::IsFirstSpecialEvent);
    return !v || *v == "1";
}
void GameState::setFirstSpecialEventState(bool v) { setVariableStr(DBVar::IsFirstSpecialEvent, v ? "1" : "0"); }
std::int32_t GameState::getStarfallSECounter() { return decimal(DBVar::StarfallSECounter); }
// Reads, adds one and writes back. With no stored value the counter starts from 0, so the first
// call stores 1; the other event counters work alike.
void GameState::incrementStarfallSECounter() { setDecimal(DBVar::StarfallSECounter, getStarfallSECounter() + 1); }
std::int32_t GameState::getBeachChillOutSECounter() { return decimal(DBVar::BeachChillOutSECounter); }
void GameState::incrementBeachChillOutSECounter() {
    setDecimal(DBVar::BeachChillOutSECounter, getBeachChillOutSECounter() + 1);
}
std::int32_t GameState::getMagicLightsSECounter() { return decimal(DBVar::MagicLightsSECounter); }
void GameState::incrementMagicLightsSECounter() {
    setDecimal(DBVar::MagicLightsSECounter, getMagicLightsSECounter() + 1);
}
// Gives the same numbers as decimal() but logs text that cannot be parsed. Missing or empty text
// is an ordinary 0 and is not logged.
std::int32_t GameState::getFinishedSpecialEventPropId() {
    const auto v = getVariableStr(DBVar::FinishedSpecialEventPropId);
    if (!v || v->empty()) return 0;
    if (auto n = parseDecimal(*v)) return *n;
    eng::logError("FinishedSpecialEventPropId is not a number ('{}'); read as 0", *v);
    return 0;
}
void GameState::setFinishedSpecialEventPropId(std::int32_t v) { setDecimal(DBVar::FinishedSpecialEventPropId, v); }
std::optional<eng::Clock::WallTime> GameState::getFinishedSpecialEventEndTime() {
    // Milliseconds since the epoch: an instant, unmoved by the time zone.
    const auto v = getVariableStr(DBVar::FinishedSpecialEventEndTime);
    if (!v || v->empty()) return std::nullopt;
    // Needs 64 bits: a present-day value such as 1700000000000 is far beyond int32, so
    // parseDecimal would refuse it.
    std::int64_t ms = 0;
    const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), ms);
    // from_chars skips no white space and stops at the first character that does not fit, so the
    // end is checked too: "170 " is refused as a whole, not read as 170.
    if (ec != std::errc{} || end != v->data() + v->size()) {
        eng::logError("FinishedSpecialEventEndTime is not a number ('{}'); ignored", *v);
        return std::nullopt;
    }
    // A default WallTime is the epoch, so adding the milliseconds restores the instant.
    return eng::Clock::WallTime{} + std::chrono::milliseconds(ms);
}
// Anything finer than a millisecond is cut off, so the time read back can differ slightly from the
// one passed in.
void GameState::setFinishedSpecialEventEndTime(eng::Clock::WallTime t) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    setVariableStr(DBVar::FinishedSpecialEventEndTime, std::to_string(ms));
}
bool GameState::getStarterPackWasShown() { return flag(DBVar::StarterPackWasShown); }
void GameState::setStarterPackWasShown(bool v) { setFlag(DBVar::StarterPackWasShown, v); }
bool GameState::getSpecialOfferIsPurchased() { return flag(DBVar::SpecialOfferIsPurchased); }
void GameState::setSpecialOfferIsPurchased(bool v) { setFlag(DBVar::SpecialOfferIsPurchased, v); }
std::int32_t GameState::getFreeEnergyPurchaseAmount() { return decimal(DBVar::FreeEnergyPurchaseAmount); }
void GameState::setFreeEnergyPurchaseAmount(const std::string& v) {
    setVariableStr(DBVar::FreeEnergyPurchaseAmount, v);
}
bool GameState::getFreeInventoryCellWasBought() { return flag(DBVar::FreeInventoryCellWasBought); }
void GameState::setFreeInventoryCellWasBought(bool v) { setFlag(DBVar::FreeInventoryCellWasBought, v); }
std::int32_t GameState::getMirrorCounter() { return decimal(DBVar::UsedMirrorCounter); }
void GameState::setMirrorCounter(std::int32_t v) { setDecimal(DBVar::UsedMirrorCounter, v); }
void GameState::incrementMirrorCounter() { setMirrorCounter(getMirrorCounter() + 1); }
std::int32_t GameState::getSundialCounter() { return decimal(DBVar::UsedSundialCounter); }
void GameState::setSundialCounter(std::int32_t v) { setDecimal(DBVar::UsedSundialCounter, v); }
void GameState::incrementSundialCounter() { setSundialCounter(getSundialCounter() + 1); }
bool GameState::getTutorialIsDisabled() { return flag(DBVar::TutorialIsDisabled); }
void GameState::setTutorialIsDisabled(bool v) { setFlag(DBVar::TutorialIsDisabled, v); }

namespace {
// Local text names the hour after the clocks go back twice: the instant this game wrote is
// remembered beside its text, so a resume in the same run reads back exactly what a pause wrote.
struct WrittenSessionEnd {
    std::string text;
    eng::Clock::WallTime at;
};
// Held by the current Context and not in the save, so both session-end methods need a Context to
// exist.
WrittenSessionEnd& writtenSessionEnd() { return eng::Context::current().service<WrittenSessionEnd>(); }
}  // namespace

eng::Clock::WallTime GameState::getLastSessionFinishedTime() {
    // Stored as local wall-clock text in the save's date-time form; read back with the offset of
    // its own instant, so a daylight-saving change while away does not move it by an hour.
    if (const auto v = getVariableStr(DBVar::LastSessionFinishedTime)) {
        // The remembered instant is used only while the row still holds the very text written with
        // it. If another save has been loaded, the texts differ and the stored one is parsed
        // instead.
        if (const auto& written = writtenSessionEnd(); !written.text.empty() && written.text == *v) return written.at;
        // The text is local time, so the parsed value is not yet a true instant; fromLocal turns
        // it into one.
        if (const auto t = parseDateTime(*v)) return eng::clock().fromLocal(*t);
    }
    // With no stored time, or an unreadable one, the session counts as just finished, so no time
    // away is seen.
    return eng::clock().now();
}

void GameState::setLastSessionFinishedTime(eng::Clock::WallTime t) {
    // The offset is taken at t itself, not at the present moment, as the two may lie on either
    // side of a clock change. With an offset of 3600 s, 12:00 UTC is stored as 13:00.
    const auto offset = std::chrono::seconds(eng::clock().utcOffsetSecondsAt(t));
    const auto text = formatDateTime(t + offset);
    setVariableStr(DBVar::LastSessionFinishedTime, text);
    // Keeps the unshifted instant beside the shifted text; storing t + offset here would move a
    // resume by the whole offset.
    writtenSessionEnd() = {text, t};
}

// Not gated by adverts: a payer stays a payer while adverts are blocked after a purchase.
std::int32_t GameState::getRealCurrencyPurchaseCount() { return decimal(DBVar::RealCurrencyPurchaseCount); }
std::int32_t GameState::getTimeOrdersCompletedCount() { return decimal(DBVar::TimeOrdersCompletedCount); }
void GameState::setTimeOrdersCompletedCount(const std::string& v) {
    setVariableStr(DBVar::TimeOrdersCompletedCount, v);
}
bool GameState::getAdsIsUnlocked() { return flag(DBVar::IsAdsUnlocked); }
void GameState::setAdsIsUnlocked(bool v) { setFlag(DBVar::IsAdsUnlocked, v); }
// Raw text like getSpecialOfferShowIsPending, not a flag: nullopt means it was never set.
std::optional<std::string> GameState::getPiggyBankShowIsPending() {
    return getVariableStr(DBVar::PiggyBankShowIsPending);
}
void GameState::setPiggyBankShowIsPending(const std::string& v) {
    eng::logInfo("set piggy bank pending: {}", v);
    setVariableStr(DBVar::PiggyBankShowIsPending, v);
}
bool GameState::getPiggyBankIsPurchased() { return flag(DBVar::PiggyBankIsPurchased); }
void GameState::setPiggyBankIsPurchased(bool v) { setFlag(DBVar::PiggyBankIsPurchased, v); }
std::int32_t GameState::getPiggyBankGemsCollected() { return decimal(DBVar::PiggyBankGemsCollected); }
// The typed setters go through setDecimal, so what they store always parses back to the same
// number, negatives included.
void GameState::setPiggyBankGemsCollected(std::int32_t v) { setDecimal(DBVar::PiggyBankGemsCollected, v); }
std::int32_t GameState::getLastPurchasedOfferCycleID() { return decimal(DBVar::LastPurchasedOfferCycleID); }
void GameState::setLastPurchasedOfferCycleID(std::int32_t v) { setDecimal(DBVar::LastPurchasedOfferCycleID, v); }
std::int32_t GameState::getLastPurchasedOfferPositionInCycle() {
    return decimal(DBVar::LastPurchasedOfferPositionInCycle);
}
void GameState::setLastPurchasedOfferPositionInCycle(std::int32_t v) {
    setDecimal(DBVar::LastPurchasedOfferPositionInCycle, v);
}
// The first member is the cycle ID and the second the position in that cycle. They are stored as
// two rows by two separate writes.
void GameState::SetPurchasedSOCycleAndPosition(std::pair<std::int32_t, std::int32_t> v) {
    setLastPurchasedOfferCycleID(v.first);
    setLastPurchasedOfferPositionInCycle(v.second);
}
// Reads false until the variable has been set, like every value that goes through flag().
bool GameState::getPayingOfferIsPending() { return flag(DBVar::PayingOfferIsPending); }
void GameState::setPayingOfferIsPending(bool v) { setFlag(DBVar::PayingOfferIsPending, v); }

}  // namespace quorbel::qarn::db
