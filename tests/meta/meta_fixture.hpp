#pragma once
// The meta layer on a real save with the small content of fixtures/config: the board rules, the
// task model, chapters and the action queue, with the start task inserted as a fresh game does.

#include <string>
#include <vector>

#include "board/board_fixture.hpp"
#include "core/signals/app_signals.hpp"
#include "engine/core/log.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"

namespace test {

class MetaTest : public BoardRulesTest {
protected:
    using MetaActionType = quorbel::qarn::mg::MetaActionType;

    void SetUp() override {
        BoardRulesTest::SetUp();
        gs->clearProps();
        conns.push_back(quorbel::qarn::signals::MetaActionStart::connect(
            [this](const MetaActionType& t, const std::any&) { started.push_back(t); }));
        conns.push_back(quorbel::qarn::signals::MetaActionFinish::connect(
            [this](const MetaActionType& t) { finished.push_back(t); }));
        bootMeta(true);
    }
    void TearDown() override {
        meta.reset();
        BoardRulesTest::TearDown();
    }

    /// Every type with one priority, duplicates allowed and touches locked while it runs.
    static std::vector<quorbel::qarn::mg::MetaActionConfig> actionConfigs(int priority = 10) {
        std::vector<quorbel::qarn::mg::MetaActionConfig> out;
        for (int i = 0; i < quorbel::qarn::mg::META_ACTION_TYPE_COUNT; ++i)
            out.push_back({static_cast<MetaActionType>(i), priority, true, true});
        return out;
    }

    /// A game start: the layer is built, the start task inserted on a fresh save, the map initialised.
    void bootMeta(bool freshSave, std::vector<quorbel::qarn::mg::MetaActionConfig> configs = actionConfigs()) {
        quorbel::qarn::mg::MetaSystem::resetInitProgress();
        meta = std::make_unique<quorbel::qarn::mg::MetaSystem>();
        meta->configure(gs.get(), store.get(), std::move(configs), &timeSystem);
        if (freshSave) meta->tasksSystem().InsertTaskToDB("task_a", true, false);
        meta->InitMapComplete();
        quorbel::qarn::signals::OnPreloaderFinished::dispatch();
    }

    quorbel::qarn::mg::TasksSystem& tasks() { return meta->tasksSystem(); }
    quorbel::qarn::mg::MetaActionsSystem& queue() { return *meta->actionsSystem(); }
    const quorbel::qarn::db::propSO::Task* task(const std::string& name) { return store->tasks.find(name); }
    /// A completion request and the second the story lingers on it before the unlock walk.
    void complete(const std::string& name) {
        quorbel::qarn::signals::CompleteTaskSignal::dispatch(task(name));
        frames(60);
    }
    void giveCoins(int coins) {
        quorbel::qarn::db::PlayerProfileDiff d;
        d.coins = coins - gs->coins();
        gs->commitChangeToPlayerProfile(d, true, false);
    }
    std::vector<std::string> currentNames(quorbel::qarn::mg::TasksSystem::TaskType type) {
        std::vector<std::string> out;
        for (const auto* t : tasks().GetCurrentTasks(type)) out.push_back(t->name);
        return out;
    }

    std::unique_ptr<quorbel::qarn::mg::MetaSystem> meta;
    std::vector<MetaActionType> started, finished;
};

}  // namespace test
