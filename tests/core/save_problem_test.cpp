/*
 * Starts the real game on saves it cannot use and checks what the player is told, which ways out
 * are offered and what each does to the files. The helpers build a save through SQL, damage it at
 * byte level and read it back. A refusal test puts its files in place before start(), polls until
 * SaveProblemPopup is the current popup and only then presses a button. Copies of the bytes taken
 * beforehand show that nothing changed without a choice. One fixture adds a cloud save in the
 * local backend's store, another runs the game in a child process under a file-size limit. A
 * failure during play is different: its signal is dispatched by hand and the popup can be closed.
 */
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/app/lifecycle.hpp"
#include "engine/core/files.hpp"
#include "engine/core/preferences.hpp"
#include "engine/sql/connection.hpp"
#include "engine/ui/button.hpp"
#include "state/db_signals.hpp"
#include "state/schema.hpp"

#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/label.hpp"
#include "game_fixture.hpp"
#include "platform/local/local_backend.hpp"

namespace {

using SaveProblemTest = test::GameTest;
namespace fs = std::filesystem;

/// A save as a played game leaves it, with `coins` on the profile.
void writeSave(const fs::path& path, int coins) {
    // The main database stays in memory and the save is attached as gsDB, the name the inserts
    // below use for its tables.
    eng::sql::Connection c(":memory:");
    c.attach(path.string(), "gsDB");
    for (const auto stmt : quorbel::qarn::db::Schema::statements()) c.exec(stmt);
    c.runWith("insert into gsDB.GSDBVersion values (?, ?)", quorbel::qarn::db::Schema::VERSION,
              quorbel::qarn::db::Schema::VERSION);
    // Only the coins vary, which makes them the mark of a save: the tests give 555 to the refused
    // one, 321 to the backup and 4321 to the cloud save.
    c.runWith(
        "insert into gsDB.PlayerProfile (totalPlayedSeconds, exp, expLevel, coins, artifacts, energy, spentEnergy, "
        "energyCapacity, gems) values (600, 0, 2, ?, 0, 40, 0, 100, 5)",
        coins);
    // Detached before returning, because callers go on to read and overwrite the raw bytes of the
    // file.
    c.detach("gsDB");
}

// Gives null when no popup is up or the path leads nowhere. Callers that use the result unchecked
// have first waited for the popup.
eng::Node* currentPopupPart(const std::string& path) {
    auto* current = eng::popups().current();
    return current ? current->node().find(path) : nullptr;
}

/// Zeroes the second page of the file, as a failing disk leaves it.
void zeroSecondPage(const fs::path& path) {
    // Opening for both reading and writing keeps the contents; with out alone the file would be
    // emptied first.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // Bytes 4096 to 8191 are replaced. The first page, with the SQLite header, stays whole, so the
    // file still looks like a database and the damage shows only when its pages are read.
    f.seekp(4096);
    f << std::string(4096, '\0');
}

/// The coins and the recorded device identity of the save file at `path`.
std::pair<int, std::string> coinsAndIdentity(const fs::path& path) {
    eng::sql::Connection c(":memory:");
    c.attach(path.string(), "s");
    const int coins = c.query("select coins from s.PlayerProfile").scalar().asInt();
    // A save without a recorded identity gives an empty string, so that a comparison fails with
    // both values shown.
    const auto id = c.query("select value from s.Variable where name = 'DeviceUniqueID'");
    return {coins, id.empty() ? std::string() : id.scalar().asText()};
}

/// A refused save beside the account's cloud save, which another device of the same account
/// uploaded: the stand-in's store holds it under the account this device signs in to.
class RefusedWithCloudSave : public SaveProblemTest {
protected:
    // The same identity goes into the preferences and into the account record; this match is what
    // leads the game to account P000001.
    static constexpr const char* DEVICE = "5b1e0c2a-0000-4000-8000-00000000c10d";
    static constexpr const char* CLOUD_NAME = "gsDB.C0_T0_E2_S900";

