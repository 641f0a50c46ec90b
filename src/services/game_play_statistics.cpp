/*
 * Turns what happens in the game into named events for the analytics and attribution services,
 * with parameters held as an ordered list of text pairs. An event method builds its list and
 * passes it to sendBoth, sendPlus, report or attribution; the first two end in sendCustomEvent,
 * where the skip switches and the service lookup sit. sendPlus also adds a snapshot of the save,
 * made by AddBaseArgs, for the "second" service. Committed profile changes arrive through a
 * reporter registered during static initialisation. Dialogue and scene timings share the
 * stopwatches, so the start call has to come before its end call.
 */
#include "core/game_play_statistics.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <optional>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/board_queries.hpp"
#include "core/chips_amount_model.hpp"
#include "core/const.hpp"
#include "core/inject_service.hpp"
#include "core/shop_port.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "platform/services.hpp"
#include "services/backend_auth_system.hpp"
#include "services/remote_config_system.hpp"
#include "state/game_state.hpp"
#include "state/profile_change_reports.hpp"
#include "state/records/profile.hpp"

namespace quorbel::qarn::services {

using nlohmann::json;

// Stops sendCustomEvent, sendPlus and report at their first line. The attribution helper does not
// read it, so a method that must also keep attribution quiet tests it itself, as TaskComplete,
// Tutorial and AdRevenue do.
bool GamePlayStatistics::skipStatistics = false;
// Matched by exact event name, and only in sendCustomEvent. The separate kinds sent by report are
// not looked up here: with "level_up" in the list, "level_up_report" still goes out.
std::vector<std::string> GamePlayStatistics::skipCustomEvents;
// Read at the moment an event is sent, so values filled in later apply from the next event on.
// reset leaves it as it is.
StatisticsSettings GamePlayStatistics::settings;

namespace {

// Measures in milliseconds of the engine clock. A restart while running drops the earlier start
// and counts from now.
struct Stopwatch {
    std::int64_t startedAt = 0, elapsed = 0;
    bool running = false;
    void restart() {
        startedAt = eng::clock().nowMillis();
        running = true;
    }
    // Started at 1000 and stopped at 3500 this gives 2500. A second stop without a restart gives
    // 2500 again, because elapsed is only recomputed while running; a watch that was never started
    // gives 0.
    std::int64_t stop() {
        if (running) elapsed = eng::clock().nowMillis() - startedAt;
        running = false;
        return elapsed;
    }
};
enum class StopwatchContext { Dialog = 0, Scene = 1 };
// One stopwatch for the time a dialogue is open, one for the time between two scenes.
std::map<StopwatchContext, Stopwatch> stopwatches{{StopwatchContext::Dialog, {}}, {StopwatchContext::Scene, {}}};
// Set by StartSceneLoadingMeasuring and read when the measuring finishes, since the finishing call
// takes no arguments of its own.
SceneName sceneFrom = SceneName::game_start, sceneTo = SceneName::game_start;
// Being filled is what tells GameStartOnce that the hook is already installed, so repeated calls
// add no second sink. reset empties it.
std::optional<eng::LogSink> logHook;
// True while an error is being reported from inside the log hook; it breaks the loop of an error
// report that logs an error.
bool inLogHook = false;

// The save, below the facade, hands it every committed profile change marked for the reports.
struct ReportProfileChanges {
    // Runs while this translation unit's globals are being constructed, so nobody has to call it.
    // For the same reason setProfileChangeReporter must not rely on a global of another
    // translation unit that needs construction, as the order between them is not fixed.
    ReportProfileChanges() { db::setProfileChangeReporter(&GamePlayStatistics::LogPlayerProfileChangeIfNeed); }
} const reportProfileChanges;

/// The reporting services, when the composition installed them (a bare test does not).
platform::Analytics* analyticsService() {
    // Looked up on each call instead of being kept, so no pointer outlives the services. Null
    // means there is nowhere to send, and callers then drop the event quietly.
    auto* all = eng::Context::current().findService<platform::Services>();
    return all ? all->analytics_.get() : nullptr;
}
platform::Attribution* attributionService() {
    auto* all = eng::Context::current().findService<platform::Services>();
    return all ? all->attribution_.get() : nullptr;
}

// Flags sent through here read "True" or "False", while some events, such as dialog_end, write "1"
// or "0" themselves. Whoever reads the events sees the difference, so the two forms cannot be
// swapped freely.
std::string b(bool v) { return v ? "True" : "False"; }
std::string n(std::int64_t v) { return std::to_string(v); }
/// Decimals with "." whatever the locale.
std::string d(double v) { return fmt::format("{}", v); }

// The enum's number is the index into the table and there is no range check, so a value added to
// or moved in the enum needs the same change here. The overloads for BalanceType and SceneName
// follow the same rule.
const char* name(ShopOpeningSource s) {
    static const char* names[] = {"TopHudGems", "TopHudCoins", "TopHudEnergy",    "EnergyAuto", "SandAuto",
                                  "GenAuto",    "BubbleAuto",  "ChestUnlockAuto", "HouseAuto",  "ShopBtn"};
    return names[static_cast<int>(s)];
}
const char* name(BalanceType t) {
    static const char* names[] = {"coins", "gems", "exp", "energy"};
    return names[static_cast<int>(t)];
}
// Takes a plain number and checks it: 5 gives "shop_buy", while -1 or 9 gives "none". The bound 9
// is the size of the table and has to grow with it.
const char* spendName(int a) {
    static const char* names[] = {"none",          "sell_chip",           "unblock",
                                  "speed_up",      "undo_sale",           "shop_buy",
                                  "hierarchy_buy", "card_game_buy_moves", "card_game_reload"};
    return a >= 0 && a < 9 ? names[a] : "none";
}
const char* name(SceneName s) {
    static const char* names[] = {"game_start", "preloader0", "preloader100", "city", "merge"};
    return names[static_cast<int>(s)];
}
const char* name(SuccessFailName s) { return s == SuccessFailName::Success ? "Success" : "Failed"; }

// Builds an array of two-element arrays, not an object: gems 5 and coins 3 become
// [["gems","5"],["coins","3"]]. That keeps the order of the parameters and lets a key appear
// twice.
json toJson(const EventParams& params) {
    json out = json::array();
    for (const auto& [k, v] : params) out.push_back({k, v});
    return out;
}

// Each name is followed by ", ", the last one too, so tasks A and B give "A, B, ". An empty list
// gives "none", never an empty text.
std::string joinNames(const std::vector<const db::propSO::Task*>& tasks) {
    if (tasks.empty()) return "none";
    std::string out;
    for (const auto* t : tasks) out += t->name + ", ";
    return out;
}

/// A receipt's "Payload" and the payload's "json" are JSON texts inside JSON; both are opened.
json openReceipt(const std::string& receipt) {
    // Throws when the text is not JSON or a nested text is absent or not a string. Both callers
    // catch this, log it and send nothing for that purchase.
    json r = json::parse(receipt);
    if (!r.is_object() || !r.contains("Payload") || !r["Payload"].is_string())
        throw std::runtime_error("the receipt has no Payload text");
    r["Payload"] = json::parse(r["Payload"].get<std::string>());
    auto& payload = r["Payload"];
    if (!payload.is_object() || !payload.contains("json") || !payload["json"].is_string())
        throw std::runtime_error("the receipt's payload has no json text");
    // The inner text is copied before it is replaced by its parsed form. Purchase sends this copy
    // beside the signature, and a signature covers the exact characters, which writing the parsed
    // JSON out again might change.
    payload["jsonText"] = payload["json"];
    payload["json"] = json::parse(payload["json"].get<std::string>());
    return r;
}

// The offer is only asked for once the configuration, the shop and the save are there. A failure
// to read it costs this one argument, which becomes "none", and not the event that wanted it.
std::string activeOfferName() {
    auto* conf = AppInfo::conf();
    auto* shop = app::InjectService::Get<ShopPort>();
    if (!conf || !shop || !conf->gs) return "none";
    try {
        const auto offer = shop->getActiveSpecialOffer(false);
        if (offer && offer->conf) return offer->conf->name;
    } catch (const std::exception& e) {
        eng::logInfo("base arguments: the special offer is not readable: {}", e.what());
    }
    return "none";
}

// Needs the events system and a loaded save before it asks for the list; otherwise, or when the
// list cannot be built, the argument is "none".
std::string activeEventNames() {
    auto* conf = AppInfo::conf();
    if (!conf || !conf->specialEventsSystem || !conf->gs) return "none";
    try {
        return AppInfo::GetActiveEventsListString();
    } catch (const std::exception&) {
        return "none";
    }
}

// A missing key, a value that is not a string, or a JSON value that is no object all give an empty
// text, so callers need no check of their own.
std::string textOr(const json& obj, const char* key) {
    const auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Puts the switches, the stopwatches and the log hook back to their starting state. After it the
// next GameStartOnce installs the hook anew, but the game_start mark in the preferences stays, so
// that event is not repeated.
void GamePlayStatistics::reset() {
    skipStatistics = false;
    skipCustomEvents.clear();
    for (auto& [context, watch] : stopwatches) watch = {};
    logHook.reset();
}

// The two flags choose the receivers, which lets sendPlus give each of them a different parameter
// list under the same event name. The skip tests come first, so a skipped event is neither sent
// nor logged.
void GamePlayStatistics::sendCustomEvent(const std::string& eventName, bool toSecond, bool toEngine,
                                         const EventParams& params) {
    if (skipStatistics) return;
    if (std::find(skipCustomEvents.begin(), skipCustomEvents.end(), eventName) != skipCustomEvents.end()) return;
    auto* service = analyticsService();
    if (!service) return;
    auto& analytics = *service;
    if (toEngine) analytics.event(eventName, {{"service", "engine"}, {"parameters", toJson(params)}});
    if (!toSecond) return;
    std::string line;
    for (const auto& [k, v] : params) line += fmt::format("{}:{} ", k, v);
    eng::logInfo("EVENT: <b>{}</b>: [ {}]", eventName, line);
    json second = {{"service", "second"}};
    // With no parameters the key is left out for this service, while the engine's event carries an
    // empty array in that case.
    if (!params.empty()) second["parameters"] = toJson(params);
    analytics.event(eventName, second);
}

void GamePlayStatistics::sendBoth(const std::string& eventName, const EventParams& params) {
    sendCustomEvent(eventName, true, true, params);
}

// Takes the list by value because it grows between the two sends: the engine gets the event's own
// parameters, the second service gets them followed by the base arguments. Adding the base
// arguments before the first send would put them in the engine's event too.
void GamePlayStatistics::sendPlus(const std::string& eventName, EventParams params) {
    // sendCustomEvent would drop the event anyway; leaving here also saves AddBaseArgs from
    // walking the tasks and chapters for nothing.
    if (skipStatistics) return;
    sendCustomEvent(eventName, false, true, params);
    AddBaseArgs(params);
    sendCustomEvent(eventName, true, false, params);
}

// Does not look at skipStatistics or skipCustomEvents. Without an attribution service the call
// does nothing.
void GamePlayStatistics::attribution(const std::string& eventName, const EventParams& params) {
    if (auto* service = attributionService()) service->event(eventName, toJson(params));
}

// The kind is used as the event name and the parameters go under "report" instead of "parameters",
// for the second service alone.
void GamePlayStatistics::report(const std::string& kind, const EventParams& params) {
    if (skipStatistics) return;
    if (auto* service = analyticsService()) service->event(kind, {{"service", "second"}, {"report", toJson(params)}});
}

// Appends the same twelve keys whatever could be read, with fallbacks for the rest, so the shape
// of an event does not depend on how far the game has loaded. Keys already in the list are not
// looked for; a caller with its own "gems" would end up with two.
void GamePlayStatistics::AddBaseArgs(EventParams& params) {
    EventParams out;
    auto* conf = AppInfo::conf();
    auto* gs = conf ? conf->gs.get() : nullptr;
    // Without a save a default-built profile supplies the numbers, so the code below needs no
    // second path.
    const auto pp = gs ? gs->pp() : db::orm::PlayerProfile{};
    int quests = 0, orders = 0;
    if (gs) {
        try {
            for (const auto& t : gs->getAllTasksWithoutActivators()) {
                if (!t.isCompleted) continue;
                // rfind with start 0 can only match at the very beginning, so this is a prefix
                // test. A completed task_1_006 counts as a quest, a completed id starting with
                // "order_" as an order, and an id with neither prefix in no count.
                if (t.textID.rfind("task_", 0) == 0) ++quests;
                if (t.textID.rfind("order_", 0) == 0) ++orders;
            }
        } catch (const std::exception& e) {
            eng::logInfo("base arguments: the tasks are not readable: {}", e.what());
        }
    }
    std::string activeOrders = "none", activeTasks = "none";
    // Both the meta system and the save have to be there before the current tasks are asked for;
    // until then both lists read "none".
    if (conf && conf->metaSystem && gs) {
        activeOrders = joinNames(AppInfo::getCurrentTasks(AppInfo::TaskType::Order));
        activeTasks = joinNames(AppInfo::getCurrentTasks(AppInfo::TaskType::Task));
    }
    // Stays "a" until the auth system, which holds the remote configuration, exists.
    std::string cohort = "a";
    if (conf && conf->backendAuthSystem) cohort = conf->backendAuthSystem->remoteConfig().GetAdsSwitcherABTestVariant();
    int chapter = 0;
    if (gs) {
        try {
            int number = 0;
            for (const auto& c : gs->getAllChapters()) {
                ++number;
                // Numbers chapters from 1 in the order they are listed, and the last open one
                // wins. With chapters 1 and 2 completed and 3 available the result is 3; with
                // every chapter completed it is 0.
                if (c.isAvailable && !c.isCompleted) chapter = number;
            }
        } catch (const std::exception& e) {
            eng::logInfo("analytics: the chapters are not readable, exp_level stays 0: {}", e.what());
        }
    }
    out = {{"gems", n(pp.gems)},
           {"energy", n(pp.energy)},
           {"coins", n(pp.coins)},
           {"quests_completed", n(quests)},
           {"orders_completed", n(orders)},
           {"active_orders", activeOrders},
           {"active_tasks", activeTasks},
           {"active_offers", activeOfferName()},
           {"active_events", activeEventNames()},
           {"artifact", n(pp.artifacts)},
           {"cohort", cohort},
           {"exp_level", n(chapter)}};
    for (auto& kv : out) params.push_back(std::move(kv));
}

// Maps a few task ids to attribution events. The level is a fixed text paired with the id, not
// worked out from it: task_install_disk gives "30". An unlisted id gives an empty event name,
// which TaskComplete takes as nothing to send.
std::pair<std::string, EventParams> GamePlayStatistics::milestoneOf(const std::string& taskTextID) {
    if (taskTextID == "task_1_006")
        return {"af_complete_registration", {{"af_registration_method", settings.socialNetworkName}}};
    static const std::pair<const char*, const char*> levels[] = {{"task_2_001", "1"},
                                                                 {"task_overcome_thicket_oven", "7"},
                                                                 {"task_install_disk", "30"},
                                                                 {"task_ch10_dinning_lights", "120"}};
    for (const auto& [id, level] : levels)
        if (taskTextID == id) return {"af_level_achieved", {{"af_level", level}}};
    return {};
}

// Lets through only "Error" and "Exception". The log hook passes "Error" with an empty trace,
// since a log line brings only its level and text.
void GamePlayStatistics::ApplicationOnlogMessageReceived(const std::string& message, const std::string& stackTrace,
                                                         const std::string& logType) {
    if (logType != "Error" && logType != "Exception") return;
    sendBoth("error", {{"type", logType}, {"name", message}, {"trace", stackTrace}});
}

void GamePlayStatistics::SyncAttempt(SuccessFailName status, const std::string& code, const std::string& backendId,
                                     const std::string& providersState) {
    sendBoth(
        "sync_attempt",
        {{"status", name(status)}, {"code", code}, {"providers_state", providersState}, {"backend_id", backendId}});
}

void GamePlayStatistics::SkipDialog(const std::string& id) { sendPlus("skip_dialog", {{"dialogTextID", id}}); }

void GamePlayStatistics::DialogStart(const std::string& id) {
    stopwatches[StopwatchContext::Dialog].restart();
    sendPlus("dialog_start", {{"textID", id}});
}

// Stops the watch before anything is sent, so the time spent sending is not counted. The dialogue
// then also counts as a completed task that is not an order, which puts its id through the
// milestone table.
void GamePlayStatistics::DialogEnd(const std::string& id, bool skipped) {
    const auto ms = stopwatches[StopwatchContext::Dialog].stop();
    sendPlus("dialog_end", {{"textID", id}, {"time", n(ms)}, {"skip", skipped ? "1" : "0"}});
    TaskComplete(id, false);
}

void GamePlayStatistics::DialogRateUs(int count, const std::string& action) {
    sendPlus("dialog_rateus", {{"count", n(count)}, {"action", action}});
}

void GamePlayStatistics::AdsOrderDoubleCoins(const std::string& orderId, int extraCoins, const std::string& action) {
    sendPlus("ads_double_reward", {{"order_id", orderId}, {"extra_coins", n(extraCoins)}, {"action", action}});
}

// Sent twice on purpose: as an event with the base arguments added for the second service, and as
// a report holding only the payment's own four values.
void GamePlayStatistics::RealCurrencyPayment(const std::string& orderId, double price, const std::string& productId,
                                             const std::string& currencyCode) {
    sendPlus("real_currency_payment",
             {{"orderID", orderId}, {"price", d(price)}, {"productID", productId}, {"currencyCode", currencyCode}});
    report("real_currency_payment_report",
           {{"orderID", orderId}, {"price", d(price)}, {"productID", productId}, {"currencyCode", currencyCode}});
}

void GamePlayStatistics::SendPurchaseCompleteEvent(const std::string& productId, const std::string& receipt,
                                                   bool firstRealMoneyPurchase) {
    std::string number;
    try {
        // A receipt that opens but has no orderId still counts: the number is then empty and
        // buy_completed is sent with it. Only a receipt that cannot be opened ends the method.
        number = textOr(openReceipt(receipt)["Payload"]["json"], "orderId");
    } catch (const std::exception& e) {
        eng::logError("the purchase of {} has an unreadable receipt: {}", productId, e.what());
        return;
    }
    BuyCompleted(productId, number);
    // The first purchase sends both events, buy_completed and then first_buy, so first_buy marks a
    // purchase already counted and must not be added to the total.
    if (firstRealMoneyPurchase) FirstBuy(productId, number);
}

void GamePlayStatistics::BuyCompleted(const std::string& id, const std::string& receipt) {
    sendPlus("buy_completed", {{"textID", id}, {"recept", receipt}});
}

void GamePlayStatistics::FirstBuy(const std::string& id, const std::string& receipt) {
    sendPlus("first_buy", {{"textID", id}, {"recept", receipt}});
}

// Opens the receipt before sending anything, so an unreadable one reaches none of the three
// services. The "service" entry in each list tells which of them a call is meant for.
void GamePlayStatistics::Purchase(double price, const std::string& productId, const std::string& currencyCode,
                                  const std::string& receipt, const std::string& transactionId) {
    json opened;
    try {
        opened = openReceipt(receipt);
    } catch (const std::exception& e) {
        eng::logError("the purchase of {} has an unreadable receipt: {}", productId, e.what());
        return;
    }
    const auto& payload = opened["Payload"];
    const std::string data = textOr(payload, "jsonText"), signature = textOr(payload, "signature");
    // Formatted once and used in all the lists below, so each service gets the same text for the
    // same price.
    const std::string priceText = d(price);
    const EventParams extra = {{"af_revenue", priceText},
                               {"af_content_id", productId},
                               {"af_currency", currencyCode},
                               {"af_validated", "validated"},
                               {"af_order_id", transactionId}};
    EventParams first = {{"service", "first"},     {"publicKey", settings.storePublicKey},
                         {"signature", signature}, {"purchaseData", data},
                         {"price", priceText},     {"currency", currencyCode}};
    for (const auto& kv : extra) first.push_back(kv);
    attribution("validateAndSendInAppPurchase", first);
    // The second service is used only when a key is set; the first and third calls do not depend
    // on it.
    if (!settings.attributionApiKey.empty())
        attribution("completedAndroidPurchase", {{"service", "second"},
                                                 {"productId", productId},
                                                 {"currency", currencyCode},
                                                 {"quantity", "1"},
                                                 {"unitPrice", priceText},
                                                 {"receipt", data},
                                                 {"signature", signature}});
    attribution("inAppPurchase", {{"service", "third"}, {"productId", productId}, {"restore", "False"}});
}

void GamePlayStatistics::ShopOpen(ShopOpeningSource source) { sendPlus("shop_open", {{"source", name(source)}}); }

void GamePlayStatistics::MapOpen(int exp) {
    // Sent as "00" while there is no auth system to ask.
    std::string state = "00";
    if (auto* conf = AppInfo::conf(); conf && conf->backendAuthSystem)
        state = conf->backendAuthSystem->GetLoggedState();
    sendPlus("map_open", {{"exp", n(exp)}, {"providers_state", state}});
}

void GamePlayStatistics::Bubble(const std::string& bubbleID, bool gems, bool ads, const std::string& result,
                                int gemsCount, const std::string& forced) {
    // Both ways of payment give "gemsandads", one alone gives its own name, and neither gives an
    // empty text.
    const std::string offer = gems && ads ? "gemsandads" : gems ? "gems" : ads ? "ads" : "";
    sendPlus("bubble", {{"bubble_ID", bubbleID},
                        {"offer", offer},
                        {"result", result},
                        {"gems_count", n(gemsCount)},
                        {"forced", forced}});
}

// Also called for dialogues and tutorial steps, so the ids in task_complete are not only those of
// tasks.
void GamePlayStatistics::TaskComplete(const std::string& taskTextID, bool isOrder) {
    // Needed here although sendPlus tests the same switch, because the attribution call at the end
    // does not.
    if (skipStatistics) return;
    int pocket = 0, inventory = 0, emptyCells = 0, spent = 0;
    if (auto* gs = AppInfo::gameState()) {
        try {
            // The values are read one after another and start at 0. If the inventory cannot be
            // read, the spent energy and the pocket keep their real values, the inventory and the
            // empty cells stay 0, and the event is still sent.
            spent = gs->pp().spentEnergy;
            pocket = static_cast<int>(gs->getAllChipsInPocket().size());
            inventory = static_cast<int>(gs->getChipsInInventory().size());
            if (auto* board = BoardQueries::current())
                emptyCells = static_cast<int>(gs->getFreeCells(board->chipsLayer()).size());
        } catch (const std::exception& e) {
            eng::logInfo("task_complete: the board is not readable: {}", e.what());
        }
    }
    sendPlus("task_complete", {{"task_id", taskTextID},
                               {"pocket", n(pocket)},
                               {"inventory", n(inventory)},
                               {"spent_energy", n(spent)},
                               {"empty_cells", n(emptyCells)}});
    // Orders are never compared with the milestones, so only the false case can reach attribution.
    if (isOrder) return;
    const auto [event, params] = milestoneOf(taskTextID);
    if (!event.empty()) attribution(event, params);
}

namespace {

// Shared by ordinary and timed orders. Mirror and sundial uses come from counters in the save,
// while the totem is only "1" or "0", for whether a totem timer exists now. Without a save these
// are all zero.
EventParams useStats(const std::string& taskId) {
    auto* gs = AppInfo::gameState();
    const int mirrors = gs ? gs->getMirrorCounter() : 0;
    const int sundials = gs ? gs->getSundialCounter() : 0;
    const bool totem = gs && !gs->getTimersByConsumerType("TotemTimeConsumer").empty();
    // Such chips in the whole game: on the board and in the storehouse.
    mergeSystem::ChipsAmountModel chips;
    // A failed count leaves the default-built amounts in place, so the use counters are still
    // reported.
    try {
        chips = AppInfo::GetAmountOfChipsForStatic();
    } catch (const std::exception& e) {
        eng::logInfo("analytics: the board is not readable, counted as empty: {}", e.what());
    }
    return {{"task_id", taskId},
            {"use_mirror", n(mirrors)},
            {"use_totem", totem ? "1" : "0"},
            {"use_sundial", n(sundials)},
            {"totems_count", n(chips.totems)},
            {"sundials_count", n(chips.sundials)},
            {"mirrors_count", n(chips.mirrors)}};
}

}  // namespace

void GamePlayStatistics::TaskCompleteStats(const std::string& taskTextID) {
    if (skipStatistics) return;
    sendPlus("task_complete_stats", useStats(taskTextID));
    if (auto* gs = AppInfo::gameState()) {
        // Cleared only after useStats has read them, otherwise the event would always show 0.
        // Three mirrors used before a task give "3" for it, and the next task starts again from 0.
        // While statistics are skipped the counters are left running.
        gs->setSundialCounter(0);
        gs->setMirrorCounter(0);
    }
}

void GamePlayStatistics::TimeOrderComplete(const std::string& configName, int duration, int timeLeft,
                                           const std::string& taskProgress, bool isCompleted) {
    if (skipStatistics) return;
    auto* gs = AppInfo::gameState();
    // The id is the configuration's name with "time" in front, here and in the stats event, so the
    // two can be matched with each other.
    sendPlus("timeorder_complete", {{"task_id", "time" + configName},
                                    {"time", n(duration)},
                                    {"time_left", n(timeLeft)},
                                    {"task_progress", taskProgress},
                                    {"isCompleted", b(isCompleted)},
                                    {"spent_energy", n(gs ? gs->pp().spentEnergy : 0)}});
    TimeOrderCompleteStats(configName);
}

// Reads the same use counters as TaskCompleteStats but does not clear them, so uses reported here
// are counted again in the next task_complete_stats.
void GamePlayStatistics::TimeOrderCompleteStats(const std::string& configName) {
    if (skipStatistics) return;
    sendPlus("timeorder_complete_stats", useStats("time" + configName));
}

void GamePlayStatistics::IdolPopupClosed(const std::string& id, bool isCompleted) {
    sendPlus("dlg_idol", {{"id", id}, {"action", isCompleted ? "complete" : "close"}});
}

void GamePlayStatistics::GameStartOnce() {
    if (skipStatistics) return;
    // Installed before the test of the preference mark, because errors are to be reported on every
    // start while game_start is sent only on the first.
    if (!logHook)
        logHook.emplace([](eng::LogLevel level, std::string_view text) {
            if (inLogHook || level != eng::LogLevel::Error) return;
            inLogHook = true;  // a report that logs an error must not report itself again
            ApplicationOnlogMessageReceived(std::string(text), "", "Error");
            inLogHook = false;
        });
    auto& prefs = eng::preferences();
    // Only the presence of the key is tested. The stored application version is not compared, so
    // an update does not send the event again.
    if (prefs.has(app::Prefs::GPS_GAME_START)) return;
    sendBoth("game_start", {});
    prefs.setInt(app::Prefs::GPS_GAME_START, app::Const::APP_VERSION);
    prefs.save();
}

void GamePlayStatistics::FirstInteractionOnce() {
    if (skipStatistics) return;
    auto& prefs = eng::preferences();
    if (prefs.has(app::Prefs::GPS_FIRST_INTERACTION)) return;
    sendBoth("first_interaction", {});
    prefs.setInt(app::Prefs::GPS_FIRST_INTERACTION, 1);
    prefs.save();
}

// The second service does not get the new level in the event itself but through level_up_report;
// its level_up carries only the base arguments. Using sendPlus would put "gems" and "coins" in
// that list twice, once from the reward and once from the balance.
void GamePlayStatistics::LevelUp(int level, int gems, int coins) {
    if (skipStatistics) return;
    sendCustomEvent("level_up", false, true, {{"level", n(level)}, {"gems", n(gems)}, {"coins", n(coins)}});
    report("level_up_report", {{"level", n(level)}, {"gems", n(gems)}, {"coins", n(coins)}});
    EventParams base;
    AddBaseArgs(base);
    sendCustomEvent("level_up", true, false, base);
}

// Any currency but "gems" or "coins" is sent as "UNDEFINED". A price of 0 still gives the event
// but no report, so a free unlock is seen without being counted as a payment.
void GamePlayStatistics::VirtualCurrencyPayment(const std::string& purchaseType, const std::string& purchaseTextID,
                                                int amount, int price, const std::string& currency) {
    const std::string cur = currency == "gems" || currency == "coins" ? currency : "UNDEFINED";
    sendPlus("virtual_currency_payment", {{"purchase_type", purchaseType},
                                          {"purchase_textID", purchaseTextID},
                                          {"amount", n(amount)},
                                          {"price", n(price)},
                                          {"currency", cur}});
    if (price > 0)
        report("virtual_currency_payment_report", {{"purchase_textID", purchaseTextID},
                                                   {"purchase_type", purchaseType},
                                                   {"amount", n(amount)},
                                                   {"price", n(price)},
                                                   {"currency", cur}});
}

// This and the shortcuts below fix the purchase type, the amount 1 and the currency gems, leaving
// only the id and the price to the caller. The type text is what tells them apart in the events.
void GamePlayStatistics::SandUnlock(const std::string& id, int gems) {
    VirtualCurrencyPayment("SandUnlock", id, 1, gems, "gems");
}
void GamePlayStatistics::GeneratorSpeedUp(const std::string& id, int gems) {
    VirtualCurrencyPayment("GeneratorSpeedUp", id, 1, gems, "gems");
}
void GamePlayStatistics::BubbleUnlock(const std::string& id, int gems) {
    VirtualCurrencyPayment("BubbleUnlock", id, 1, gems, "gems");
}
void GamePlayStatistics::ChestUnlockSpeedUp(const std::string& id, int gems) {
    VirtualCurrencyPayment("ChestUnlockSpeedUp", id, 1, gems, "gems");
}
void GamePlayStatistics::BuildingRebootSpeedUp(const std::string& id, int gems) {
    VirtualCurrencyPayment("BuildingRebootSpeedUp", id, 1, gems, "gems");
}
// A cell has no id of its own, so a fixed text stands in the place of the id.
void GamePlayStatistics::InventoryCellBuy(int price) {
    VirtualCurrencyPayment("InventoryCellBuyType", "InventoryCellBuy", 1, price, "gems");
}

void GamePlayStatistics::Tutorial(int step) {
    // Step 0 sends nothing. Leaving here while statistics are skipped also keeps the completion
    // below from reaching attribution.
    if (skipStatistics || step == 0) return;
    sendCustomEvent("tutorial", false, true, {{"tutorialStepNumber", n(step)}});
    report("tutorial_report", {{"tutorialStepNumber", n(step)}});
    // Step -2 is sent as a step like the others and, in addition, is the one value that tells
    // attribution the tutorial is finished.
    if (step == -2) attribution("af_tutorial_completion", {{"af_success", "True"}});
}

// Each step also goes out as a completed task, so the board's state at that moment is recorded
// with it.
void GamePlayStatistics::TutorialDetailed(const std::string& stepTextID) {
    sendBoth("tutorial_detailed", {{"stepTextID", stepTextID}});
    TaskComplete(stepTextID, false);
}

void GamePlayStatistics::AdsEnergy(const std::string& pack) { sendPlus("ads_energy", {{"energyPack", pack}}); }
void GamePlayStatistics::AdsDailyDeals(const std::string& id) { sendPlus("ads_daily_deals", {{"deal_offer_id", id}}); }
void GamePlayStatistics::AdsBubble(const std::string& chip) { sendPlus("ads_bubble", {{"chip", chip}}); }
void GamePlayStatistics::AdsBonusChips(const std::string& g) { sendPlus("ads_bonus_chips", {{"generator", g}}); }
void GamePlayStatistics::AdsBoostGen(const std::string& g) { sendPlus("ads_boost", {{"generator", g}}); }
// Goes through sendBoth, unlike the other ad events here, so the second service gets it without
// the base arguments.
void GamePlayStatistics::AdsFlashSaleRefresh() { sendBoth("ads_flashSale_refresh", {}); }
void GamePlayStatistics::AdsSEChipLevelUp(const std::string& id) { sendPlus("ads_SE_chip_levelUp", {{"textID", id}}); }

void GamePlayStatistics::CardGame(const std::string& from, int match, int attempts, int buyMoves,
                                  const std::string& openCardsList) {
    sendPlus("card_game", {{"from", from},
                           {"match_cards", n(match)},
                           {"attempts", n(attempts)},
                           {"buy_moves", n(buyMoves)},
                           {"open_cards", openCardsList}});
}

void GamePlayStatistics::TermsOfServicePopup(bool tos, bool pp) {
    sendBoth("user_tos_dlg", {{"TOSbtn", b(tos)}, {"PPbtn", b(pp)}});
}
void GamePlayStatistics::AllowNotificationsDialog(bool allowed) {
    sendBoth("user_notifications_dlg", {{"result", b(allowed)}});
}
void GamePlayStatistics::AllowTrackersDialog(bool allowed) {
    sendBoth("user_allowtrackers_dlg", {{"result", b(allowed)}});
}

void GamePlayStatistics::PiggyBankPopup(const std::string& id, bool purchased, int gems, const std::string& from) {
    sendPlus("piggybank_offer", {{"id", id}, {"from", from}, {"buy", b(purchased)}, {"gems_count", n(gems)}});
}

void GamePlayStatistics::SpecialOfferPopup(const std::string& id, const std::string& action, const std::string& from) {
    sendPlus("dlg_offer", {{"id", id}, {"action", action}, {"from", from}});
}

void GamePlayStatistics::SpecialEventStart(const std::string& id, int hoursLeft, int counter,
                                           const std::string& localStart) {
    sendPlus("event_start", {{"se_name", id},
                             {"event_counter", n(counter)},
                             {"hours_left", n(hoursLeft)},
                             {"start_local_date_time", localStart}});
}

void GamePlayStatistics::SpecialEventFinish(const std::string& id, int stage, int counter) {
    sendPlus("event_end", {{"se_name", id}, {"event_counter", n(counter)}, {"stage", n(stage)}});
}

void GamePlayStatistics::SpecialEventStageComplete(const std::string& id, int stage, int counter) {
    sendPlus("event_stage_complete", {{"se_name", id}, {"event_counter", n(counter)}, {"stage", n(stage)}});
}

// The sign of each difference chooses the event. Coins +50 with gems -10 sends an accrual and a
// balance_get of 50 coins, then a balance_spend of 10 gems; a zero sends nothing. Energy and
// experience are reported only when they grow.
void GamePlayStatistics::LogPlayerProfileChangeIfNeed(const db::PlayerProfileDiff& diff) {
    if (skipStatistics) return;
    const auto& src = diff.GPS_changeSource;
    const int action = static_cast<int>(diff.GPS_spendAction);
    if (diff.coins > 0) CurrencyAccrual(diff.coins, "coins", src, diff.GPS_isBought);
    if (diff.gems > 0) CurrencyAccrual(diff.gems, "gems", src, diff.GPS_isBought);
    if (diff.coins > 0) BalanceGet(BalanceType::coins, diff.coins, src);
    // Negated so that the count in balance_spend is positive; the event's name already says which
    // way the balance went.
    if (diff.coins < 0) BalanceSpend(BalanceType::coins, -diff.coins, action, src);
    if (diff.energy > 0) BalanceGet(BalanceType::energy, diff.energy, src);
    if (diff.exp > 0) BalanceGet(BalanceType::exp, diff.exp, src);
    if (diff.gems > 0) BalanceGet(BalanceType::gems, diff.gems, src);
    if (diff.gems < 0) BalanceSpend(BalanceType::gems, -diff.gems, action, src);
}

// Carries no base arguments: the engine gets an event and the second service a report with the
// same four values. The accrual type is "1" for bought currency and "0" for the rest.
void GamePlayStatistics::CurrencyAccrual(int amount, const std::string& currency, const std::string& source,
                                         bool bought) {
    if (skipStatistics) return;
    const std::string kind = bought ? "1" : "0";
    sendCustomEvent("currency_accrual", false, true,
                    {{"amount", n(amount)}, {"currencyName", currency}, {"accrualType", kind}, {"source", source}});
    report("currency_accrual_report",
           {{"currencyName", currency}, {"amount", n(amount)}, {"source", source}, {"accrualType", kind}});
}

void GamePlayStatistics::BalanceGet(BalanceType type, int count, const std::string& from) {
    sendPlus("balance_get", {{"entity_type", name(type)}, {"count", n(count)}, {"from", from}});
}

void GamePlayStatistics::BalanceSpend(BalanceType type, int count, int action, const std::string& textID) {
    sendPlus("balance_spend",
             {{"entity_type", name(type)}, {"count", n(count)}, {"action", spendName(action)}, {"textID", textID}});
}

// Overwrites the pair of scenes and restarts the watch, so a new measuring begun before the last
// one finished replaces it.
void GamePlayStatistics::StartSceneLoadingMeasuring(SceneName from, SceneName to) {
    sceneFrom = from;
    sceneTo = to;
    stopwatches[StopwatchContext::Scene].restart();
}

// Relies on StartSceneLoadingMeasuring having run for this change of scene. Without a new start
// the scenes and the time of the last measuring are sent again.
void GamePlayStatistics::FinishSceneLoadingMeasuringAndSendEvent() {
    const auto ms = stopwatches[StopwatchContext::Scene].stop();
    sendBoth("loading_scene", {{"from", name(sceneFrom)}, {"to", name(sceneTo)}, {"stepTime", n(ms)}});
}

void GamePlayStatistics::RentaGet(const std::string& rent, const std::string& building) {
    sendBoth("renta_get", {{"textID", rent}, {"from", building}});
}

// Any provider other than store is sent as "social", so a new provider needs its own text here to
// be told apart.
void GamePlayStatistics::AuthLogin(SuccessFailName status, AuthProviderName provider, const std::string& id) {
    sendBoth(
        "auth_login",
        {{"status", name(status)}, {"provider", provider == AuthProviderName::store ? "store" : "social"}, {"id", id}});
}

void GamePlayStatistics::DlgProgressCompare(SaveType chosen, const std::string& backendId) {
    sendBoth("dlg_progress_compare",
             {{"user_choice", chosen == SaveType::remote ? "remote" : "local"}, {"backend_id", backendId}});
}

void GamePlayStatistics::DlgProgressComparison(const std::string& backendId, const std::string& local,
                                               const std::string& remote) {
    sendBoth("dlg_progress_comparison", {{"backend_id", backendId}, {"local", local}, {"remote", remote}});
}

void GamePlayStatistics::ADView() { attribution("af_ad_view", {{"af_adrev_ad_type", "Rewarded video"}}); }

void GamePlayStatistics::AdRevenue(const std::string& adNetwork, const std::string& currency, double revenue,
                                   const std::string& adUnit, const std::string& placement) {
    // Tested here because attribution is the only receiver and does not look at the switch.
    if (skipStatistics) return;
    attribution("logAdRevenue", {{"service", "first"},
                                 {"monetizationNetwork", adNetwork},
                                 {"currencyIso4217Code", currency},
                                 {"eventRevenue", d(revenue)},
                                 {"ad_unit", adUnit},
                                 {"placement", placement}});
}

// Asks for the analytics user id and leaves the rest to the answer, which may come much later.
// Nothing found here is captured: the callback looks the services up again, since the pointer held
// now could be dangling by then.
void GamePlayStatistics::SetCrashReportHandler() {
    auto* all = eng::Context::current().findService<platform::Services>();
    if (!all || !all->analytics_) return;
    all->analytics_->requestUserId([](const std::string& userId) {
        // The answer comes on the main thread, maybe after the services went with the game.
        if (!eng::Context::exists()) return;
        auto* services = eng::Context::current().findService<platform::Services>();
        if (!services || !services->crashMetadata_) return;
        // The device id is read when the answer arrives, and only its masked form goes into the
        // crash metadata and the log.
        const std::string device = eng::preferences().getString("UniqueID");
        auto& crash = *services->crashMetadata_;
        crash.set("analytics_user_id", userId);
        crash.set("device_id", BackendAuthSystem::masked(device));
        eng::logInfo("crash metadata: analytics_user_id {}, device_id {}", userId, BackendAuthSystem::masked(device));
    });
}

}  // namespace quorbel::qarn::services
