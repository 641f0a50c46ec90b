/*
 * Starts a save, creates a GameState on it and prepares a board whose Field belongs to the
 * fixture, so a test can change its size and prepare it again or reopen the save.
 */
#pragma once
// A started save with a GameState and a small board of two layers ("chips", "locks").

#include <memory>

#include "save_fixture.hpp"
#include "state/config/field.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

namespace test {

class GameStateTest : public SaveTest {
protected:
    void SetUp() override { open(); }

    void open(int rows = 3, int cols = 3) {
        start();
        // A failed assertion returns from this function only, and leaves the GameState uncreated.
        ASSERT_EQ(heard.back(), "complete");
        startConfig.userStartCoins = 100;
        startConfig.userStartEnergy = 40;
        startConfig.userStartGems = 5;
        gs = quorbel::qarn::db::GameState::create(startConfig);
        chipsLayer.name = "chips";
        locksLayer.name = "locks";
        field.rows = rows;
        field.cols = cols;
        field.chipsLayer = &chipsLayer;
        field.locksLayer = &locksLayer;
        field.enable();
        gs->prepareField(field);
    }

    void reopen() {
        // The GameState is destroyed before the save beneath it stops. Clearing `heard` makes open
        // judge the new start by its own messages.
        gs.reset();
        field.disable();
        stop();
        heard.clear();
        open(field.rows, field.cols);
    }

    /// Runs frames until `task` is done (at most `limit`).
    template <class T>
    void finish(eng::Task<T>& task, int limit = 10) {
        // A task that is already done runs no frames.
        for (int i = 0; i < limit && !task.done(); ++i) frames(1);
        ASSERT_TRUE(task.done());
    }

    eng::sql::Connection& sql() { return quorbel::qarn::db::DBManager::instance()->sqlManager(); }
    int count(const std::string& q) { return sql().query(q).scalar().asInt(); }

    quorbel::qarn::db::StartConfig startConfig;
    quorbel::qarn::db::propSO::FieldLayer chipsLayer, locksLayer;
    quorbel::qarn::db::Field field;
    std::unique_ptr<quorbel::qarn::db::GameState> gs;
};

}  // namespace test
