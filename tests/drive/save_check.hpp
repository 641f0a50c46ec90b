#pragma once
// What must hold of a save at any moment, also right after the process was killed: the file is
// sound, every reference points at a row, no chip lies in two places and no balance is negative.

#include <filesystem>
#include <string>

namespace drive {

/// Empty when the save at `file` holds, else what is wrong with it.
std::string checkSave(const std::filesystem::path& file);

}  // namespace drive