    void prepare(bool brokenDownload) {
        data = dir / "data";
        fs::create_directories(data);
        std::ofstream(data / "preferences.json") << nlohmann::json{{"UniqueID", DEVICE}}.dump();
        writeSave(data / "gsDB", 555);
        zeroSecondPage(data / "gsDB");
        // Read after the damage, as the reference for every later check that the refused save is
        // untouched.
        damaged = eng::files::readAll((data / "gsDB").string());

        // The cloud save is built outside the data folder, so the game finds only the refused one
        // there and has to fetch the other through the backend.
        writeSave(dir / "cloud", 4321);
        const std::string cloud = eng::files::readAll((dir / "cloud").string());
        const fs::path store = dir / "services/backend/files/P000001";
        fs::create_directories(store);
        // A broken download: the store's record does not match the bytes it hands out.
        std::ofstream(store / CLOUD_NAME, std::ios::binary) << (brokenDownload ? cloud.substr(0, 4096) : cloud);
        // Size and checksum are taken from the whole save in both cases. With brokenDownload the
        // store holds just its first 4096 bytes, so both disagree with the record.
        nlohmann::json accounts;
        accounts["nextAccount"] = 2;
        accounts["accounts"]["P000001"] = {{"entity", "E000001"},
                                           {"androidDeviceId", DEVICE},
                                           {"files",
                                            {{CLOUD_NAME,
                                              {{"size", cloud.size()},
                                               {"checksum", quorbel::qarn::platform::LocalBackend::checksumOf(cloud)},
                                               {"lastModified", 1772355600000}}}}}};
        std::ofstream(dir / "services/backend/accounts.json") << accounts.dump(2);
    }

    /// Starts the game and waits for the refusal; true when it offers the cloud save.
    void startToTheRefusal() {
        start();
        // A failed assertion leaves only this helper, and the calling test goes on with its next
        // line. Whether the cloud save is offered is asked afterwards through cloudButton().
        ASSERT_TRUE(runUntil([] {
            auto* current = eng::popups().current();
            return current && current->popupName() == "SaveProblemPopup";
        }));
        // Leaves time for the cloud offer to appear, and for an unwanted write or download to
        // happen, before the files are compared.
        run(3);
        EXPECT_EQ(eng::files::readAll((data / "gsDB").string()), damaged) << "the save is left as it is";
        EXPECT_TRUE(fs::exists(dir / "services/backend/files/P000001" / CLOUD_NAME));
        EXPECT_FALSE(fs::exists(data / CLOUD_NAME)) << "nothing is fetched before the player chooses";
    }

    // Null means that the save is not offered: the button is absent or inactive, or no popup is
    // up. The failed download below waits for exactly this.
    eng::Button* cloudButton() {
        auto* node = currentPopupPart("Container/UseCloudButton");
        return node && node->activeInHierarchy() ? node->component<eng::Button>() : nullptr;
    }
    std::string text() { return currentPopupPart("Container/Text")->component<eng::Label>()->text(); }

    // Both are filled by prepare(), which therefore has to run before startToTheRefusal().
    fs::path data;
    std::string damaged;
};

TEST_F(RefusedWithCloudSave, TheAccountsCloudSaveIsOfferedAndTakenInPlaceOfTheRefusedSave) {
    prepare(false);
    startToTheRefusal();
    EXPECT_NE(text().find("cloud"), std::string::npos) << text();
    EXPECT_TRUE(currentPopupPart("Container/QuitButton")->activeInHierarchy());
    // There is no gsDB.prev here, so the cloud offer does not depend on a backup being present.
    EXPECT_FALSE(currentPopupPart("Container/UseBackupButton")->activeInHierarchy());
    auto* use = cloudButton();
    ASSERT_NE(use, nullptr) << "the cloud save is offered";

    use->click();
    // Fetching takes a number of frames, so the restart is polled for instead of being expected
    // right after the click.
    ASSERT_TRUE(runUntil([&] { return game->restartRequested(); }, 10)) << "the game starts again on it";
    // The 4321 coins prove that it is the cloud save. writeSave() records no identity, so DEVICE
    // was written into the save when it was taken over.
    EXPECT_EQ(coinsAndIdentity(data / "gsDB"), std::make_pair(4321, std::string(DEVICE)))
        << "the cloud save is the save now, played under this device";
    EXPECT_EQ(eng::files::readAll((data / "gsDB.refused").string()), damaged) << "the refused save is kept aside";
}

TEST_F(RefusedWithCloudSave, ACloudSaveThatCannotBeFetchedLeavesEveryFileAsItWas) {
    prepare(true);
    startToTheRefusal();
    auto* use = cloudButton();
    ASSERT_NE(use, nullptr);
    use->click();
    ASSERT_TRUE(runUntil([&] { return cloudButton() == nullptr; }, 10)) << "the offer goes once it failed";
    // Reading the text also needs the popup to be up still, so the offer went because the button
    // was withdrawn and not because the popup closed.
    EXPECT_NE(text().find("could not be fetched"), std::string::npos) << text();
    EXPECT_FALSE(game->restartRequested());
    EXPECT_EQ(eng::files::readAll((data / "gsDB").string()), damaged);
    // Nothing was moved aside: with no usable replacement fetched, the refused save keeps its
    // place.
    EXPECT_FALSE(fs::exists(data / "gsDB.refused"));
    auto* quit = currentPopupPart("Container/QuitButton");
    ASSERT_TRUE(quit->activeInHierarchy());
    EXPECT_TRUE(quit->component<eng::Button>()->interactable) << "the player can still quit";
}

TEST_F(SaveProblemTest, ARefusedSaveWithAGoodBackupIsOfferedItAndNothingGoesBeforeThePlayerChooses) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    // The backup is sound and holds 321 coins, while the current save with 555 is damaged just
    // below.
    writeSave(data / "gsDB.prev", 321);
    writeSave(data / "gsDB", 555);
    zeroSecondPage(data / "gsDB");
    const std::string damaged = eng::files::readAll((data / "gsDB").string());
    const std::string backup = eng::files::readAll((data / "gsDB.prev").string());
    start();
    ASSERT_TRUE(runUntil([] {
        auto* current = eng::popups().current();
        return current && current->popupName() == "SaveProblemPopup";
    }));
    run(3);
    EXPECT_EQ(eng::files::readAll((data / "gsDB").string()), damaged);
    // Starting on a bad save must not replace or remove the only good copy, so its presence and
    // its bytes are both checked before the choice.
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
    // The backup's bytes are now in gsDB and the backup itself is still there, so it was copied
    // and not renamed.
    EXPECT_TRUE(fs::exists(data / "gsDB.prev"));
}

