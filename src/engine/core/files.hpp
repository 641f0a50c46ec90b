#pragma once
// Small durable file operations for saves: a file's bytes and a rename reach the disk before
// these return. Errors raise std::system_error naming the path.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace eng::files {

/// Flushes a file's data to the disk.
void syncFile(const std::filesystem::path& path);
/// Flushes a folder's entries (after a rename or delete inside it).
void syncFolder(const std::filesystem::path& folder);
/// Renames `from` to `to` (replacing `to`) and flushes the folder.
void durableRename(const std::filesystem::path& from, const std::filesystem::path& to);
/// Writes `bytes` to `path` through a temporary name, flushed, then renamed into place.
void writeDurably(const std::filesystem::path& path, const std::string& bytes);
std::string readAll(const std::filesystem::path& path);
/// Size in bytes; 0 when the file does not exist.
std::uintmax_t sizeOf(const std::filesystem::path& path);

/// Installs (or, given nothing, removes) the process's observer of the durable steps above: it
/// runs before every flush of a file or a folder and before every rename, on whichever thread
/// writes. A crash test uses it to stop the process between the steps of a file exchange.
void watchSteps(std::function<void()> beforeStep);

}  // namespace eng::files
