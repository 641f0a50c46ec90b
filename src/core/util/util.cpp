/*
 * Builds log lines and on-screen texts from ids, seconds and prices. The functions that need a
 * translation put their key together first and pass it to localizeOrSrc(), so an untranslated key
 * appears on screen as itself. Nothing is remembered between calls; the results depend on the
 * arguments and the localisation table.
 */
#include "core/util/util.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/core/log.hpp"
#include "engine/locale/localisation.hpp"

namespace quorbel::qarn::util {

void DebugLog(std::string_view message) { eng::logInfo("<color=yellow>TRACE</color>: {}", message); }

void DebugLogError(std::string_view message) { eng::logInfo("<color=red>ERROR</color>: {}", message); }

void DebugMark(std::source_location caller) {
    eng::logInfo("<color=green>MARK</color>: {}()", markName(caller.function_name()));
}

std::string markName(std::string_view signature) {
    // "void quorbel::qarn::app::Preloader::step(int)" -> "quorbel.qarn.app.Preloader#step"
    std::string plain(signature);
    // The brackets in this name would end the head too early at the '(' search below. 21 is the
    // length of the text searched for.
    for (std::size_t at; (at = plain.find("(anonymous namespace)")) != std::string::npos;)
        plain.replace(at, 21, "anonymous");
    std::string_view sig = plain;
    auto head = sig.substr(0, sig.find('('));
    if (auto space = head.rfind(' '); space != std::string_view::npos) head = head.substr(space + 1);
    std::string dotted;
    for (std::size_t i = 0; i < head.size(); ++i) {
        if (head.compare(i, 2, "::") == 0) {
            dotted += '.';
            ++i;
        } else {
            dotted += head[i];
        }
    }
    if (auto dot = dotted.rfind('.'); dot != std::string::npos) dotted[dot] = '#';
    return dotted;
}

std::string localizeOrSrc(std::string_view key) {
    auto text = eng::localisation().find(key);
    return text && !text->empty() ? *text : std::string(key);
}

std::string getItemNameLocByTextId(std::string_view id) { return std::string(id) + "_name"; }

std::string getItemNameByTextId(std::string_view id) { return localizeOrSrc(getItemNameLocByTextId(id)); }

std::string getCharacterNameByTextId(std::string_view id) {
    if (!id.starts_with("taskgiver")) return std::string(id);
    const auto sep = id.find('_');
    // Exactly one '_' is wanted: "taskgiver_baker" looks up "character_baker", while "taskgiver"
    // and "taskgiver_old_baker" come back unchanged.
    if (sep == std::string_view::npos || id.find('_', sep + 1) != std::string_view::npos) return std::string(id);
    return localizeOrSrc("character_" + std::string(id.substr(sep + 1)));
}

// Reads the digits at the end of the id: "mill12" gives 12, and "mill" gives 0.
int getBuildingLevel(std::string_view id) {
    std::size_t start = id.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(id[start - 1]))) --start;
    if (start == id.size()) return 0;
    int level = 0;
    // Stops growing above 100000000, so the largest result is 1000000009 and int cannot overflow;
    // further digits are dropped.
    for (char c : id.substr(start)) level = level > 100000000 ? level : level * 10 + (c - '0');
    return level;
}

std::string getBuildingWithLevelString(std::string_view id) {
    // The level text carries no space of its own; a no-break space keeps "Level" and its number
    // on one line, as in every other building title.
    return fmt::format("{} {}\u00A0{}", getItemNameByTextId(id), localizeOrSrc("label_Level"), getBuildingLevel(id));
}

// Minutes run past 59 here: 3725 gives "62:05", where the form with hours gives "01:02:05".
std::string fmtTimeInSeconds(int t) {
    t = std::max(t, 0);
    return fmt::format("{:02}:{:02}", t / 60, t % 60);
}

std::string fmtTimeInSecondsWithHours(int t) {
    t = std::max(t, 0);
    return fmt::format("{:02}:{:02}:{:02}", t / 3600, (t % 3600) / 60, t % 60);
}

std::string fmtTimeInMinutes(int t) {
    const int hours = t / 3600;
    // Anything under a minute shows as 1 minute; other values round down, so 7325 gives 2 hours
    // and 2 minutes.
    const int minutes = t < 60 ? 1 : (t % 3600) / 60;
    return fmt::format("{}{} {}{}", hours, localizeOrSrc("label_Hours"), minutes, localizeOrSrc("label_Minutes"));
}

std::string ConvenientTimeDisplay(int s) {
    if (s > 3600) return fmtTimeInMinutes(s);
    // Rounds up, so 61 shows 2 minutes; exactly 60 stays in seconds and exactly 3600 shows 60
    // minutes.
    if (s > 60) return fmt::format("{}{}", (s + 59) / 60, localizeOrSrc("label_Minutes"));
    return fmt::format("{}{}", s, localizeOrSrc("label_Seconds"));
}

std::string getDiscountText(int fullCost, int costOnSale) {
    if (fullCost == 0) return "100%";
    // Widened before the multiplication so that a large price cannot overflow. The division drops
    // the fraction, so 199 out of 300 gives 66 and the text says 34%.
    return fmt::format("{}%", 100 - static_cast<long long>(costOnSale) * 100 / fullCost);
}

std::string GetLocalizedPriceString(float price, std::string_view isoCode) {
    std::string number = fmt::format("{}", price);
    std::replace(number.begin(), number.end(), '.', ',');
    return fmt::format("{} {}", number, isoCode.empty() ? std::string_view("USD") : isoCode);
}

}  // namespace quorbel::qarn::util
