#pragma once
// A data folder per test and a DBManager started on it, on the manual clock.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/world.hpp"
#include "engine/sql/connection.hpp"
#include "state/db_manager.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_folder.hpp"

namespace test {

class SaveTest : public EngineTest {
protected:
    SaveTest() {
        quorbel::qarn::db::DBManager::resetClassState();
        quorbel::qarn::db::DBManager::configure({dir.path, QARN_GENERATED_RESOURCES});
        eng::setConsoleLevel(getenv("QARN_TEST_LOG") ? eng::LogLevel::Info : eng::LogLevel::Error);
    }
    ~SaveTest() override { quorbel::qarn::db::DBManager::resetClassState(); }

    /// What start-up said, in order.
    std::vector<std::string> heard;

    quorbel::qarn::db::DBManager& start() {
        using namespace quorbel::qarn::signals;
        conns.push_back(DBInitialisationCompleteSignal::connect([this] { heard.push_back("complete"); }));
        conns.push_back(GotIncompatibleSaveSignal::connect([this] { heard.push_back("incompatible"); }));
        conns.push_back(GotUnusableSaveSignal::connect(
            [this](SaveProblem p, const std::string&) { heard.push_back("unusable:" + std::to_string(int(p))); }));
        auto& node = root().createChild("db");
        return node.addComponent<quorbel::qarn::db::DBManager>();
    }

    /// Destroys the DBManager (as a closed game) so the next start() opens the file anew.
    void stop() {
        for (auto& child : root().children()) child->destroy();
        frames(1);
        quorbel::qarn::db::DBManager::resetClassState();
        conns.clear();
    }

    std::string gsDB() const { return (dir.path / "gsDB").string(); }
    std::string pathInData(const std::string& name) const { return (dir.path / name).string(); }

    TempFolder dir;
    std::vector<eng::Connection> conns;
};

}  // namespace test
