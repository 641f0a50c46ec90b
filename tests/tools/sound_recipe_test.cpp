/*
 * Checks that JSON sound recipes turn into samples of the right length and level, and that a bad
 * one is refused with a message naming its file and key. SoundRecipe::parse takes the JSON and the
 * path to quote in errors, render() makes the samples, and writeWav and SoundClip::decode carry
 * them through a file and back. Note names are checked on their own.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/audio/sound_clip.hpp"
#include "engine/scene/props.hpp"
#include "sound_recipe.hpp"
#include "support/temp_folder.hpp"
#include "wav_file.hpp"

namespace {

using nlohmann::json;
using quorbel::qarn::tools::SoundRecipe;

// Runs parse and render together, so a ContentError from either gives its text. Any other
// exception escapes and fails the test.
std::string errorOf(const char* recipe) {
    try {
        SoundRecipe::parse(json::parse(recipe), "sounds/recipes/x.json").render();
    } catch (const eng::ContentError& e) {
        return e.what();
    }
    return "no error";
}

TEST(SoundRecipe, RendersAWavOfTheRightLengthBelowFullScale) {
    const auto recipe = SoundRecipe::parse(json::parse(R"({
        "sampleRate": 22050, "bpm": 120, "duration": 2,
        "layers": [
            {"wave": "square", "gain": 0.3, "filter": {"type": "lowpass", "cutoff": 3000, "cutoffEnd": 500},
             "notes": [["C5", 0, 0.5], ["E5", 0.5, 0.5], ["G5", 1, 1, 0.7]]},
            {"wave": "noise", "length": 0.2, "gain": 0.2, "envelope": {"attack": 0, "decay": 0.1, "sustain": 0}}
        ]})"),
                                           "sounds/recipes/jingle.json");
    const auto samples = recipe.render();
    ASSERT_EQ(samples.size(), 22050u);  // two beats at 120 a minute: one second
    // Compares by size without sign, so a peak below zero counts as well.
    const float peak = std::abs(
        *std::max_element(samples.begin(), samples.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LT(peak, 1.f);

    test::TempFolder dir;
    quorbel::qarn::tools::writeWav(dir / "jingle.wav", samples, recipe.sampleRate());
    const auto clip = eng::SoundClip::decode(dir / "jingle.wav", "sounds/jingle");
    EXPECT_FLOAT_EQ(clip.seconds(), 1.f);
    EXPECT_EQ(clip.sampleRate(), 22050);
    EXPECT_EQ(clip.samples().size(), samples.size());
}

TEST(SoundRecipe, ClippingAndBadDataNameTheFileAndKey) {
    EXPECT_NE(errorOf(R"({"layers": [{"wave": "sine", "length": 0.1, "gain": 3}]})")
                  .find("sounds/recipes/x.json: key 'gain' gives a peak of"),
              std::string::npos);
    // The same gain of 3 that clips above is accepted once normalize is set.
    EXPECT_EQ(errorOf(R"({"normalize": 0.8, "layers": [{"wave": "sine", "length": 0.1, "gain": 3}]})"), "no error");
    EXPECT_NE(errorOf(R"({"layers": [{"wave": "kazoo", "length": 0.1}]})").find("layers[0]: key 'wave'"),
              std::string::npos);
    EXPECT_NE(errorOf(R"({"layers": [{"notes": [["H2", 0, 1]]}]})").find("layers[0]: key 'notes[0]'"),
              std::string::npos);
    EXPECT_NE(errorOf(R"({"layers": []})").find("key 'layers'"), std::string::npos);
}

TEST(SoundRecipe, NoteNamesAreEqualTempered) {
    using quorbel::qarn::tools::noteFrequency;
    // Each semitone is a factor of 2^(1/12) from A4. C4 lies nine below it: 440 / 2^(9/12) =
    // 261.626.
    const std::pair<const char*, double> table[] = {{"A4", 440},      {"C4", 261.626}, {"C#5", 554.365},
                                                    {"Eb3", 155.563}, {"A0", 27.5},    {"B9", 15804.266}};
    for (auto [name, hz] : table) EXPECT_NEAR(noteFrequency(name), hz, 0.01) << name;
    // 0 is the answer for a name that cannot be read, here a wrong letter and an absent octave.
    EXPECT_EQ(noteFrequency("X4"), 0);
    EXPECT_EQ(noteFrequency("C"), 0);
}

}  // namespace
