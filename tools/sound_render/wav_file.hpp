#pragma once
// Writes mono samples in [-1, 1] as a 16-bit PCM WAV file, through a temporary name so that
// two builds writing the same sound never leave half a file.

#include <filesystem>
#include <vector>

namespace quorbel::qarn::tools {

void writeWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate);

}  // namespace quorbel::qarn::tools
