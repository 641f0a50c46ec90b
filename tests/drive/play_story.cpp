// The whole game as a new player plays it: the tutorial by its pointers, then the story bot
// chapter by chapter to the last task (or to the last of the chapters asked for). As each chapter
// ends, also inside the tutorial, it logs the game time the chapter took, the coins its orders
// paid against its tasks' prices, and the energy spent on it, to be held against the planned economy.
// It also logs the pacing of the whole play: each offer (the special offer, the piggy bank, the
// double-coins advert, the request to rate the game) that came up by itself and when, how many
// did in the first hour, each time the energy bar ran empty, each spending of gems and what it was
// for, and the gems held at each chapter end.

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/popups/popup_signals.hpp"
#include "drive/script_runner.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/sql/connection.hpp"
#include "meta/meta_signals.hpp"
#include "state/config/config_store.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"
#include "state/profile_change_reports.hpp"
#include "tutorial/tutorial_signals.hpp"

namespace drive {

namespace {

// The profile's change reports go to a plain function: the play's start and the reporter it
// stands in front of are kept here while the story is played.
std::int64_t storyStart = 0;
quorbel::qarn::db::ProfileChangeReporter reportedBefore = nullptr;

const char* spentOn(quorbel::qarn::db::BalanceSpendAction action) {
    using quorbel::qarn::db::BalanceSpendAction;
    switch (action) {
        case BalanceSpendAction::sell_chip:
            return "a sale";
        case BalanceSpendAction::unblock:
            return "an unlock";
        case BalanceSpendAction::speed_up:
            return "a speed-up";
        case BalanceSpendAction::undo_sale:
            return "an undone sale";
        case BalanceSpendAction::shop_buy:
            return "a shop offer";
        case BalanceSpendAction::hierarchy_buy:
            return "a chip of the hierarchy";
        case BalanceSpendAction::card_game_buy_moves:
            return "card-game moves";
        case BalanceSpendAction::card_game_reload:
            return "a card-game reload";
        case BalanceSpendAction::none:
            break;
    }
    return "something unnamed";
}

void logGemSpending(const quorbel::qarn::db::PlayerProfileDiff& diff) {
    if (diff.gems < 0)
        eng::logInfo("story: {} gems spent on {} ({}) after {} game minutes", -diff.gems, spentOn(diff.GPS_spendAction),
                     diff.GPS_changeSource, (eng::clock().nowMillis() - storyStart) / 60000);
    if (reportedBefore) reportedBefore(diff);
}

}  // namespace

std::string ScriptRunner::playStory(int chapters) {
    auto* conf = quorbel::qarn::AppInfo::conf();
    if (!conf || !conf->content) return "the game has no content loaded";
    const auto& content = *conf->content;
    const auto file = data_ / "gsDB";
    auto profile = [&](const char* column) {
        eng::sql::Connection db(eng::sql::fileUri(file, "mode=ro"));
        const auto rows = db.query(std::string("SELECT ") + column + " FROM PlayerProfile");
        return rows.empty() ? 0 : std::atoi(rows.front().at(0).asText().c_str());
    };
    const auto start = eng::clock().nowMillis();
    auto chapterStart = start;
    storyStart = start;
    reportedBefore = quorbel::qarn::db::setProfileChangeReporter(&logGemSpending);
    struct ReporterBack {
        ~ReporterBack() { quorbel::qarn::db::setProfileChangeReporter(reportedBefore); }
    } reporterBack;
    int paid = 0, spent = 0, orders = 0, energyBefore = 0;
    auto taskDone = quorbel::qarn::signals::TaskCompleteTutorialSignal::connect([&](const std::string& name) {
        if (const auto* task = content.tasks.find(name)) {
            paid += task->rewardCoins;
            orders += task->isOrder() ? 1 : 0;
        }
    });
    auto chapterDone = quorbel::qarn::signals::ChapterCompletedSignal::connect([&](const auto* chapter) {
        const auto now = eng::clock().nowMillis();
        const int used = profile("spentEnergy");
        // The chapter ends before its last task's completion is told: its prices come from the chapter.
        spent = 0;
        if (chapter)
            for (const auto* task : chapter->TasksTextID)
                if (task) spent += task->costCoins;
        eng::logInfo(
            "story: {} done after {} game minutes ({} in all): {} orders paid {} coins, its tasks cost {}; "
            "{} energy spent, {} left; {} gems held",
            chapter ? chapter->name : "a chapter", (now - chapterStart) / 60000, (now - start) / 60000, orders, paid,
            spent, used - energyBefore, profile("energy"), profile("gems"));
        chapterStart = now;
        energyBefore = used;
        paid = spent = orders = 0;
    });
    // The bot never taps an offer's icon: every offer it meets came up by itself.
    std::vector<std::string> offersInFirstHour;
    auto offerShown = quorbel::qarn::signals::OnShowPopup::connect([&](eng::Popup* popup) {
        static const std::string_view offers[] = {"SpecialOfferPopup", "PiggyBankPopup", "DoubleCoinsPopup",
                                                  "RateUsPopup"};
        const auto minute = (eng::clock().nowMillis() - start) / 60000;
        if (!popup) return;
        if (std::find(std::begin(offers), std::end(offers), popup->popupName()) == std::end(offers)) return;
        if (minute < 60) offersInFirstHour.push_back(fmt::format("{} at minute {}", popup->popupName(), minute));
        eng::logInfo("story: {} came up by itself after {} game minutes", popup->popupName(), minute);
    });
    // Every energy change asks whether the restore timer should run: the moment to see the bar empty.
    bool empty = false;
    auto energyChanged = quorbel::qarn::signals::AskToCheckRestoreEnergySignal::connect([&] {
        const auto* state = quorbel::qarn::AppInfo::gameState();
        if (!state) return;
        const bool nowEmpty = state->pp().energy <= 0;
        if (nowEmpty && !empty)
            eng::logInfo("story: the energy bar ran empty after {} game minutes",
                         (eng::clock().nowMillis() - start) / 60000);
        empty = nowEmpty;
    });
    bool paced = false;
    auto pacing = [&] {
        if (paced || eng::clock().nowMillis() - start < 60 * 60000) return;
        paced = true;
        eng::logInfo("story: {} offers came up by themselves in the first hour: {}", offersInFirstHour.size(),
                     fmt::join(offersInFirstHour, ", "));
    };
    if (auto why = playTutorial({}, false, {}); !why.empty()) return "in the tutorial: " + why;
    eng::logInfo("story: the tutorial is done after {} game minutes", (eng::clock().nowMillis() - start) / 60000);
    int wanted = 0, played = 0;
    for (const auto& chapter : content.chapters.all()) {
        if (chapters > 0 && played++ == chapters) break;
        wanted += static_cast<int>(chapter->TasksTextID.size());
        if (auto why = playTasks(wanted); !why.empty()) return fmt::format("in {}: {}", chapter->name, why);
        pacing();
    }
    return {};
}

}  // namespace drive
