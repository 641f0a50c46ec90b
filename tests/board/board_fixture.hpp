/*
 * Gives each test a running board: SetUp loads the content, starts the save, then builds the game
 * state, the clock and the rules on top of one another. Tests place pieces with put and lock,
 * drive coroutines with run or settle, and read the result back through cell and typeAt. Two
 * signal handlers join the rules to the state and count cell changes. TearDown takes the parts
 * down in the reverse order of their use.
 */
#pragma once
// The board rules on a real save in a temp folder, with the small content of fixtures/config.
// Profile change requests are committed as the application does; every board cell change is
// checked to happen inside a unit of work of the save.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/rules/merge_system.hpp"
#include "core/time_system.hpp"
#include "events/special_events_system.hpp"
#include "state/config/config_store.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"
#include "state/save_fixture.hpp"

namespace test {

class BoardRulesTest : public SaveTest {
protected:
    using FCV = quorbel::qarn::db::orm::FieldCellView;
    using FieldCell = quorbel::qarn::db::orm::FieldCell;
    using MergeSystem = quorbel::qarn::mergeSystem::MergeSystem;

    void SetUp() override {
        namespace db = quorbel::qarn::db;
        namespace signals = quorbel::qarn::signals;
        store = db::ConfigStore::load(std::string(QARN_BOARD_FIXTURES) + "/config");
        start();
        // A failure here ends SetUp and skips the test body, but TearDown still runs, with gs and
        // rules null.
        ASSERT_EQ(heard.back(), "complete");
        gs = db::GameState::create(store->startConfig());
        field().enable();
        timeSystem.configure(gs.get());
        timeSystem.enable();
        auto content = quorbel::qarn::mergeSystem::MergeSystemContent::fromStore(*store);
        // These values replace the store's and must be set before content is moved into the rules.
        content.bubbleLifeTimer = 300;
        content.bubbleDropAfterTimerIsFinished = "nail_01";
        content.restoreAdsTime = 3600;
        content.bubbleAdsAmount = 3;
        content.generatorAdsAmount = 3;
        content.generatorBoostAdsAmount = 3;
        rules = std::make_unique<MergeSystem>(std::move(content), field(), timeSystem, events);
        rules->enable();
        rules->configure(*gs);
        // Connected after configure, so requests sent and cells changed during the setup above
        // reach neither handler.
        conns.push_back(
            signals::RequestPlayerProfileChangeSignal::connect([this](const db::PlayerProfileDiff& diff, bool flag) {
                gs->commitChangeToPlayerProfile(diff, true, flag);
            }));
        conns.push_back(signals::FieldCellWasChangedSignal::connect([this](const std::vector<FCV>& cells) {
            ++cellChanges;
            EXPECT_FALSE(cells.empty());
            if (!gs->isActionOpen()) ++changesOutsideAction;
        }));
    }

    void TearDown() override {
        // Waiting routines finish first, while the rules and state they may use still exist.
        settle();
        rules.reset();
        timeSystem.disable();
        gs.reset();
        stop();
    }

    quorbel::qarn::db::Field& field() { return store->field(); }

    /// Runs frames until no routine waits any more.
    void settle(int limit = 600) {
        // Gives up quietly after limit frames, so returning does not prove that nothing waits.
        for (int i = 0; i < limit && eng::scheduler().waitingCount() > 0; ++i) frames(1);
    }
    template <class T>
    T run(eng::Task<T> task) {
        for (int i = 0; i < 600 && !task.done(); ++i) frames(1);
        EXPECT_TRUE(task.done());
        if constexpr (!std::is_void_v<T>) {
            // The result comes out only through co_await, so a small coroutine moves it into out.
            // The task is already done by then, so that await has nothing to wait for.
            struct Take {
                static eng::Task<> into(eng::Task<T> t, std::optional<T>* out) { out->emplace(co_await std::move(t)); }
            };
            std::optional<T> out;
            auto taker = Take::into(std::move(task), &out);
            return std::move(*out);
        } else {
            struct Take {
                static eng::Task<> into(eng::Task<> t) { co_await std::move(t); }
            };
            auto taker = Take::into(std::move(task));
        }
    }

    /// A new chip (or generator) of the type at column `col`, row `row`.
    int put(const std::string& type, int col, int row) {
        auto work = gs->beginAction();
        const int id = rules->GetNewChip(type);
        // The helpers take column first, the state takes row first: put(type, 3, 1) stores at row
        // 1, column 3.
        gs->putPropToField(row, col, "chips", id, false);
        work.done();
        return id;
    }
    int lock(const std::string& type, int col, int row) {
        auto work = gs->beginAction();
        FieldCell c;
        c.colNumber = col;
        c.rowNumber = row;
        rules->putLockAtCell(type, c, false);
        work.done();
        // The lock's id is read back from the cell it was put in.
        return gs->getFieldCellView("locks", row, col)->propID;
    }
    FCV cell(int col, int row, const std::string& layer = "chips") {
        auto v = gs->getFieldCellView(layer, row, col);
        // This failure does not stop the test: the caller goes on with a default view.
        EXPECT_TRUE(v) << col << "," << row;
        auto out = v.value_or(FCV{});
        out.layerTextID = layer;
        return out;
    }
    std::string typeAt(int col, int row, const std::string& layer = "chips") {
        return cell(col, row, layer).propTypeTextID;
    }
    int chipsOnBoard() { return static_cast<int>(gs->getFieldCells("chips").size()); }

    std::unique_ptr<quorbel::qarn::db::ConfigStore> store;
    std::unique_ptr<quorbel::qarn::db::GameState> gs;
    quorbel::qarn::TimeSystem timeSystem;
    quorbel::qarn::SpecialEventsSystem events;
    std::unique_ptr<MergeSystem> rules;
    // Counts signals, not cells: one signal carrying three cells adds 1.
    int cellChanges = 0;
    // Only counted here, so a test that cares must compare it with 0 itself.
    int changesOutsideAction = 0;
};

}  // namespace test
