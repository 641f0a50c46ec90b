#include <filesystem>
#include <fstream>

#include "engine/app/lifecycle.hpp"
#include "engine/core/files.hpp"
#include "engine/sql/connection.hpp"
#include "engine/ui/button.hpp"
#include "state/schema.hpp"

#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/label.hpp"
#include "game_fixture.hpp"

namespace {

using SaveProblemTest = test::GameTest;
namespace fs = std::filesystem;

/// A save as a played game leaves it, with `coins` on the profile.
void writeSave(const fs::path& path, int coins) {
    eng::sql::Connection c(":memory:");
    c.attach(path.string(), "gsDB");
    for (const auto stmt : quorbel::qarn::db::Schema::statements()) c.exec(stmt);
    c.runWith("insert into gsDB.GSDBVersion values (?, ?)", quorbel::qarn::db::Schema::VERSION,
              quorbel::qarn::db::Schema::VERSION);
    c.runWith(
        "insert into gsDB.PlayerProfile (totalPlayedSeconds, exp, expLevel, coins, artifacts, energy, spentEnergy, "
        "energyCapacity, gems) values (600, 0, 2, ?, 0, 40, 0, 100, 5)",
        coins);
    c.detach("gsDB");
}

eng::Node* currentPopupPart(const std::string& path) {
    auto* current = eng::popups().current();
    return current ? current->node().find(path) : nullptr;
}

TEST_F(SaveProblemTest, ARefusedSaveWithAGoodBackupIsOfferedItAndNothingGoesBeforeThePlayerChooses) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    writeSave(data / "gsDB.prev", 321);
    writeSave(data / "gsDB", 555);
    {
        // The second page zeroed, as a failing disk leaves it.
        std::fstream f(data / "gsDB", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096);
        f << std::string(4096, '\0');
    }
    const std::string damaged = eng::files::readAll((data / "gsDB").string());
    const std::string backup = eng::files::readAll((data / "gsDB.prev").string());
    start();
    ASSERT_TRUE(runUntil([] {
        auto* current = eng::popups().current();
        return current && current->popupName() == "SaveProblemPopup";
    }));
    run(3);
    EXPECT_EQ(eng::files::readAll((data / "gsDB").string()), damaged);
    ASSERT_TRUE(fs::exists(data / "gsDB.prev")) << "the backup is kept while the save is refused";
    EXPECT_EQ(eng::files::readAll((data / "gsDB.prev").string()), backup);
    auto* text = currentPopupPart("Container/Text")->component<eng::Label>();
    EXPECT_NE(text->text().find("earlier copy"), std::string::npos) << text->text();
    auto* quit = currentPopupPart("Container/QuitButton");
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(quit->activeInHierarchy());
    auto* use = currentPopupPart("Container/UseBackupButton");
    ASSERT_NE(use, nullptr);
    ASSERT_TRUE(use->activeInHierarchy());

    use->component<eng::Button>()->click();
    run(0.5);
    EXPECT_TRUE(game->restartRequested()) << "the game starts again on the backup";
    EXPECT_EQ(eng::files::readAll((data / "gsDB").string()), backup);
    EXPECT_EQ(eng::files::readAll((data / "gsDB.refused").string()), damaged) << "the refused save is kept aside";
    EXPECT_TRUE(fs::exists(data / "gsDB.prev"));
}

TEST_F(SaveProblemTest, WithoutABackupTheRefusalOffersOnlyToQuit) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data/gsDB", std::ios::binary) << "not a database at all";
    start();
    ASSERT_TRUE(runUntil([] {
        auto* current = eng::popups().current();
        return current && current->popupName() == "SaveProblemPopup";
    }));
    EXPECT_FALSE(currentPopupPart("Container/UseBackupButton")->activeInHierarchy());
    auto* quit = currentPopupPart("Container/QuitButton");
    ASSERT_TRUE(quit->activeInHierarchy());
    quit->component<eng::Button>()->click();
    EXPECT_TRUE(runUntil([&] { return lifecycle().quitting(); }, 2)) << "the game closes";
    eng::resetQuitRequest();
}

TEST_F(SaveProblemTest, ADamagedSaveIsLeftAsItWasAndThePlayerIsToldWhy) {
    std::filesystem::create_directories(dir / "data");
    const std::string junk = "this is not a database, just a truncated file";
    std::ofstream(dir / "data/gsDB", std::ios::binary) << junk;
    start();
    ASSERT_TRUE(runUntil([] {
        auto* current = eng::popups().current();
        return current && current->popupName() == "SaveProblemPopup";
    }));
    auto* text = eng::popups().current()->node().find("Container/Text")->component<eng::Label>();
    EXPECT_NE(text->text().find("could not be read"), std::string::npos) << text->text();
    run(2);
    EXPECT_NE(preloader(), nullptr) << "loading stops under the popup";
    std::ifstream in(dir / "data/gsDB", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk) << "the file is left as it was";
}

}  // namespace
