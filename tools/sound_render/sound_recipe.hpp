#pragma once
// A sound described as data (content/sounds/recipes/NAME.json, see docs/sound-recipes.md):
// layers of oscillators or noise with envelopes, pitch sweeps, filters and notes, mixed to
// one mono track. Rendering is deterministic (noise comes from the recipe's seed). Bad data
// is a ContentError naming the file and the key; so is a mix whose peak would clip.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace quorbel::qarn::tools {

class SoundRecipe {
public:
    static SoundRecipe parse(const nlohmann::json& data, std::string where);

    int sampleRate() const { return rate_; }
    double duration() const { return duration_; }
    /// Samples in [-1, 1]; ContentError if the peak reaches full scale.
    std::vector<float> render() const;

    struct Envelope {
        double attack = 0.005, decay = 0, sustain = 1, release = 0.05;
    };
    struct Filter {
        enum class Type { None, LowPass, HighPass, BandPass } type = Type::None;
        double cutoff = 1000, cutoffEnd = 0, q = 0.707;
    };
    struct Note {
        double freq, start, length, gain;
    };
    struct Layer {
        enum class Wave { Sine, Square, Triangle, Saw, Noise } wave = Wave::Sine;
        double gain = 1, pulseWidth = 0.5;
        double sweepTo = 0;  // end frequency as a ratio of the start (0: no sweep)
        bool expSweep = true;
        double vibratoRate = 0, vibratoDepth = 0, tremoloRate = 0, tremoloDepth = 0;
        Envelope envelope;
        Filter filter;
        std::vector<Note> notes;
    };

private:
    std::string where_;
    int rate_ = 44100;
    double duration_ = 0;
    double gain_ = 1;
    double normalize_ = 0;
    double loopFade_ = 0;
    unsigned seed_ = 1;
    std::vector<Layer> layers_;
};

/// The frequency of a note name ("A4" is 440, "C#5", "Eb3").
double noteFrequency(const std::string& name);

}  // namespace quorbel::qarn::tools
