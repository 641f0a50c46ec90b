/*
 * Checks voices, the mixer and audio sources with short generated WAV files. Playing a clip gives
 * a voice that ends by itself after the clip's length divided by its pitch, unless it loops; time
 * moves with the frames a test steps. The application's pause signal holds the voices, mixer fades
 * ignore the game's time scale, and a source gives up its voice when its node goes inactive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app_signals.hpp"
#include "engine/assets/assets.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/sound_clip.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_folder.hpp"
#include "tone_wav.hpp"

namespace {

class AudioTest : public test::EngineTest {
protected:
    AudioTest() {
        test::writeTone(content / "sounds/pop.wav", 0.5);
        test::writeTone(content / "sounds/sea.wav", 1.0);
        eng::assets().setContentRoot(content.path);
    }
    test::TempFolder content;
};

TEST_F(AudioTest, StartsWithTheNullDriverAndVoicesLastTheirClipAtTheirPitch) {
    std::vector<std::string> lines;
    // In place before the first audio() call, which is when the start-up line is logged.
    eng::LogSink sink([&](eng::LogLevel, std::string_view l) { lines.emplace_back(l); });
    auto& a = eng::audio();
    ASSERT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.starts_with("audio:"); }), 1);
    EXPECT_FLOAT_EQ(a.clip("sounds/pop").seconds(), 0.5f);

    const auto normal = a.play("sounds/pop", {});
    // The third option is the pitch and the last one the loop. At pitch 2 the 0.5 s clip takes
    // 0.25 s.
    const auto high = a.play("sounds/pop", {"sfx", 1, 2.f, false});
    const auto sea = a.play("sounds/sea", {"ambient", 0.5f, 1, true});
    frames(20);  // a third of a second: the octave-up pop is over
    EXPECT_TRUE(a.playing(normal));
    EXPECT_FALSE(a.playing(high));
    eng::ApplicationPauseSignal::dispatch(true);
    EXPECT_TRUE(a.paused());
    // A whole second passes while paused. The normal voice had 0.17 s left and keeps it; the 20
    // frames after the resume use it up.
    frames(60);
    EXPECT_TRUE(a.playing(normal));
    eng::ApplicationPauseSignal::dispatch(false);
    frames(20);
    EXPECT_FALSE(a.playing(normal));
    EXPECT_TRUE(a.playing(sea));
    a.stop(sea);
    EXPECT_EQ(a.voiceCount(), 0u);
}

TEST_F(AudioTest, SnapshotsFadeGroupVolumesInRealTime) {
    auto& mixer = eng::audio().mixer();
    mixer.load(nlohmann::json::parse(R"({"groups": {"music": 1, "sfx": 1},
        "snapshots": {"general": {"music": 1, "sfx": 1}, "chapterScreen": {"music": 0.2, "sfx": 0.6}}})"),
               "config/mixer.json");
    ctx.clock.setTimeScale(0);  // a paused game still fades
    mixer.transitionTo("chapterScreen", 0.5f);
    // 15 of the fade's 30 frames make half the way from 1 to 0.2, which is 0.6. One frame moves
    // the volume by about 0.027, just inside the tolerance.
    frames(15);
    EXPECT_NEAR(mixer.volume("music"), 0.6f, 0.03f);
    // 45 frames are past the end of the fade, and the volume rests on its target instead of
    // running on.
    frames(30);
    EXPECT_FLOAT_EQ(mixer.volume("music"), 0.2f);
    EXPECT_FLOAT_EQ(mixer.gainOf("sfx"), 0.6f);
    mixer.setMuted("sfx", true);
    EXPECT_FLOAT_EQ(mixer.gainOf("sfx"), 0);
    // Zero seconds applies the snapshot within the call, with no frame stepped.
    mixer.transitionTo("general", 0);
    EXPECT_FLOAT_EQ(mixer.volume("music"), 1);
    EXPECT_THROW(mixer.transitionTo("lobby", 1), eng::ContentError);
}

TEST_F(AudioTest, SourcesPlayWhileEnabledAndMissingClipsNameTheFile) {
    auto& node = root().createChild("ambience");
    auto& source = node.addComponent<eng::AudioSource>();
    source.clip = "sounds/sea";
    source.loop = true;
    source.group = "ambient";
    source.play();
    // Two seconds on a one-second clip: only the loop keeps it playing.
    frames(120);
    EXPECT_TRUE(source.playing());
    node.setActive(false);
    EXPECT_FALSE(source.playing());
    EXPECT_EQ(eng::audio().voiceCount(), 0u);

    // hasClip() answers without throwing, while play() throws and its message adds the .wav that
    // the clip's name leaves out.
    EXPECT_TRUE(eng::audio().hasClip("sounds/pop"));
    EXPECT_FALSE(eng::audio().hasClip("sounds/missing"));
    try {
        eng::audio().play("sounds/missing", {});
        FAIL();
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("sounds/missing.wav"), std::string::npos);
    }
}

}  // namespace
