/*
 * Turns a WAV file into 16-bit mono or stereo samples in memory and hands them to OpenAL when a
 * voice first needs them. The samples stay after the upload, so decoding works without a device
 * and the buffer can be made later. A clip owns its buffer alone: moves pass the id on and the
 * destructor deletes it.
 */
#include "engine/audio/sound_clip.hpp"

#include <AL/al.h>
#include <SDL.h>
#include <fmt/format.h>

#include <cstring>
#include <utility>

#include "engine/scene/props.hpp"

namespace eng {

SoundClip SoundClip::decode(const std::filesystem::path& file, std::string name) {
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &format, &data, &length))
        throw ContentError(fmt::format("{}: cannot read the sound ({})", file.string(), SDL_GetError()));
    SoundClip clip;
    clip.name_ = std::move(name);
    // Mono stays mono; two or more channels become stereo.
    clip.channels_ = format.channels > 1 ? 2 : 1;
    clip.rate_ = format.freq;
    SDL_AudioCVT cvt;
    // The same rate is given for source and target, so nothing is resampled. The result is
    // negative on failure, 0 when the samples already fit and 1 when they need converting.
    const int build = SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS,
                                        static_cast<Uint8>(clip.channels_), format.freq);
    if (build < 0) {
        SDL_FreeWAV(data);
        throw ContentError(fmt::format("{}: unsupported sound format ({})", file.string(), SDL_GetError()));
    }
    // SDL converts in place, so the array must have room for the largest intermediate size,
    // len_mult times the input.
    std::vector<Uint8> bytes(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(bytes.data(), data, length);
    // Freed as soon as the copy exists, so the throw below has nothing of SDL's to release.
    SDL_FreeWAV(data);
    std::size_t converted = length;
    if (build > 0) {
        cvt.buf = bytes.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) < 0)
            throw ContentError(fmt::format("{}: cannot convert the sound ({})", file.string(), SDL_GetError()));
        converted = static_cast<std::size_t>(cvt.len_cvt);
    }
    clip.samples_.resize(converted / sizeof(std::int16_t));
    std::memcpy(clip.samples_.data(), bytes.data(), clip.samples_.size() * sizeof(std::int16_t));
    // A frame is one sample per channel: 88200 stereo samples are 44100 frames, one second at
    // 44100 Hz.
    const auto frames = clip.samples_.size() / static_cast<std::size_t>(clip.channels_);
    clip.seconds_ = clip.rate_ > 0 ? static_cast<float>(frames) / static_cast<float>(clip.rate_) : 0.f;
    return clip;
}

// Zeroing the source's id keeps its destructor from deleting the buffer that moved here.
SoundClip::SoundClip(SoundClip&& o) noexcept
    : name_(std::move(o.name_)),
      samples_(std::move(o.samples_)),
      channels_(o.channels_),
      rate_(o.rate_),
      seconds_(o.seconds_),
      buffer_(std::exchange(o.buffer_, 0)) {}

SoundClip& SoundClip::operator=(SoundClip&& o) noexcept {
    if (this != &o) {
        if (buffer_) alDeleteBuffers(1, &buffer_);
        name_ = std::move(o.name_);
        samples_ = std::move(o.samples_);
        channels_ = o.channels_;
        rate_ = o.rate_;
        seconds_ = o.seconds_;
        buffer_ = std::exchange(o.buffer_, 0);
    }
    return *this;
}

SoundClip::~SoundClip() {
    if (buffer_) alDeleteBuffers(1, &buffer_);
}

// Without a device nothing is remembered, so a later call with one open still uploads.
unsigned SoundClip::buffer(bool deviceOpen) {
    if (buffer_ || !deviceOpen || samples_.empty()) return buffer_;
    ALuint b = 0;
    alGetError();  // start from a clean error state
    alGenBuffers(1, &b);
    alBufferData(b, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples_.data(),
                 static_cast<ALsizei>(samples_.size() * sizeof(std::int16_t)), rate_);
    if (alGetError() != AL_NO_ERROR) {
        // buffer_ is still 0 here, so the next call tries again.
        alDeleteBuffers(1, &b);
        return 0;
    }
    buffer_ = b;
    return buffer_;
}

}  // namespace eng
