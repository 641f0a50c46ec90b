#pragma once
// Small shared helpers of the game: its three log line forms, text look-ups by id, and the
// time and price formats shown on screen. All log lines are written at information level.

#include <source_location>
#include <string>
#include <string_view>

namespace quorbel::qarn::util {

/// "<color=yellow>TRACE</color>: " + message.
void DebugLog(std::string_view message);
/// "<color=red>ERROR</color>: " + message, at information level (not reported as an error).
void DebugLogError(std::string_view message);
/// "<color=green>MARK</color>: Type#method()" naming the caller.
void DebugMark(std::source_location caller = std::source_location::current());
/// The "Type#method" part of a mark, from a compiler's function signature.
std::string markName(std::string_view functionSignature);

/// The localised text of `key`, or the key itself when it has none.
std::string localizeOrSrc(std::string_view key);
std::string getItemNameLocByTextId(std::string_view id);
std::string getItemNameByTextId(std::string_view id);
std::string getCharacterNameByTextId(std::string_view id);
int getBuildingLevel(std::string_view id);
std::string getBuildingWithLevelString(std::string_view id);

std::string fmtTimeInSeconds(int t);
std::string fmtTimeInSecondsWithHours(int t);
std::string fmtTimeInMinutes(int t);
std::string ConvenientTimeDisplay(int s);
std::string getDiscountText(int fullCost, int costOnSale);
std::string GetLocalizedPriceString(float price, std::string_view isoCode);

}  // namespace quorbel::qarn::util
