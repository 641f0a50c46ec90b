/*
 * Builds all samples in memory first, so the sizes in the header are known before anything is
 * written and no seeking back is needed.
 */
#pragma once
// Writes a short quiet tone as a mono 16-bit WAV, for tests that play sounds.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace test {

inline void writeTone(const std::filesystem::path& file, double seconds, int rate = 22050) {
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::int16_t> samples(frames);
    for (std::uint32_t i = 0; i < frames; ++i) samples[i] = static_cast<std::int16_t>(3000 * std::sin(i * 0.1));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Writes the bytes as they lie in memory, which matches WAV's byte order on little-endian
    // machines.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // 36 header bytes follow this field, then two bytes per sample: one second at 22050 gives
    // 44136.
    u32(36 + frames * 2);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(static_cast<std::uint32_t>(rate)), u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2), u16(16);
    out << "data";
    u32(frames * 2);
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(frames * 2));
}

}  // namespace test
