// The whole game as a new player plays it: the tutorial by its pointers, then the story bot
// chapter by chapter to the last task (or to the last of the chapters asked for). As each chapter
// ends, also inside the tutorial, it logs the game time the chapter took, the coins its orders
// paid against its tasks' prices, and the energy spent on it, to be held against the planned economy.
// It also logs the pacing of the whole play: each offer (the special offer, the piggy bank, the
// double-coins advert, the request to rate the game) that came up by itself and when, how many
// did in the first hour, each time the energy bar ran empty, each spending of gems and what it was
// for, the gems held at each chapter end, and when each order and task was done.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/popups/popup_signals.hpp"
#include "drive/script_runner.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/sql/connection.hpp"
#include "meta/meta_signals.hpp"
#include "platform/services.hpp"
#include "state/config/config_store.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"
#include "tutorial/tutorial_signals.hpp"

namespace drive {

namespace {

// Every spending of gems is reported to analytics with what it was for: the story play stands
// in front of the analytics service while it runs and logs those reports as they pass.
class GemSpendingLog final : public quorbel::qarn::platform::Analytics {
public:
    GemSpendingLog(std::unique_ptr<Analytics> inner, std::int64_t start) : inner_(std::move(inner)), start_(start) {}
    ~GemSpendingLog() override = default;
    /// Puts the service it stands in front of back in its place; the log is gone after it.
    static void restore(std::unique_ptr<Analytics>& slot) {
        if (auto* log = dynamic_cast<GemSpendingLog*>(slot.get())) slot = std::move(log->inner_);
    }

    void event(std::string_view name, const nlohmann::json& parameters) override {
        if (name == "balance_spend" && text(parameters, "entity_type") == "gems") {
            if (text(parameters, "textID").starts_with("energy")) ++energyBought_;
            eng::logInfo("story: {} gems spent on {} ({}) after {} game minutes", text(parameters, "count"),
                         text(parameters, "action"), text(parameters, "textID"),
                         (eng::clock().nowMillis() - start_) / 60000);
        }
        if (inner_) inner_->event(name, parameters);
    }
    /// How many times gems bought energy while the log stood.
    int energyBought() const { return energyBought_; }
    std::string dependencyStatus() override { return inner_ ? inner_->dependencyStatus() : std::string(); }
    void requestUserId(std::function<void(const std::string&)> answer) override {
        if (inner_) inner_->requestUserId(std::move(answer));
    }

private:
    // An event's parameters come as a list of name and value pairs; each event is sent once to
    // each of two services, and only the engine's copy is read.
    static std::string text(const nlohmann::json& event, const char* key) {
        if (event.value("service", "") != "engine") return {};
        const auto list = event.find("parameters");
        if (list == event.end() || !list->is_array()) return {};
        for (const auto& pair : *list)
            if (pair.is_array() && pair.size() == 2 && pair[0] == key)
                return pair[1].is_string() ? pair[1].get<std::string>() : pair[1].dump();
        return {};
    }

    std::unique_ptr<Analytics> inner_;
    std::int64_t start_;
    int energyBought_ = 0;
};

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
    auto& analytics = quorbel::qarn::platform::services().analytics_;
    auto spendingLog = std::make_unique<GemSpendingLog>(std::move(analytics), start);
    const auto& spending = *spendingLog;
    analytics = std::move(spendingLog);
    struct AnalyticsBack {
        std::unique_ptr<quorbel::qarn::platform::Analytics>& slot;
        ~AnalyticsBack() { GemSpendingLog::restore(slot); }
    } analyticsBack{analytics};
    int paid = 0, spent = 0, orders = 0, energyBefore = 0;
    auto taskDone = quorbel::qarn::signals::TaskCompleteTutorialSignal::connect([&](const std::string& name) {
        if (const auto* task = content.tasks.find(name)) {
            paid += task->rewardCoins;
            orders += task->isOrder() ? 1 : 0;
            eng::logInfo("story: {} done after {} game minutes", name, (eng::clock().nowMillis() - start) / 60000);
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
    // The first hour of play may be interrupted by one offer at most.
    constexpr std::size_t offersAllowedInFirstHour = 1;
    bool paced = false;
    auto pacing = [&](bool storyOver) -> std::string {
        if (paced || (!storyOver && eng::clock().nowMillis() - start < 60 * 60000)) return {};
        paced = true;
        const auto offers = fmt::format("{}", fmt::join(offersInFirstHour, ", "));
        eng::logInfo("story: {} offers came up by themselves in the first hour: {}", offersInFirstHour.size(), offers);
        if (offersInFirstHour.size() <= offersAllowedInFirstHour) return {};
        return fmt::format("{} offers came up by themselves in the first hour, more than {}: {}",
                           offersInFirstHour.size(), offersAllowedInFirstHour, offers);
    };
    // A tutorial that does not end (a step that never starts) goes on with the story between its
    // steps; it stops at the chapters asked for, and the chapters below check the pacing.
    struct TutorialBound {
        int& tasks;
        ~TutorialBound() { tasks = 0; }
    } tutorialBound{storyTasks_};
    if (chapters > 0) {
        int counted = 0;
        for (const auto& chapter : content.chapters.all())
            if (counted++ < chapters) storyTasks_ += static_cast<int>(chapter->TasksTextID.size());
    }
    const auto tutorial = playTutorial({}, false, {});
    storyTasks_ = 0;
    if (!tutorial.empty()) return "in the tutorial: " + tutorial;
    eng::logInfo("story: the tutorial play is over after {} game minutes", (eng::clock().nowMillis() - start) / 60000);
    int wanted = 0, played = 0;
    for (const auto& chapter : content.chapters.all()) {
        if (chapters > 0 && played++ == chapters) break;
        wanted += static_cast<int>(chapter->TasksTextID.size());
        if (auto why = playTasks(wanted); !why.empty()) return fmt::format("in {}: {}", chapter->name, why);
        if (auto why = pacing(false); !why.empty()) return "in the pacing of offers: " + why;
    }
    if (auto why = pacing(true); !why.empty()) return "in the pacing of offers: " + why;
    // A declining player must have met a refill for gems and closed it, and bought no energy.
    if (declineRefills_ && (refillsDeclined_ == 0 || spending.energyBought() > 0))
        return fmt::format("the declining player closed {} refills for gems and bought energy {} times",
                           refillsDeclined_, spending.energyBought());
    return {};
}

}  // namespace drive
