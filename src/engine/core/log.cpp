/*
 * Passes each line to standard error and to the installed sinks, each with its own lowest level.
 * One registry holds them all, and its lock is held while sinks run, so lines from several threads
 * come one after another.
 */
#include "engine/core/log.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <mutex>
#include <vector>

namespace eng {
namespace {

struct Sink {
    int id;
    LogLevel minimum;
    LogSink::Fn fn;
};

struct Registry {
    // Recursive because a sink may itself log or change sinks on the thread that already holds the
    // lock.
    std::recursive_mutex mutex;
    std::vector<Sink> sinks;
    int nextId = 1;
    LogLevel console = LogLevel::Info;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

std::string_view levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void log(LogLevel level, std::string_view text) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // A string_view need not end in a zero byte, so the length is passed along.
    if (level >= r.console) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    // Copy: a sink may install or remove sinks while it runs.
    auto sinks = r.sinks;
    for (auto& s : sinks)
        if (level >= s.minimum) s.fn(level, text);
}

void logCurrentException(std::string_view doing) {
    try {
        // Rethrows the exception being handled to learn its type; with none in flight this would
        // end the program.
        throw;
    } catch (const std::exception& e) {
        logError("{}: {}", doing, e.what());
    } catch (...) {
        logError("{}: unknown error", doing);
    }
}

LogSink::LogSink(Fn fn, LogLevel minimum) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    id_ = r.nextId++;
    r.sinks.push_back({id_, minimum, std::move(fn)});
}

// Takes the lock, so it waits for a line another thread is still delivering.
LogSink::~LogSink() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.sinks, [this](const Sink& s) { return s.id == id_; });
}

void setConsoleLevel(LogLevel level) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.console = level;
}

}  // namespace eng
