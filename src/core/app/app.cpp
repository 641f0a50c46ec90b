#include "core/app/app.hpp"

#include "core/popups/save_problem_popup.hpp"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/board_commands.hpp"
#include "core/board_queries.hpp"
#include "core/game_mode_selector.hpp"
#include "core/inject_service.hpp"
#include "core/rewarded_adverts.hpp"
#include "core/signals/app_signals.hpp"
#include "core/signals/dev_panel_signals.hpp"
#include "core/time_system.hpp"
#include "core/timer_signals.hpp"
#include "core/ui/interaction.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/app/app_signals.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/node.hpp"
#include "platform/services.hpp"
#include "state/config/records.hpp"
#include "state/db_manager.hpp"
#include "state/db_signals.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn {
namespace {

// The one instance, per engine context so that a second game in one process starts afresh.
struct Instance {
    eng::Handle<App> app;
};
Instance& instance() { return eng::Context::current().service<Instance>(); }

// Ends the sale-or-undo hold however the routine ends, if the App is still there.
struct SaleHold {
    eng::Handle<App> app;
    ~SaleHold() {
        if (auto* a = app.get()) a->endSaleHold();
    }
};

}  // namespace

App* App::I() { return instance().app.get(); }

void App::load(const eng::Props&) {}

db::GameState* App::gs() const { return conf ? conf->gs.get() : nullptr; }

void App::onCreate() {
    if (auto* other = I(); other && other != this) {
        duplicate_ = true;
        node().destroy();
        return;
    }
    instance().app = this;
    conf = AppInfo::conf();
    // The scheduler is the main-thread dispatcher: other threads post to it.
    node().addComponent<Interaction>();
    if (conf && conf->addPurchaseService) conf->addPurchaseService(*this);
    if (conf && conf->addSocialController) conf->addSocialController(*this);
    checkAnalyticsDependencies();
    if (conf && conf->addAdvertService) conf->addAdvertService(*this);
}

void App::checkAnalyticsDependencies() {
    auto& services = platform::services();
    const auto status = services.analytics_ ? services.analytics().dependencyStatus() : std::string();
    if (status.empty())
        eng::logInfo("analytics: every dependency is available");
    else
        eng::logError("analytics: could not resolve all dependencies: {}", status);
}

void App::onEnable() {
    if (duplicate_) return;
    using namespace signals;
    listen<RequestPlayerProfileChangeSignal>(&App::commitProfileChange);
    listen<GSDBWriteFailedSignal>([](SaveProblem, const std::string&) { ui::SaveProblemPopup::ShowWriteFailed(); });
    listen<RequestRestoreEnergyByTimerSignal>(&App::restoreEnergyByTimer);
    listen<WantGameStateRefreshSignal>([this] {
        if (gs()) RefreshGameStateSignal::dispatch(gs());
    });
    listen<AskToDumpDBInfo>([this] {
        if (gs()) gs()->dumpDBInfo();
    });
    listen<AskToClearProps>([this] {
        if (gs()) gs()->clearProps();
    });
    listen<AskToCreateRandomChips>([this] { eng::spawn(createRandomChips(this)); });
    listen<AskToPutInPocketNewRandomChipSignal>(&App::putRandomChipInPocket);
    listen<RequestEnergyCapacityChangeSignal>(&App::changeEnergyCapacity);
    listen<DBInitialisationCompleteSignal>(&App::reinitialiseFromSave);
    // Developer views read the game state again on every tick.
    listen<OneSecondTotalPlayingPassedSignal>([] { ForceRefreshGameStateSignal::dispatch(); });
    listen<eng::ApplicationPauseSignal>(&App::OnApplicationPause);
    listen<eng::ApplicationQuitSignal>(&App::OnApplicationQuit);
}

void App::onStart() {
    if (!duplicate_) startRoutine(startUpRoutine(this));
}

void App::onDisable() {
    if (duplicate_) return;
    if (conf) conf->restoreEnergyTimerVisualiser.reset();
}

