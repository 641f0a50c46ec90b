#pragma once
// The engine's log: one line per call, fanned out to every installed sink (the console, the
// game's log file, a test's capture). Sinks are RAII: a LogSink stops hearing when destroyed.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view levelName(LogLevel level);

/// Writes one line to every sink. Thread-safe; sinks are called on the caller's thread.
void log(LogLevel level, std::string_view text);

template <class... A>
void logInfo(fmt::format_string<A...> f, A&&... a) {
    log(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void logWarning(fmt::format_string<A...> f, A&&... a) {
    log(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void logError(fmt::format_string<A...> f, A&&... a) {
    log(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void logDebug(fmt::format_string<A...> f, A&&... a) {
    log(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
}

/// Logs the exception in flight (call from a catch block) with what was being done.
void logCurrentException(std::string_view doing);

/// A receiver of log lines, installed for its lifetime.
class LogSink {
public:
    using Fn = std::function<void(LogLevel, std::string_view)>;
    explicit LogSink(Fn fn, LogLevel minimum = LogLevel::Info);
    ~LogSink();
    LogSink(const LogSink&) = delete;
    LogSink& operator=(const LogSink&) = delete;

private:
    int id_;
};

/// Lowest level written to standard error (default Info; tests raise it to keep output short).
void setConsoleLevel(LogLevel level);

}  // namespace eng
