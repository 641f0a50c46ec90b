/*
 * Brings the board scene up from the save and takes it down again. onCreate connects the signals
 * and adds the DBManager; the completion signal sets ready_, for which openRoutine waits before it
 * builds the configuration, game state, timer, events and rules and activates BoardRoot. AppConf
 * holds plain pointers to services owned here, so the order of building and release matters.
 */
#include "board/view/board_session.hpp"

#include "board/rules/merge_system.hpp"
#include "core/app_conf.hpp"
#include "core/signals/app_signals.hpp"
#include "core/time_system.hpp"
#include "engine/assets/assets.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "events/special_events_system.hpp"
#include "state/config/config_store.hpp"
#include "state/config/field.hpp"
#include "state/db_manager.hpp"
#include "state/db_signals.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn {

BoardSession::BoardSession() = default;

BoardSession::~BoardSession() = default;

void BoardSession::onCreate() {
    connections_.push_back(signals::DBInitialisationCompleteSignal::connect([this] { ready_ = true; }));
    connections_.push_back(signals::GotUnusableSaveSignal::connect(
        [](signals::SaveProblem, const std::string& why) { eng::logError("board: the save can't be used: {}", why); }));
    connections_.push_back(signals::GotIncompatibleSaveSignal::connect(
        [] { eng::logError("board: the save was written by a newer game"); }));
    connections_.push_back(signals::FieldWasInitedSignal::connect([this] { startRoutine(showBoardLive()); }));
    connections_.push_back(
        signals::RequestPlayerProfileChangeSignal::connect([this](const db::PlayerProfileDiff& diff, bool dispatch) {
            // Requests that arrive before openRoutine has made the game state are dropped.
            if (conf_ && conf_->gs) conf_->gs->commitChangeToPlayerProfile(diff, true, dispatch);
        }));
    // Added last, so that the handlers above already hear whatever it signals while starting.
    node().createChild("DBManager").addComponent<db::DBManager>();
}

void BoardSession::onStart() { startRoutine(openRoutine()); }

eng::Task<> BoardSession::openRoutine() {
    // Until the completion signal comes the routine stays here, and nothing below is built.
    co_await eng::waitUntil([this] { return ready_; });
    store_ = db::ConfigStore::load(eng::assets().contentRoot() / "config");
    conf_ = std::make_unique<AppConf>();
    conf_->content = store_.get();
    conf_->startConfig = &store_->startConfig();
    conf_->gs = db::GameState::create(store_->startConfig());
    time_ = std::make_unique<TimeSystem>();
    events_ = std::make_unique<SpecialEventsSystem>();
    conf_->timeSystem = time_.get();
    conf_->specialEventsSystem = events_.get();
    conf_->enable();
    auto& field = store_->field();
    field.enable();
    time_->configure(conf_->gs.get());
    time_->enable();
    // The rules are built from the field, timer and events, so these come first.
    rules_ = std::make_unique<mergeSystem::MergeSystem>(mergeSystem::MergeSystemContent::fromStore(*store_), field,
                                                        *time_, *events_);
    conf_->mergeSystem = rules_.get();
    events_->Init(conf_->gs.get(), &field, time_.get());
    rules_->enable();
    co_await eng::nextFrame();
    rules_->configure(*conf_->gs);
    if (conf_->gs->shouldApplyStartConfig()) {
        co_await eng::nextFrame();
        signals::AskToCreateInitialFieldSignal::dispatch();
    }
    co_await eng::nextFrame();
    time_->playBackgroundTicks();
    eng::logInfo("board: the save is open");
    if (auto* root = node().find("BoardRoot")) root->setActive(true);
}

eng::Task<> BoardSession::showBoardLive() {
    co_await eng::nextFrame();
    if (auto* root = node().find("BoardRoot")) root->setActive(true);
    eng::logInfo("board: shown");
}

void BoardSession::onDestroy() {
    // Connections go first so that no signal can start a routine or commit a profile change during
    // the teardown.
    connections_.clear();
    // The scene may go while openRoutine is still waiting, so each part is checked for null.
    if (time_) {
        time_->stopBackgroundTicks();
        time_->disable();
    }
    if (rules_) rules_->disable();
    if (store_) store_->field().disable();
    if (conf_) conf_->disable();
    // Users go before what they were built on: the rules before events and timer, the timer before
    // the game state it was configured with, and the store last, because conf_->content and the
    // field come from it.
    rules_.reset();
    events_.reset();
    time_.reset();
    if (conf_) conf_->gs.reset();
    conf_.reset();
    store_.reset();
}

}  // namespace quorbel::qarn
