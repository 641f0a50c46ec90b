/*
 * Writes the header field by field and then the samples to a temporary file beside the target,
 * which takes the target's name at the end.
 */
#include "wav_file.hpp"

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace quorbel::qarn::tools {
namespace {

void put32(std::ofstream& out, std::uint32_t v) {
    // Lowest byte first, as WAV requires, whatever the host's byte order.
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    out.write(b, 4);
}
void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

}  // namespace

void writeWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate) {
    std::filesystem::create_directories(file.parent_path());
    // The process id keeps concurrent builds apart, and staying in the same folder lets the rename
    // replace the target in one step.
    auto temp = file;
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + temp.string());
        const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
        out.write("RIFF", 4);
        // The 36 counts the header bytes after this field: 44100 samples make 88200 data bytes and
        // a value of 88236.
        put32(out, 36 + bytes);
        out.write("WAVEfmt ", 8);
        put32(out, 16);
        put16(out, 1);  // PCM
        put16(out, 1);  // mono
        put32(out, static_cast<std::uint32_t>(sampleRate));
        put32(out, static_cast<std::uint32_t>(sampleRate) * 2);
        put16(out, 2);
        put16(out, 16);
        out.write("data", 4);
        put32(out, bytes);
        for (float s : samples)
            put16(out,
                  static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767))));
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    // The stream's scope has ended, so its buffer is flushed before the rename.
    std::filesystem::rename(temp, file);
}

}  // namespace quorbel::qarn::tools
