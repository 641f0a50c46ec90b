/*
 * Plays clips through OpenAL while keeping its own record of each voice, so a voice lives and ends
 * by elapsed clip time and not by asking the device. play() adds a voice and, where a device
 * exists, gives it an OpenAL source; a detached routine calls tick() each frame to advance the
 * voices, refresh their gain and drop finished ones. A voice without a source takes the same path
 * in silence. Pausing stops both the sound and the voice clock.
 */
#include "engine/audio/audio.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <filesystem>

#include "engine/app/app_signals.hpp"
#include "engine/assets/assets.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/audio/sound_clip.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"

namespace eng {
namespace {

Task<> driveAudio(std::weak_ptr<bool> alive) {
    while (!alive.expired()) {
        co_await nextFrame();
        // The Audio may have been destroyed during the wait, so the flag is checked again before
        // audio() is used.
        if (alive.expired()) co_return;
        audio().tick(clock().unscaledDeltaTime());
    }
}

ALCdevice* dev(void* d) { return static_cast<ALCdevice*>(d); }

}  // namespace

Audio& audio() { return Context::current().service<Audio>(); }

Audio::Audio() {
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    // A failure at any of the three steps undoes the earlier ones, context before device, and
    // leaves device_ null, which is what play() and the pause methods test.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        logInfo("audio: no sound device, playing silently");
    } else {
        device_ = device;
        context_ = context;
        canPauseDevice_ = alcIsExtensionPresent(device, "ALC_SOFT_pause_device") == ALC_TRUE;
        const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
        logInfo("audio: playing on '{}'", name ? name : "the default device");
    }
    // Runs at once up to its first nextFrame(), so audio() is not looked up while this constructor
    // is still running.
    spawn(driveAudio(alive_));
    pauseListener_ = ApplicationPauseSignal::connect([this](bool paused) { paused ? pauseAll() : resumeAll(); });
}

Audio::~Audio() {
    // Ends driveAudio() at its next check. After that the order matters: OpenAL refuses to delete
    // a buffer still attached to a source, so voices go before clips, and both before the context.
    alive_.reset();
    for (auto& v : voices_) release(v);
    voices_.clear();
    clips_.clear();  // buffers go while the context is still current
    if (context_) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context_));
    }
    if (device_) alcCloseDevice(dev(device_));
}

SoundClip& Audio::clip(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return *it->second;
    const auto file = assets().resolve(std::string(name) + ".wav");
    auto clip = std::make_unique<SoundClip>(SoundClip::decode(file, std::string(name)));
    // The map holds pointers, so the returned reference stays good as further clips are added. If
    // decoding throws, nothing is stored and a later call tries again.
    return *clips_.emplace(std::string(name), std::move(clip)).first->second;
}

bool Audio::hasClip(std::string_view name) const {
    std::error_code ec;
    return clips_.contains(name) || std::filesystem::is_regular_file(assets().resolve(std::string(name) + ".wav"), ec);
}

// The pointer leads into voices_ and is good only until a voice is added or erased. Ids start at
// 1, so 0 finds nothing.
Audio::Voice* Audio::find(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

const Audio::Voice* Audio::find(VoiceId id) const { return const_cast<Audio*>(this)->find(id); }

void Audio::applyGain(const Voice& v) {
    // A voice at volume 0.5 in a group with gain 0.4 sounds at 0.2.
    if (v.source) alSourcef(v.source, AL_GAIN, v.volume * mixer_.gainOf(v.group));
}

Audio::VoiceId Audio::play(std::string_view name, const Options& o) {
    SoundClip& c = clip(name);
    // The pitch floor keeps elapsed time moving in tick(); at pitch 0 a one-shot would never end.
    Voice v{nextId_++, o.group, std::max(0.f, o.volume), std::max(0.01f, o.pitch), o.loop, c.seconds()};
    if (device_) {
        if (const unsigned buffer = c.buffer(true)) {
            ALuint source = 0;
            // OpenAL holds an error until it is read, so an old one would look like a failure of
            // alGenSources. When that call does fail, the voice is still added, without a source.
            alGetError();  // start from a clean error state
            alGenSources(1, &source);
            if (alGetError() == AL_NO_ERROR) {
                v.source = source;
                alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
                alSourcei(source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
                // Places the source relative to the listener, so moving the listener does not
                // change how it sounds.
                alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
                alSourcef(source, AL_PITCH, v.pitch);
                applyGain(v);
                // While paused without device pausing, the source is left unstarted and
                // resumeAll() starts it. A paused device holds the sound by itself.
                if (!paused_ || canPauseDevice_) alSourcePlay(source);
            }
        }
    }
    voices_.push_back(v);
    return v.id;
}

void Audio::release(Voice& v) {
    // Safe to repeat: the source is zeroed after deletion, and silent voices never had one.
    if (!v.source) return;
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
    v.source = 0;
}

void Audio::stop(VoiceId id) {
    if (Voice* v = find(id)) {
        release(*v);
        std::erase_if(voices_, [id](const Voice& x) { return x.id == id; });
    }
}

bool Audio::playing(VoiceId id) const { return find(id) != nullptr; }

void Audio::setPitch(VoiceId id, float pitch) {
    if (Voice* v = find(id)) {
        v->pitch = std::max(0.01f, pitch);
        if (v->source) alSourcef(v->source, AL_PITCH, v->pitch);
    }
}

void Audio::setVolume(VoiceId id, float volume) {
    if (Voice* v = find(id)) {
        v->volume = std::max(0.f, volume);
        applyGain(*v);
    }
}

void Audio::stopAll() {
    for (auto& v : voices_) release(v);
    voices_.clear();
}

void Audio::pauseAll() {
    if (paused_) return;
    paused_ = true;
    if (!device_) return;
    if (canPauseDevice_) {
        // An extension function, so its address is asked for at run time and may be null.
        auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(dev(device_), "alcDevicePauseSOFT"));
        if (pause) pause(dev(device_));
    } else {
        for (auto& v : voices_)
            if (v.source) alSourcePause(v.source);
    }
}

void Audio::resumeAll() {
    if (!paused_) return;
    paused_ = false;
    if (!device_) return;
    if (canPauseDevice_) {
        auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(dev(device_), "alcDeviceResumeSOFT"));
        if (resume) resume(dev(device_));
    } else {
        for (auto& v : voices_)
            if (v.source) alSourcePlay(v.source);
    }
}

void Audio::tick(float seconds) {
    if (paused_) return;
    for (auto& v : voices_) {
        // Counts clip seconds, not real ones: a 2 second clip at pitch 2 ends after 1 second, at
        // pitch 0.5 after 4.
        v.elapsed += seconds * v.pitch;
        // Repeated every frame so that mixer changes reach voices already playing.
        applyGain(v);
    }
    // A one-shot is over once its clip has played through; its source is reused no more.
    for (auto& v : voices_)
        if (!v.loop && v.elapsed >= v.length) release(v);
    // Uses the same condition as the loop above, which must run first: erasing a voice does not
    // delete its OpenAL source.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.elapsed >= v.length; });
}

}  // namespace eng
