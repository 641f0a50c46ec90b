#pragma once
// Key-value preferences kept on the device across launches (not part of the save). A caller
// may rely on this: values read back with the type they were written with (another type
// reads as the fallback), and save() replaces the file atomically, so a crash leaves either
// the old or the new file. A damaged file reads as empty, is kept aside and is logged. Once
// saving at every frame end, the file is written on a thread of its own, so a slow disk never
// holds a frame; pausing, quitting and destruction wait until it is on the disk.

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "engine/signals/signal.hpp"

namespace eng {

class Preferences {
public:
    Preferences() = default;
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// Reads `file`; without one, preferences live in memory only.
    void open(std::filesystem::path file);
    const std::filesystem::path& file() const { return file_; }

    bool has(std::string_view key) const { return values_.contains(key); }
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string fallback = {}) const;

    void setInt(std::string_view key, int value) { set(key, static_cast<long long>(value)); }
    void setFloat(std::string_view key, float value) { set(key, static_cast<double>(value)); }
    void setString(std::string_view key, std::string value) { set(key, std::move(value)); }
    void remove(std::string_view key);

    bool dirty() const { return dirty_; }
    /// Writes pending changes: a temporary file, flushed to disk, renamed over the old one.
    /// The frame loop calls it at the end of a frame with changes, and on pause and quit.
    void save();
    /// From now on pending changes are written at the end of every frame, and at once when
    /// the application pauses or quits (no frame runs while paused).
    void saveAtEveryFrameEnd();
    /// Returns once every change saved so far is on the disk.
    void flush();

private:
    using Value = std::variant<long long, double, std::string>;
    void set(std::string_view key, Value value);

    /// Writes the newest text handed to it; older texts not yet written are skipped.
    struct Writer {
        std::mutex mutex;
        std::condition_variable wake, written;
        std::optional<std::pair<std::filesystem::path, std::string>> next;
        bool busy = false, stopping = false;
        std::thread thread;
    };
    void write(const std::string& text);
    void stopWriter();

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    std::unique_ptr<Writer> writer_;
    bool dirty_ = false;
    bool autoSaving_ = false;
    std::vector<Connection> lifecycle_;
};

Preferences& preferences();  // the current context's preferences

}  // namespace eng
