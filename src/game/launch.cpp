/*
 * Settles where a run reads and writes before the game starts, and takes the data folder for it.
 * The executable's path feeds resolveFolders, whose Folders feed DataFolder::take; the object that
 * comes back keeps the folder's lock and the log sink for as long as it lives. Expected failures
 * return as ready-to-show text in a variant.
 */
#include "game/launch.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <optional>

#include "engine/core/log.hpp"
#include "state/data_folder_lock.hpp"

namespace quorbel::qarn::app {

namespace fs = std::filesystem;

// On Linux /proc/self/exe links to the running binary, so the result holds even when argv0 is a
// bare name found through PATH.
fs::path executablePath(const char* argv0) {
    std::error_code ec;
    auto self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self;
    return fs::absolute(argv0, ec);
}

// The first source given wins, and an empty variable counts as unset: XDG_DATA_HOME=/d gives
// /d/qarn, HOME=/h alone gives /h/.local/share/qarn. The --data-dir folder gets no qarn added.
std::variant<Folders, std::string> resolveFolders(const Options& options, const fs::path& executable) {
    Folders f;
    if (options.dataDir) {
        f.data = fs::absolute(*options.dataDir);
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        f.data = fs::path(xdg) / "qarn";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        f.data = fs::path(home) / ".local/share/qarn";
    } else {
        return std::string("no data folder: give --data-dir, or set XDG_DATA_HOME or HOME");
    }
    f.resources = executable.parent_path() / "resources";
    f.services = options.servicesDir ? fs::absolute(*options.servicesDir) : f.data / "services";
    // A missing folder passes; only something else standing in its place is refused.
    if (std::error_code ec; fs::exists(f.services, ec) && !fs::is_directory(f.services, ec))
        return fmt::format("{} {} is a file, not a folder", options.servicesDir ? "--services-dir" : "services folder",
                           f.services.string());
    if (options.contentDir) {
        f.content = fs::absolute(*options.contentDir);
    } else {
        const auto dir = executable.parent_path();
        // For /opt/q/bin/run this tries /opt/q/bin/content, then /opt/q/content; the first with
        // templates/ wins.
        for (const auto& candidate : {dir / "content", dir.parent_path() / "content"})
            if (fs::is_directory(candidate / "templates")) {
                f.content = candidate;
                break;
            }
        if (f.content.empty())
            return fmt::format(
                "no content found beside {} (looked for content/ there and one folder up); "
                "give --content-dir",
                executable.string());
    }
    if (!fs::is_directory(f.content / "templates"))
        return fmt::format("{} is not the game's content: it has no templates/ folder", f.content.string());
    return f;
}

// Member order matters: the sink goes before the mutex and file its callback uses, and the lock
// goes after the log is closed.
struct DataFolder::Held {
    fs::path path;
    std::optional<db::DataFolderLock> lock;
    std::mutex mutex;
    std::ofstream logFile;
    std::unique_ptr<eng::LogSink> sink;
};

DataFolder::DataFolder(std::unique_ptr<Held> held) : held_(std::move(held)) {}

DataFolder::~DataFolder() {
    held_->sink.reset();
    held_->logFile.flush();
}

const fs::path& DataFolder::path() const { return held_->path; }

std::variant<std::unique_ptr<DataFolder>, std::string> DataFolder::take(const Folders& folders) {
    auto held = std::make_unique<Held>();
    held->path = folders.data;
    std::error_code ec;
    if (fs::exists(folders.data, ec) && !fs::is_directory(folders.data, ec))
        return fmt::format("data folder {} is a file, not a folder", folders.data.string());
    if (!fs::exists(folders.data, ec)) {
        // Finds the nearest existing ancestor, since the first new folder would be made there:
        // with only /h present, /h/.local/share/qarn is tested at /h.
        auto existing = folders.data.parent_path();
        while (!existing.empty() && !fs::exists(existing, ec)) existing = existing.parent_path();
        if (::access(existing.c_str(), W_OK | X_OK) != 0)
            return fmt::format("data folder {} can't be made: {} is not writable", folders.data.string(),
                               existing.string());
    }
    if (fs::exists(folders.data, ec) && ::access(folders.data.c_str(), W_OK | X_OK) != 0)
        return fmt::format("data folder {} is not writable", folders.data.string());
    fs::create_directories(folders.data, ec);
    if (ec) return fmt::format("data folder {} can't be made: {}", folders.data.string(), ec.message());
    try {
        // An empty result is reported as another copy holding the folder, an exception as a folder
        // that can't be used.
        held->lock = db::DataFolderLock::tryAcquire(folders.data);
    } catch (const std::exception& e) {
        return fmt::format("data folder {} can't be used: {}", folders.data.string(), e.what());
    }
    if (!held->lock) return fmt::format("data folder {} is in use by another copy of the game", folders.data.string());

    // The log is the game's own file: a link planted in its place would have it write elsewhere.
    if (fs::is_symlink(fs::symlink_status(folders.data / "qarn.log", ec)))
        return fmt::format("{} is a symbolic link; the game writes its log only to a file of its own",
                           (folders.data / "qarn.log").string());
    held->logFile.open(folders.data / "qarn.log", std::ios::app);
    if (!held->logFile) return fmt::format("data folder {} is not writable (qarn.log)", folders.data.string());
    // Moving the unique_ptr below leaves Held where it is, so this address stays valid in the
    // callback.
    auto* h = held.get();
    held->sink = std::make_unique<eng::LogSink>(
        [h](eng::LogLevel level, std::string_view text) {
            // Keeps lines whole when several threads log at once.
            std::lock_guard lock(h->mutex);
            const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
            std::tm tm{};
            gmtime_r(&now, &tm);
            char stamp[32];
            // Twenty characters and the terminator fit the 32 bytes.
            std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
            h->logFile << stamp << ' ' << eng::levelName(level) << ' ' << text << '\n';
            h->logFile.flush();
        },
        eng::LogLevel::Debug);
    return std::unique_ptr<DataFolder>(new DataFolder(std::move(held)));
}

}  // namespace quorbel::qarn::app
