#pragma once
// Sound for the whole game: the OpenAL device, clips by name, voices and the mixer. A caller
// may rely on this: without a sound device (or with ALSOFT_DRIVERS=null and no output) the
// game is silent but everything behaves the same (voices start, report playing for their
// clip's length and end), after one log line; it never fails to start. Voice state follows
// the game's unscaled clock, so tests and the harness see the same as a player. Clips are
// WAV files under content/sounds/ ("sounds/click" is content/sounds/click.wav).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/signals/signal.hpp"

namespace eng {

class SoundClip;

class Audio {
public:
    struct Options {
        std::string group = "sfx";
        float volume = 1;
        float pitch = 1;
        bool loop = false;
    };
    /// A playing sound; 0 is none.
    using VoiceId = std::uint32_t;

    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// Whether sound reaches a device (false: silent but working).
    bool audible() const { return device_ != nullptr; }
    Mixer& mixer() { return mixer_; }

    /// The clip so named, decoded once; ContentError naming the file if missing.
    SoundClip& clip(std::string_view name);
    /// Whether `clip(name)` would find the clip (decoded already, or its file is there).
    bool hasClip(std::string_view name) const;

    VoiceId play(std::string_view clip, const Options& options);
    void stop(VoiceId voice);
    bool playing(VoiceId voice) const;
    void setPitch(VoiceId voice, float pitch);
    void setVolume(VoiceId voice, float volume);
    void stopAll();
    std::size_t voiceCount() const { return voices_.size(); }

    /// The application pauses (minimised, or the phone's home button): everything holds.
    /// Done by itself on ApplicationPauseSignal.
    void pauseAll();
    void resumeAll();
    bool paused() const { return paused_; }

    /// Advances voice time and applies mixer volumes; run once per frame by the service.
    void tick(float unscaledSeconds);

private:
    struct Voice {
        VoiceId id;
        std::string group;
        float volume, pitch;
        bool loop;
        float length;       // seconds of the clip at pitch 1
        float elapsed = 0;  // clip seconds played
        unsigned source = 0;
    };
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    void release(Voice& v);
    void applyGain(const Voice& v);

    void* device_ = nullptr;
    void* context_ = nullptr;
    bool canPauseDevice_ = false;
    bool paused_ = false;
    Mixer mixer_;
    std::map<std::string, std::unique_ptr<SoundClip>, std::less<>> clips_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Connection pauseListener_;
};

Audio& audio();  // the current context's sound

}  // namespace eng
