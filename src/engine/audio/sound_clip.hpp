#pragma once
// A sound decoded from a WAV file (any format SDL reads, kept as 16-bit samples) and, when
// there is a sound device, uploaded once into a buffer that every voice playing it shares.
// A missing or unreadable file is a ContentError naming it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

class SoundClip {
public:
    /// Decodes `file`; `name` is how content refers to it ("sounds/click").
    static SoundClip decode(const std::filesystem::path& file, std::string name);

    SoundClip() = default;
    SoundClip(SoundClip&& o) noexcept;
    SoundClip& operator=(SoundClip&& o) noexcept;
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;
    ~SoundClip();

    const std::string& name() const { return name_; }
    float seconds() const { return seconds_; }
    int channels() const { return channels_; }
    int sampleRate() const { return rate_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }

    /// The device buffer, made on first use; 0 without a device.
    unsigned buffer(bool deviceOpen);

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    int channels_ = 1, rate_ = 44100;
    float seconds_ = 0;
    unsigned buffer_ = 0;
};

}  // namespace eng