eng::Task<> App::startUpRoutine(eng::Handle<App> self) {
    std::optional<std::pair<signals::SaveProblem, std::string>> failure;
    try {
        co_await startUpSteps(self);
    } catch (const std::exception& e) {
        failure.emplace(db::DBManager::problemOf(e), e.what());
    }
    if (!failure) co_return;
    // A step that fails (a write on a full disk, for one) would leave the loading screen waiting
    // for ever: the player is told instead, and the save holds what its last commit left. Only a
    // save refused before it was opened has a copy to offer in its place.
    auto [problem, why] = *failure;
    if (problem != signals::SaveProblem::DiskFull && problem != signals::SaveProblem::ReadOnly)
        problem = signals::SaveProblem::Failed;
    eng::logError("the game could not start on its save (step {}): {}", self ? self->startStep_ : 0, why);
    signals::GotUnusableSaveSignal::dispatch(problem, why);
}

eng::Task<> App::startUpSteps(eng::Handle<App> self) {
    using namespace signals;
    auto* conf = self->conf;
    self->startStep_ = 1;
    while (!db::GameState::isSyncReady()) co_await eng::nextFrame();
    conf->gs = db::GameState::create(*conf->startConfig);
    auto* gs = conf->gs.get();
    // The save's advert counters ask the same gate as every advert button.
    gs->isAdsAllowed = [] { return AppInfo::IsAdsAllowed(); };
    GSDBIsReadySignal::dispatch();

    self->startStep_ = 2;
    while (!self->IsRemoteGSDBChecked) co_await eng::nextFrame();
    // The systems' own steps, one a frame, as the composition root handed them over; the last
    // binds the systems in the registry, and the game state and the mode selector join them.
    const int systemSteps = static_cast<int>(conf->startSteps.size());
    for (int i = 0; i < systemSteps; ++i) {
        if (i > 0) {
            co_await eng::nextFrame();
            self->startStep_ = 2 + i;
        }
        co_await conf->startSteps[i](conf, gs);
    }
    app::InjectService::Bind<db::GameState>(gs);
    app::InjectService::Bind<GameModeSelector>(self->node().componentInChildren<GameModeSelector>(true));
    AppReadySignal::dispatch();
    RefreshGameStateSignal::dispatch(gs);
    co_await eng::nextFrame();

    // A resume during start-up must not start the tick before every system is configured.
    self->startStep_ = 2 + systemSteps;
    self->ticksAllowed_ = true;
    conf->timeSystem->playBackgroundTicks();
    if (auto* ads = app::InjectService::Get<RewardedAdverts>()) co_await ads->initRoutine();

    self->startStep_ = 3 + systemSteps;
    co_await eng::nextFrame();

    self->startStep_ = 4 + systemSteps;
    if (conf->addPushNotifications) conf->addPushNotifications(*self);
    co_await eng::nextFrame();

    self->startStep_ = 5 + systemSteps;
    self->setFPS60();
    eng::logInfo("DBConfig version is: {}", conf->dbConfigVersion);
    eng::logInfo("Got DBConfig link from: {}", conf->dbConfigLinkSource);
    eng::logInfo("App was started.");
}

void App::RefreshPlayerProfile() {
    if (gs()) gs()->popPlayerProfile();
}

std::int32_t App::getSellPriceForChip(const std::string& chipTextID) const {
    auto* board = BoardQueries::current();
    const auto* chip = board ? board->getChipByTextID(chipTextID) : nullptr;
    return chip ? chip->sellPrice : 0;
}

void App::sellChipOnField(FCV fcv, bool isRemoved) {
    if (saleBusy_) {
        eng::logInfo("a sale or undo is still under way: {} stays", fcv.propTypeTextID);
        return;
    }
    saleBusy_ = true;
    eng::spawn(sellRoutine(this, std::move(fcv), isRemoved));
}

