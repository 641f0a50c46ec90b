/*
 * Checks that preferences keep their values and types on the disk and survive stale or damaged
 * files. Most checks write through one object and read through another that opens the same file,
 * so that the answer comes from the disk and not from memory. The last test covers deferred
 * saving, where save() hands the text over and flush(), opening again or destruction gets it
 * written.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_folder.hpp"

namespace {

class PreferencesTest : public test::EngineTest {
protected:
    std::filesystem::path file() const { return dir / "preferences.json"; }
    test::TempFolder dir;
};

TEST_F(PreferencesTest, ValuesSurviveAReopenWithTheirTypes) {
    {
        // The inner block ends this object before the file is opened again.
        eng::Preferences prefs;
        prefs.open(file());
        prefs.setInt("musicOn", 0);
        prefs.setFloat("volume", 0.5f);
        prefs.setString("UniqueID", "abc");
        prefs.setInt("gone", 3);
        prefs.remove("gone");
        prefs.save();
    }
    eng::Preferences prefs;
    prefs.open(file());
    // The fallback differs from the stored 0, so a lost value could not pass for a kept one.
    EXPECT_EQ(prefs.getInt("musicOn", 1), 0);
    EXPECT_FLOAT_EQ(prefs.getFloat("volume"), 0.5f);
    EXPECT_EQ(prefs.getString("UniqueID"), "abc");
    EXPECT_FALSE(prefs.has("gone"));
    EXPECT_EQ(prefs.getInt("UniqueID", 7), 7) << "another type reads as the fallback";
    EXPECT_EQ(prefs.getString("absent", "x"), "x");
    EXPECT_FALSE(prefs.dirty());
}

TEST_F(PreferencesTest, SaveReplacesTheFileWholeThroughATemporaryOne) {
    std::ofstream(file()) << R"({"RateUsCounter": 2})";
    // Broken text on purpose: if it were read in place of the real file, the counter would not
    // come back as 2.
    std::ofstream(dir / "preferences.json.tmp") << "half a write from a crash";
    eng::Preferences prefs;
    prefs.open(file());
    EXPECT_EQ(prefs.getInt("RateUsCounter"), 2) << "a stale temporary file is not read";
    prefs.setInt("RateUsCounter", 3);
    prefs.save();
    EXPECT_FALSE(std::filesystem::exists(dir / "preferences.json.tmp"));
    eng::Preferences again;
    again.open(file());
    EXPECT_EQ(again.getInt("RateUsCounter"), 3);
}

TEST_F(PreferencesTest, DamagedFileGivesDefaultsALogLineAndIsKeptAside) {
    // The text breaks off inside a key. The complete musicOn entry before the break is not
    // salvaged either, so the fallback 5 is returned.
    std::ofstream(file()) << R"({"musicOn": 1, "sfx)";
    std::vector<std::string> lines;
    eng::LogSink sink([&](eng::LogLevel, std::string_view text) { lines.emplace_back(text); }, eng::LogLevel::Warning);
    eng::Preferences prefs;
    prefs.open(file());
    EXPECT_EQ(prefs.getInt("musicOn", 5), 5);
    // This must stop the test on failure, since the next line reads the first entry.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], testing::HasSubstr("damaged"));
    EXPECT_TRUE(std::filesystem::exists(dir / "preferences.json.damaged"));
    // After the damage the same object must still be able to write a good file under the original
    // name.
    prefs.setInt("musicOn", 1);
    prefs.save();
    eng::Preferences again;
    again.open(file());
    EXPECT_EQ(again.getInt("musicOn"), 1);
}

TEST_F(PreferencesTest, FrameEndSavesReachTheDiskByFlushPauseOrTheEnd) {
    // Opens the file afresh, so it sees only what has reached the disk; -1 stands for no value
    // there.
    auto readBack = [&] {
        eng::Preferences p;
        p.open(file());
        return p.getInt("step", -1);
    };
    {
        eng::Preferences prefs;
        prefs.open(file());
        prefs.saveAtEveryFrameEnd();
        for (int step = 1; step <= 3; ++step) {
            prefs.setInt("step", step);
            prefs.save();
        }
        prefs.flush();
        EXPECT_EQ(readBack(), 3) << "the newest of the texts handed over is the one on the disk";
        prefs.setInt("step", 4);
        prefs.save();
        prefs.open(file());
        EXPECT_EQ(prefs.getInt("step"), 4) << "opening again reads what was written last";
        // There is no save() after this change, so only the destructor at the end of the block can
        // write the 5.
        prefs.setInt("step", 5);
    }
    EXPECT_EQ(readBack(), 5) << "the end writes what is still pending";
}

}  // namespace