TEST_F(SaveProblemTest, WithoutABackupTheRefusalOffersOnlyToQuit) {
    fs::create_directories(dir / "data");
    // This content lacks even the SQLite header, unlike the zeroed page above, and no gsDB.prev
    // lies beside it.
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
    // The quit request would outlast this game, so it is cleared for the tests that run later in
    // the same process.
    eng::resetQuitRequest();
}

TEST_F(SaveProblemTest, AWriteThatFailsInPlayIsToldByAPopupThatTheOverlayCloses) {
    boot();
    // No disk fails here; the signal alone is sent. The popup is looked up without running a
    // frame, so it has to be shown during the dispatch.
    quorbel::qarn::signals::GSDBWriteFailedSignal::dispatch(quorbel::qarn::signals::SaveProblem::DiskFull, "full");
    auto* popup = eng::popups().current();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->popupName(), "SaveProblemPopup");
    auto* title = currentPopupPart("Container/Title")->component<eng::Label>();
    EXPECT_EQ(title->text(), "Progress not saved");
    // These choices belong to a refused save. Here the save is in use and only a write failed, so
    // none of them is offered.
    for (const auto* button : {"UseBackupButton", "UseCloudButton", "QuitButton"})
        EXPECT_FALSE(currentPopupPart(std::string("Container/") + button)->activeInHierarchy()) << button;
    run(1);
    ASSERT_TRUE(popup->hideOnOverlayClick()) << "the game goes on: the popup closes on its overlay";
    eng::Handle<eng::Popup> shown(popup);
    popup->clickOverlay();
    // The popup may be destroyed or kept in its hidden state; either counts as closed.
    EXPECT_TRUE(runUntil([&] { return !shown || shown->state() == eng::Popup::State::Hidden; }, 3));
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
    // Stream-buffer iterators take every byte, whitespace included, so the comparison covers the
    // whole file.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk) << "the file is left as it was";
}

/// Where the disk fills at start: before the save could be made, just after the new save was
/// made (so a later start step is the first to fail), or under a save played before.
enum class DiskFills { FreshFolder, OnceTheSaveIsMade, PlayedSave };

/// A start with no room to write: a file-size limit makes every write past a size fail, as a
/// full disk does, while everything already there reads as before.
class FullDiskAtStart : public SaveProblemTest, public ::testing::WithParamInterface<DiskFills> {
protected:
    /// Runs `body` in a child process of its own (the limit must not reach this one) and
    /// returns its exit status.
    template <class F>
    int inChild(F body) {
        // Output still in the buffers would be copied into the child and could be printed twice.
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        // The child ends right here, without the fixture's teardown or static destructors, so it
        // never returns into the test runner and its files stay for the parent to inspect.
        if (pid == 0) std::_Exit(body());
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child killed by a signal gives 100 plus the signal's number, such as 109 for signal 9,
        // which cannot be confused with the statuses 0 to 4 that the bodies return.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
    }
};