// The price is taken before anything waits, and the coins are paid only once the rules have
// really taken the chip off the board: a second tap on the same chip finds it gone.
eng::Task<> App::sellRoutine(eng::Handle<App> self, FCV fcv, bool isRemoved) {
    using namespace signals;
    SaleHold hold{self};
    const std::int32_t price = isRemoved ? 0 : self->getSellPriceForChip(fcv.propTypeTextID);
    db::PlayerProfileDiff diff;
    diff.coins = price;
    diff.GPS_isShouldLogThisChange = true;
    diff.GPS_changeSource = fcv.propTypeTextID;
    diff.GPS_spendAction = db::BalanceSpendAction::sell_chip;
    gamestate::VisualisationInfo vis;
    vis.propTypeTextID = fcv.propTypeTextID;
    vis.tilePos = fcv.tilePos();
    vis.type = isRemoved ? gamestate::VisInfoType::removeChip : gamestate::VisInfoType::sellChip;
    vis.shouldBlockInputDuringVis = false;
    eng::logInfo("SHOULD SELL {}({}) from ({}, {}, 0) for {}", fcv.propTypeTextID, fcv.propID, fcv.colNumber,
                 fcv.rowNumber, price);
    auto* rules = app::InjectService::Get<BoardCommands>();
    const bool sold = co_await rules->sellChipOnField(fcv);
    if (!self) co_return;
    if (!sold) {
        eng::logInfo("{}({}) could not be sold", fcv.propTypeTextID, fcv.propID);
        co_return;
    }
    self->undoSellPrice_ = price;
    self->undoAvailable_ = true;
    RequestPlayerProfileChangeSignal::dispatch(diff, false);
    RequestPlayerProfileChangeVisualisationSignal::dispatch(diff, vis);
}

void App::undoSellOnField() {
    // The rules forget a sale once its chip is gone for good; then there is nothing to pay back.
    auto* rules = conf ? app::InjectService::Get<BoardCommands>() : nullptr;
    const bool rulesHoldSale = rules && rules->hasUndoSell();
    if (saleBusy_ || !undoAvailable_ || !rulesHoldSale) {
        if (!rulesHoldSale) undoAvailable_ = false;
        eng::logInfo("nothing to undo");
        return;
    }
    saleBusy_ = true;
    eng::spawn(undoRoutine(this));
}

eng::Task<> App::undoRoutine(eng::Handle<App> self) {
    using namespace signals;
    SaleHold hold{self};
    const std::int32_t price = self->undoSellPrice_;
    auto* rules = app::InjectService::Get<BoardCommands>();
    auto fcv = co_await rules->undoSellOnField();
    if (!self) co_return;
    self->undoAvailable_ = false;
    if (!fcv) {
        eng::logInfo("the sold chip could not be put back");
        co_return;
    }
    db::PlayerProfileDiff diff;
    diff.coins = -price;
    diff.GPS_isShouldLogThisChange = true;
    diff.GPS_changeSource = fcv->propTypeTextID;
    diff.GPS_spendAction = db::BalanceSpendAction::undo_sale;
    gamestate::VisualisationInfo vis;
    vis.type = gamestate::VisInfoType::undoSellChip;
    RequestPlayerProfileChangeSignal::dispatch(diff, false);
    PlayerProfileChangeVisualisationFinishedSignal::dispatch(diff, vis);
    UndoSellVisualiseSignal::dispatch(*fcv);
    self->undoSellPrice_ = 0;
}

App::ExpLevelsInfo App::getExpLevelsInfo() const {
    ExpLevelsInfo info;
    if (!conf) return info;
    info.exp = gs() ? gs()->exp() : 0;
    info.current = conf->currentExpLevel();
    info.next = conf->nextExpLevel();
    info.canUpdate = conf->canUpdateExpLevel();
    return info;
}

bool App::RestartAndroid() { return platform::services().device().restart(); }

void App::setFPS60() { targetFps_ = 60; }
void App::setFPS30() { targetFps_ = 30; }

void App::OnApplicationPause(bool pausedNow) { pausedNow ? paused() : resumed(); }

void App::paused() {
    if (conf && conf->timeSystem) conf->timeSystem->stopBackgroundTicks();
    if (auto* g = gs()) {
        g->push(true, true, true);
        signals::PushInRAMDB2FileSignal::dispatch();
        g->setLastSessionFinishedTime(eng::clock().now());
    }
    if (auto* ads = app::InjectService::Get<RewardedAdverts>()) ads->onApplicationPause(true);
}

