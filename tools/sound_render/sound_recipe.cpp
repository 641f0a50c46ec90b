/*
 * Turns a JSON recipe into samples in two steps. Parsing checks the data, fills in defaults and
 * reduces each layer to a list of notes in seconds, so rendering needs no further look at the
 * JSON. Rendering runs each note sample by sample through oscillator, filter and envelope and adds
 * it to one shared buffer in double precision. Loop fade, gain, normalising and the clipping check
 * then work on the finished mix, in that order.
 */
#include "sound_recipe.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/scene/props.hpp"

namespace quorbel::qarn::tools {
namespace {

using eng::ContentError;
using eng::Props;
constexpr double tau = 2 * std::numbers::pi;

/// Deterministic white noise in [-1, 1].
class Noise {
public:
    // Multiplying spreads neighbouring seeds far apart, so seeds 1 and 2 start unrelated
    // sequences. Unsigned arithmetic wraps, which the generator relies on.
    explicit Noise(unsigned seed) : state_(seed * 2654435761u + 1) {}
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The low 8 bits are dropped because they repeat after short cycles. The remaining 24 bits
        // divided by 2^23 span 0 to just under 2, so the result reaches -1 but stays below 1.
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    unsigned state_;
};

/// A two-pole filter whose cutoff may move along the note.
class Biquad {
public:
    // The floor on q keeps the division by 2 * q_ in tune() away from zero.
    Biquad(SoundRecipe::Filter::Type type, double q, int rate) : type_(type), q_(std::max(0.05, q)), rate_(rate) {}
    double step(double x, double cutoff) {
        if (type_ == SoundRecipe::Filter::Type::None) return x;
        // Coefficients cost a sine and a cosine, so they are recomputed just when the cutoff
        // moves. The initial -1 differs from any real cutoff and forces tuning on the first
        // sample.
        if (cutoff != lastCutoff_) tune(cutoff);
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // The older values must move before the newer ones overwrite them.
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    void tune(double cutoff) {
        lastCutoff_ = cutoff;
        // The clamp keeps the angle strictly between 0 and pi, whatever a sweep asks for: at 44100
        // Hz the cutoff stops at 19845 Hz, below half the sample rate.
        const double w = tau * std::clamp(cutoff, 10.0, rate_ * 0.45) / rate_;
        const double alpha = std::sin(w) / (2 * q_), c = std::cos(w);
        double b0, b1, b2;
        switch (type_) {
            case SoundRecipe::Filter::Type::HighPass:
                b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
                break;
            case SoundRecipe::Filter::Type::BandPass:
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
            default:
                b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
                break;
        }
        const double a0 = 1 + alpha;
        // Dividing by a0 here spares step() a division per sample. The sine is positive over the
        // clamped range, so a0 is above 1.
        b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
    }
    SoundRecipe::Filter::Type type_;
    double q_;
    int rate_;
    double lastCutoff_ = -1;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Level at t seconds into a note held for gate seconds. The release starts from whatever level the
// note had reached: with attack 0.1, release 0.2 and gate 0.05 the level is 0.5 at the gate and
// 0.25 at t = 0.15.
double envelopeAt(const SoundRecipe::Envelope& e, double t, double gate) {
    auto held = [&](double u) {
        if (u < e.attack) return e.attack > 0 ? u / e.attack : 1.0;
        u -= e.attack;
        // A decay of 0 skips this branch, so there is no division by zero, and the level goes
        // straight to sustain.
        if (u < e.decay) return 1 - (1 - e.sustain) * (u / e.decay);
        return e.sustain;
    };
    if (t < gate) return held(t);
    const double level = held(gate);
    const double r = t - gate;
    return e.release > 0 && r < e.release ? level * (1 - r / e.release) : 0.0;
}

// Phase counts cycles, not radians, and just its fraction matters. The triangle starts at its top:
// 1 at p = 0, 0 at 0.25, -1 at 0.5. Noise ignores the phase and takes one value from the generator
// per call.
double wave(SoundRecipe::Layer::Wave w, double phase, double pulseWidth, Noise& noise) {
    const double p = phase - std::floor(phase);
    switch (w) {
        case SoundRecipe::Layer::Wave::Sine:
            return std::sin(tau * p);
        case SoundRecipe::Layer::Wave::Square:
            return p < pulseWidth ? 1.0 : -1.0;
        case SoundRecipe::Layer::Wave::Triangle:
            return 4 * std::abs(p - 0.5) - 1;
        case SoundRecipe::Layer::Wave::Saw:
            return 2 * p - 1;
        case SoundRecipe::Layer::Wave::Noise:
            return noise.next();
    }
    return 0;
}

// Numbers pass through as hertz. The 0 that noteFrequency gives for a bad name becomes an error
// here, and since no return follows, fail must not come back.
double pitchOf(const nlohmann::json& v, const Props& p, std::string_view key) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const double f = noteFrequency(v.get<std::string>());
        if (f > 0) return f;
    }
    p.fail(key, "must be a frequency in hertz or a note name such as \"A4\" or \"C#5\"");
}

}  // namespace

// Returns 0 for a name it cannot read. "C#5" gives semitone 0 + 1 and octave 5, so midi is 6 * 12
// + 1 = 73, four semitones above A4 at 69: about 554.37 Hz. The letter may be in either case, but
// a flat needs a small b.
double noteFrequency(const std::string& name) {
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2) return 0;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = steps[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#')
        semitone += 1, ++i;
    else if (name[i] == 'b')
        semitone -= 1, ++i;
    int octave = 0;
    try {
        std::size_t used = 0;
        octave = std::stoi(name.substr(i), &used);
        // The octave must use up the rest of the name, so "A4x" is rejected; a missing octave, as
        // in "A#", makes stoi throw instead.
        if (i + used != name.size()) return 0;
    } catch (...) {
        return 0;
    }
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

SoundRecipe SoundRecipe::parse(const nlohmann::json& data, std::string where) {
    SoundRecipe r;
    r.where_ = std::move(where);
    const Props p(data, r.where_);
    // The order matters: each test makes the next one valid to ask of the JSON value.
    if (!data.is_object() || !data.contains("layers") || !data.at("layers").is_array() || data.at("layers").empty())
        p.fail("layers", "must be a non-empty list");
    r.rate_ = p.get<int>("sampleRate", 44100);
    if (r.rate_ < 8000 || r.rate_ > 96000) p.fail("sampleRate", "must be from 8000 to 96000");
    r.gain_ = p.get<double>("gain", 1.0);
    r.normalize_ = p.get<double>("normalize", 0.0);
    r.seed_ = p.get<unsigned>("seed", 1u);
    r.loopFade_ = p.get<double>("loopFade", 0.0);
    const double bpm = p.get<double>("bpm", 0.0);
    // At 120 bpm a unit is 0.5 s. Envelope times and loopFade are not scaled by it and stay in
    // seconds.
    const double unit = bpm > 0 ? 60.0 / bpm : 1.0;  // seconds per time unit of layers and notes

    double end = 0;
    const auto& layers = data.at("layers");
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const Props lp(layers[i], fmt::format("{}: layers[{}]", r.where_, i));
        Layer l;
        const auto w = lp.get<std::string>("wave", "sine");
        static const std::pair<const char*, Layer::Wave> waves[] = {{"sine", Layer::Wave::Sine},
                                                                    {"square", Layer::Wave::Square},
                                                                    {"triangle", Layer::Wave::Triangle},
                                                                    {"saw", Layer::Wave::Saw},
                                                                    {"noise", Layer::Wave::Noise}};
        bool known = false;
        for (auto& [n, kind] : waves)
            if (w == n) l.wave = kind, known = true;
        if (!known) lp.fail("wave", fmt::format("must be sine, square, triangle, saw or noise, not '{}'", w));
        l.gain = lp.get<double>("gain", 1.0);
        // Keeping the width off 0 and 1 leaves both levels in the square wave, which would
        // otherwise be constant.
        l.pulseWidth = std::clamp(lp.get<double>("pulseWidth", 0.5), 0.01, 0.99);
        if (lp.has("envelope")) {
            const Props ep = lp.child("envelope");
            l.envelope.attack = ep.get<double>("attack", l.envelope.attack);
            l.envelope.decay = ep.get<double>("decay", l.envelope.decay);
            l.envelope.sustain = std::clamp(ep.get<double>("sustain", l.envelope.sustain), 0.0, 1.0);
            l.envelope.release = ep.get<double>("release", l.envelope.release);
        }
        if (lp.has("filter")) {
            const Props fp = lp.child("filter");
            const auto type = fp.get<std::string>("type", "lowpass");
            if (type == "lowpass")
                l.filter.type = Filter::Type::LowPass;
            else if (type == "highpass")
                l.filter.type = Filter::Type::HighPass;
            else if (type == "bandpass")
                l.filter.type = Filter::Type::BandPass;
            else
                fp.fail("type", fmt::format("must be lowpass, highpass or bandpass, not '{}'", type));
            l.filter.cutoff = fp.require<double>("cutoff");
            l.filter.cutoffEnd = fp.get<double>("cutoffEnd", 0.0);
            l.filter.q = fp.get<double>("q", 0.707);
        }
        if (lp.has("vibrato")) {
            l.vibratoRate = lp.child("vibrato").get<double>("rate", 5.0);
            l.vibratoDepth = lp.child("vibrato").get<double>("depth", 0.01);
        }
        if (lp.has("tremolo")) {
            l.tremoloRate = lp.child("tremolo").get<double>("rate", 4.0);
            l.tremoloDepth = std::clamp(lp.child("tremolo").get<double>("depth", 0.5), 0.0, 1.0);
        }
        // With a notes list, base serves just as the reference for the sweep ratio. A freq of 440
        // with freqEnd 880 gives 2, so a note at 220 in that layer ends at 440.
        const double base = lp.has("freq") ? pitchOf(layers[i].at("freq"), lp, "freq") : 440.0;
        if (lp.has("freqEnd")) l.sweepTo = pitchOf(layers[i].at("freqEnd"), lp, "freqEnd") / base;
        l.expSweep = lp.get<std::string>("sweep", "exp") != "linear";
        if (lp.has("notes")) {
            const auto& notes = layers[i].at("notes");
            if (!notes.is_array()) lp.fail("notes", "must be a list of [note, start, length(, gain)]");
            for (std::size_t n = 0; n < notes.size(); ++n) {
                const auto& note = notes[n];
                const std::string key = fmt::format("notes[{}]", n);
                if (!note.is_array() || note.size() < 3 || !note[1].is_number() || !note[2].is_number())
                    lp.fail(key, "must be [note, start, length] or [note, start, length, gain]");
                // At 120 bpm, ["A4", 2, 1] starts at 1.0 s and lasts 0.5 s with gain 1.
                l.notes.push_back({pitchOf(note[0], lp, key), note[1].get<double>() * unit,
                                   note[2].get<double>() * unit, note.size() > 3 ? note[3].get<double>() : 1.0});
            }
        } else {
            l.notes.push_back({base, lp.get<double>("start", 0.0) * unit, lp.require<double>("length") * unit, 1.0});
        }
        // The default duration reaches to the end of the last release, so tails are kept.
        for (auto& n : l.notes) end = std::max(end, n.start + n.length + l.envelope.release);
        r.layers_.push_back(std::move(l));
    }
    // An explicit duration is in beats when the recipe has a bpm, and may be shorter than the
    // notes; render() cuts what does not fit.
    r.duration_ = p.has("duration") ? p.require<double>("duration") * (p.has("bpm") ? unit : 1.0) : end;
    if (r.duration_ <= 0) p.fail("duration", "must be above 0");
    return r;
}

std::vector<float> SoundRecipe::render() const {
    const auto frames = static_cast<std::size_t>(std::llround(duration_ * rate_));
    const auto fade = static_cast<std::size_t>(std::llround(loopFade_ * rate_));
    // The buffer runs past the end by the fade length, so the notes' tails there can be laid over
    // the head afterwards.
    std::vector<double> mix(frames + fade, 0.0);
    // One generator serves the whole recipe, so adding or lengthening a noise note changes the
    // noise in later ones.
    Noise noise(seed_);
    const double dt = 1.0 / rate_;
    for (const auto& l : layers_) {
        for (const auto& note : l.notes) {
            // A fresh filter per note keeps the ringing of one note out of the next.
            Biquad filter(l.filter.type, l.filter.q, rate_);
            const double span = note.length + l.envelope.release;
            const auto first = static_cast<std::size_t>(std::llround(note.start * rate_));
            const auto count = static_cast<std::size_t>(std::llround(span * rate_));
            double phase = 0;
            for (std::size_t k = 0; k < count && first + k < mix.size(); ++k) {
                const double t = static_cast<double>(k) * dt;
                // Progress through the held part, from 0 to 1. It stays at 1 during the release,
                // so pitch and cutoff sweeps finish at the gate.
                const double along = note.length > 0 ? std::min(1.0, t / note.length) : 1.0;
                double freq = note.freq;
                // With a ratio of 4, halfway through the note the exponential sweep is at 2 times
                // the start and the linear one at 2.5.
                if (l.sweepTo > 0) freq *= l.expSweep ? std::pow(l.sweepTo, along) : 1 + (l.sweepTo - 1) * along;
                if (l.vibratoDepth > 0) freq *= 1 + l.vibratoDepth * std::sin(tau * l.vibratoRate * t);
                // Phase is accumulated because freq changes from sample to sample; computing freq
                // * t would make the wave jump.
                phase += freq * dt;
                double s = wave(l.wave, phase, l.pulseWidth, noise);
                double cutoff = l.filter.cutoff;
                if (l.filter.cutoffEnd > 0) cutoff *= std::pow(l.filter.cutoffEnd / l.filter.cutoff, along);
                s = filter.step(s, cutoff);
                double amp = envelopeAt(l.envelope, t, note.length) * l.gain * note.gain;
                // Tremolo follows the time of the whole sound, so a layer's notes share one swing,
                // whereas vibrato restarts with each note. A depth of 0.5 moves the level between
                // 1 and 0.5.
                if (l.tremoloDepth > 0)
                    amp *= 1 - l.tremoloDepth * 0.5 * (1 - std::cos(tau * l.tremoloRate * (note.start + t)));
                mix[first + k] += s * amp;
            }
        }
    }
    // A loop's tail past its end is laid over its head, fading across, so the seam is silent.
    for (std::size_t i = 0; i < fade && i < frames; ++i) {
        // At i = 0 the head is wholly replaced by mix[frames], the sample that would have followed
        // the last one, so the wave carries on across the loop point. Halfway through the fade
        // each side counts half.
        const double w = static_cast<double>(i) / static_cast<double>(fade);
        mix[i] = mix[i] * w + mix[frames + i] * (1 - w);
    }
    mix.resize(frames);
    double peak = 0;
    for (double& s : mix) {
        s *= gain_;
        peak = std::max(peak, std::abs(s));
    }
    // Scales the mix to the requested peak: 0.4 with normalize 0.8 is doubled. A silent mix is
    // left alone, as its peak would be a zero divisor.
    if (normalize_ > 0 && peak > 0) {
        for (double& s : mix) s *= normalize_ / peak;
        peak = normalize_;
    }
    // Full scale itself is refused, so normalize must be below 1 for a mix that isn't silent.
    if (peak >= 1.0)
        throw ContentError(
            fmt::format("{}: key 'gain' gives a peak of {:.2f}, which clips; lower the gains", where_, peak));
    return {mix.begin(), mix.end()};
}

}  // namespace quorbel::qarn::tools