TEST_P(FullDiskAtStart, ThePlayerIsToldAndTheSaveStaysAsItWas) {
    const bool played = GetParam() == DiskFills::PlayedSave;
    const fs::path data = dir / "data";
    if (played) {
        // A save played up to the game's start, made without the limit.
        ASSERT_EQ(inChild([&] {
                      boot();
                      eng::preferences().flush();  // ended mid-write, it would leave its .tmp behind
                      // Failures recorded in the child stay in its memory, so they reach the
                      // parent only as exit status 1.
                      return ::testing::Test::HasFailure() ? 1 : 0;
                  }),
                  0);
        // The child ended without an orderly shutdown and may have left its lock file, which the
        // next start must not meet. Removing a file that is not there does nothing.
        fs::remove(data / "qarn.lock");
    }
    // True for PlayedSave alone; the other two cases start with no save to compare.
    const bool hadSave = fs::exists(data / "gsDB");
    const std::string before = hadSave ? eng::files::readAll((data / "gsDB").string()) : std::string();
    const int status = inChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
        const auto fill = [] {
            // The limit applies to each file by itself: two pages of 4096 bytes fit and a write
            // beyond them fails, while smaller files can still be written. The hard limit is
            // lowered too, which is one more reason to do this only in a child.
            const rlimit limit{8192, 8192};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        };
        // Filled just after the new save is made, the disk fails a later start step first.
        const auto made = quorbel::qarn::signals::DBInitialisationCompleteSignal::connect([&] {
            if (GetParam() == DiskFills::OnceTheSaveIsMade) fill();
        });
        // For a fresh folder the limit is there before the save can be made; for a played one the
        // existing save can still be read, but not extended past the limit.
        if (GetParam() != DiskFills::OnceTheSaveIsMade) fill();
        start();
        const bool told = runUntil([] {
            auto* current = eng::popups().current();
            return current && current->popupName() == "SaveProblemPopup";
        });
        if (!told) {  // the loading screen waits for ever
            const auto seen = lines();
            // Prints the last 20 lines at most: from index 30 of 50, or from 0 when there are only
            // 12. The size is compared first because the unsigned subtraction would wrap round.
            // The log exists only in the child, so it has to be printed here.
            for (std::size_t i = seen.size() > 20 ? seen.size() - 20 : 0; i < seen.size(); ++i)
                std::fprintf(stderr, "log: %s\n", seen[i].c_str());
            return 2;
        }
        // The failed write is an I/O error to the save, said in the words of any unusable save.
        const auto text = currentPopupPart("Container/Text")->component<eng::Label>()->text();
        std::fprintf(stderr, "the popup says: %s\n", text.c_str());
        if (text.find("could not be opened") == std::string::npos && text.find("disk is full") == std::string::npos)
            return 3;
        run(2);
        // After two more seconds the popup must still be up and must not close on its overlay, the
        // opposite of the popup for a write that fails in play.
        const bool stays = eng::popups().current() && !eng::popups().current()->hideOnOverlayClick();
        eng::preferences().flush();  // a write still under way is not one that failed
        return stays && preloader() ? 0 : 4;
    });
    EXPECT_EQ(status, 0) << "2: no word at all, 3: the wrong words, 4: not a refusal that stops the loading";
    if (hadSave) EXPECT_EQ(eng::files::readAll((data / "gsDB").string()), before) << "the save is left as it was";
    // Looks at the entries directly in the data folder, after the child has ended; leftovers of
    // the earlier child would be caught as well, hence its flush.
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_NE(entry.path().extension(), ".tmp")
            << "a failed write left " << entry.path().filename() << " of " << fs::file_size(entry.path()) << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Saves, FullDiskAtStart,
                         ::testing::Values(DiskFills::FreshFolder, DiskFills::OnceTheSaveIsMade, DiskFills::PlayedSave),
                         [](const auto& info) {
                             // The returned name becomes the end of the test's name, so it must be
                             // unique and made of letters and digits; a failing case then reads
                             // FreshFolder instead of an index.
                             switch (info.param) {
                                 case DiskFills::FreshFolder:
                                     return "FreshFolder";
                                 case DiskFills::OnceTheSaveIsMade:
                                     return "OnceTheSaveIsMade";
                                 case DiskFills::PlayedSave:
                                     return "PlayedSave";
                             }
                             // Reached by none of the listed values; it gives the lambda a return
                             // value on every path.
                             return "";
                         });

}  // namespace