void App::resumed() {
    if (auto* g = gs()) {
        const auto elapsed = eng::clock().now() - g->getLastSessionFinishedTime();
        const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(elapsed).count();
        if (minutes >= TIME_TO_RELOAD_APP) {
            eng::logError("reboot app");
            // A refused restart leaves this game running: it resumes like a short pause.
            if (RestartAndroid()) return;
        }
    }
    if (ticksAllowed_ && conf && conf->timeSystem) conf->timeSystem->playBackgroundTicks();
    if (auto* ads = app::InjectService::Get<RewardedAdverts>()) ads->onApplicationPause(false);
}

void App::OnApplicationQuit() {
    if (conf && conf->timeSystem) conf->timeSystem->stopBackgroundTicks();
    if (auto* g = gs()) g->setLastSessionFinishedTime(eng::clock().now());
}

void App::commitProfileChange(const db::PlayerProfileDiff& diff, bool dispatchSignal) {
    if (auto* g = gs()) g->commitChangeToPlayerProfile(diff, true, dispatchSignal);
}

void App::restoreEnergyByTimer(std::int32_t energyDiff) {
    auto* g = gs();
    if (!g || g->energy() >= g->energyCapacity()) return;
    db::PlayerProfileDiff diff;
    diff.energy = std::clamp(energyDiff, 0, g->energyCapacity() - g->energy());
    g->commitChangeToPlayerProfile(diff, true, true);
}

void App::changeEnergyCapacity(std::int32_t amount, bool fillUp) {
    if (auto* g = gs()) g->increaseEnergyCapacity(amount, fillUp);
}

void App::reinitialiseFromSave() {
    auto* g = gs();
    if (!g) return;  // the first initialisation, before the start routine made the game state
    g->popPlayerProfile();
    signals::GameStateReinitializedSignal::dispatch();
}

std::string App::randomChipTextID() const {
    // Rule-only hierarchies (a bubble rule's) hold no chips: they are not among the choices.
    std::vector<const db::Hierarchy*> hierarchies;
    for (const auto* h : app::InjectService::Get<BoardQueries>()->chipHierarhies())
        if (!h->chips.empty()) hierarchies.push_back(h);
    if (hierarchies.empty()) throw std::runtime_error("there are no chip hierarchies to choose from");
    const auto* h = hierarchies[eng::random().range(0, int(hierarchies.size()) - 1)];
    return h->chips[eng::random().range(0, int(h->chips.size()) - 1)]->name;
}

std::string App::randomLockTextID() const {
    const auto& locks = app::InjectService::Get<BoardQueries>()->locks();
    if (locks.empty()) throw std::runtime_error("there are no locks to choose from");
    return locks[eng::random().range(0, int(locks.size()) - 1)]->name;
}

void App::putRandomChipInPocket() {
    signals::AskToPutInPocketNewChipWithTextIDSignal::dispatch(randomChipTextID(), true);
}

eng::Task<> App::createRandomChips(eng::Handle<App> self) {
    using namespace signals;
    auto* g = self ? self->gs() : nullptr;
    if (!g) co_return;
    auto* rules = app::InjectService::Get<BoardQueries>();
    auto* commands = app::InjectService::Get<BoardCommands>();
    const auto free = co_await g->getFreeCellsAsync(rules->chipsLayer());
    if (!self) co_return;
    if (free.empty()) {
        eng::logInfo("There is no free cells to create chip");
        co_return;
    }
    // One drop after another: drops side by side would all choose from the one free list read above.
    for (std::size_t i = 0; i < free.size(); ++i) {
        co_await commands->dropNewChipAtFreeCell(self->randomChipTextID());
        if (!self) co_return;
    }
    const auto freeLocks = co_await g->getFreeCellsAsync(rules->locksLayer());
    if (!self) co_return;
    for (std::size_t i = 0; i < freeLocks.size(); i += 5)
        AskToPutLockWithTextIDAtCellSignal::dispatch(self->randomLockTextID(), freeLocks[i]);
}

}  // namespace quorbel::qarn
