/*
 * Wires the game's systems to the loaded state through coroutine steps that share only the AppConf
 * and GameState pointers handed to each. Later steps lean on what earlier ones set up, so the
 * order of the list matters. Only the start-config step waits midway, and only for a new save; the
 * others run straight through.
 */
#include "game/start_steps.hpp"

#include "board/rules/merge_system.hpp"
#include "core/inject_service.hpp"
#include "core/time_system.hpp"
#include "engine/async/scheduler.hpp"
#include "map/card_game/minigames_system.hpp"
#include "meta/meta_system.hpp"
#include "shop/shop_system.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"
#include "tutorial/tutorial_system.hpp"

namespace quorbel::qarn::app {

namespace {

eng::Task<> configureTimers(AppConf* conf, db::GameState* gs) {
    // Handed over here because the shop's own configure(), in a later step, is given no game
    // state.
    if (conf->shopSystem) conf->shopSystem->gameState = gs;
    conf->timeSystem->configure(gs);
    co_return;
}

eng::Task<> configureBoardRules(AppConf* conf, db::GameState* gs) {
    conf->mergeSystem->configure(*gs);
    co_return;
}

eng::Task<> configureMeta(AppConf* conf, db::GameState* gs) {
    conf->metaSystem->configure(gs, conf->timeSystem);
    co_return;
}

// A new save gets the start tasks, and a frame later its first board.
eng::Task<> applyStartConfig(AppConf* conf, db::GameState* gs) {
    if (gs->shouldApplyStartConfig()) {
        // The tasks go in through the meta system, so configureMeta has to run before this step.
        for (const auto& task : conf->startConfig->tasks)
            conf->metaSystem->tasksSystem().InsertTaskToDB(task, true, false);
        co_await eng::nextFrame();
        signals::AskToCreateInitialFieldSignal::dispatch();
    }
}

eng::Task<> configureTutorialAndMinigames(AppConf* conf, db::GameState* gs) {
    conf->tutorialSystem->configure();
    conf->minigamesSystem->Init(gs);
    co_return;
}

eng::Task<> configureShop(AppConf* conf, db::GameState*) {
    conf->shopSystem->configure();
    co_return;
}

eng::Task<> bindSystems(AppConf* conf, db::GameState*) {
    app::InjectService::Bind<mg::MetaSystem>(conf->metaSystem);
    app::InjectService::Bind<mergeSystem::MergeSystem>(conf->mergeSystem);
    co_return;
}

}  // namespace

// Returns the steps as functions, not as started tasks: the caller decides when each one begins.
std::vector<StartStep> gameStartSteps() {
    return {configureTimers, configureBoardRules, configureMeta, applyStartConfig, configureTutorialAndMinigames,
            configureShop,   bindSystems};
}

}  // namespace quorbel::qarn::app
