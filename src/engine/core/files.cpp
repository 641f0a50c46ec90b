/*
 * Wraps POSIX sync and rename so that a file is replaced whole or not at all. writeDurably builds
 * on the other steps: write a temporary file, sync it, rename it, sync the folder.
 */
#include "engine/core/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

namespace eng::files {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void raise(const std::string& what, const fs::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

std::mutex watchMutex;
std::function<void()> stepWatch;

// The observer is copied under the lock and run outside it, so it may call watchSteps itself
// without a deadlock.
void beforeStep() {
    std::function<void()> watch;
    {
        const std::lock_guard lock(watchMutex);
        watch = stepWatch;
    }
    if (watch) watch();
}

void syncPath(const fs::path& path, int flags) {
    beforeStep();
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) raise("cannot open for sync", path);
    const int rc = ::fsync(fd);
    ::close(fd);
    if (rc != 0) raise("cannot sync", path);
}

}  // namespace

void watchSteps(std::function<void()> beforeStep) {
    const std::lock_guard lock(watchMutex);
    stepWatch = std::move(beforeStep);
}

void syncFile(const fs::path& path) { syncPath(path, O_RDONLY); }

// A bare name such as "a.json" has an empty parent path, which stands for the working folder.
void syncFolder(const fs::path& folder) { syncPath(folder.empty() ? fs::path(".") : folder, O_RDONLY | O_DIRECTORY); }

void durableRename(const fs::path& from, const fs::path& to) {
    beforeStep();
    if (::rename(from.c_str(), to.c_str()) != 0) raise("cannot rename to " + to.string(), from);
    syncFolder(to.parent_path());
}

void writeDurably(const fs::path& path, const std::string& bytes) {
    // The temporary file sits in the same folder, since a rename can't cross file systems.
    const fs::path tmp = path.string() + ".tmp";
    try {
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            if (!out) raise("cannot write", tmp);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out.flush();
            // Buffered bytes may fail only when flushed, so the stream is checked again after it.
            if (!out) raise("cannot write", tmp);
        }
        // The data must be on the disk before the rename; otherwise a crash could leave the final
        // name on incomplete contents.
        syncFile(tmp);
        durableRename(tmp, path);
    } catch (...) {
        // A write that failed (a full disk, for one) leaves nothing beside the file it was for.
        std::error_code ec;
        // The error_code form doesn't throw, so the first failure is the one the caller sees.
        fs::remove(tmp, ec);
        throw;
    }
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) raise("cannot read", path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::uintmax_t sizeOf(const fs::path& path) {
    std::error_code ec;
    const auto n = fs::file_size(path, ec);
    return ec ? 0 : n;
}

}  // namespace eng::files
