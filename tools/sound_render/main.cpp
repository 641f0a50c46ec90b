// Renders sound recipes into WAV files at build time:
//   qarn-sound-render RECIPE.json OUT.wav
// Prints one line per sound with its length and peak; exits non-zero, naming the file and
// the key, on bad data or a mix that would clip.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/scene/props.hpp"
#include "sound_recipe.hpp"
#include "wav_file.hpp"

int main(int argc, char** argv) {
    using namespace quorbel::qarn::tools;
    if (argc != 3) {
        std::fprintf(stderr, "usage: qarn-sound-render RECIPE.json OUT.wav\n");
        return 2;
    }
    const std::string recipeFile = argv[1];
    try {
        std::ifstream in(recipeFile);
        if (!in) throw eng::ContentError(recipeFile + ": cannot be read");
        nlohmann::json data;
        try {
            data = nlohmann::json::parse(in);
        } catch (const nlohmann::json::parse_error& e) {
            throw eng::ContentError(fmt::format("{}: malformed JSON ({})", recipeFile, e.what()));
        }
        const auto recipe = SoundRecipe::parse(data, recipeFile);
        const auto samples = recipe.render();
        writeWav(argv[2], samples, recipe.sampleRate());
        float peak = 0;
        for (float s : samples) peak = std::max(peak, std::abs(s));
        std::printf("%s: %.2f s, peak %.2f\n", argv[2], recipe.duration(), peak);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
