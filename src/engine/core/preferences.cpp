/*
 * Keeps typed values in memory and saves them as one JSON document. Changes only mark the set
 * dirty; a save turns all values into text and either writes it directly or, once automatic saving
 * is on, hands it to a writer thread. The writer's mutex guards the pending text and the flags
 * that flush and stopWriter rely on, while the values themselves stay out of the thread's reach.
 */
#include "engine/core/preferences.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/app/app_signals.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/context.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"

namespace eng {

Preferences& preferences() { return Context::current().service<Preferences>(); }

namespace {

// Logs a failure instead of passing it on, so a full disk doesn't end the frame routine or a
// signal handler.
void saveLogged(Preferences& p) {
    try {
        p.save();
    } catch (const std::exception& e) {
        logError("preferences could not be saved: {}", e.what());
    }
}

Task<> saveEachFrame() {
    for (;;) {
        co_await endOfFrame();
        if (preferences().dirty()) saveLogged(preferences());
    }
}

}  // namespace

// A second call does nothing, so there is one thread and one routine per object.
void Preferences::saveAtEveryFrameEnd() {
    if (autoSaving_) return;
    autoSaving_ = true;
    writer_ = std::make_unique<Writer>();
    writer_->thread = std::thread([w = writer_.get()] {
        std::unique_lock lock(w->mutex);
        while (true) {
            w->wake.wait(lock, [w] { return w->stopping || w->next; });
            // Waking without a text means stopping was asked for. A text still pending is written
            // first, and the loop then comes back here to leave.
            if (!w->next) return;
            auto [file, text] = std::move(*w->next);
            // Moving out of an optional leaves it engaged, so it must be emptied or the same slot
            // would be taken again.
            w->next.reset();
            // Set under the same lock that emptied the slot, so flush can't see an idle writer
            // between the two.
            w->busy = true;
            // The disk is slow; without the lock held, a save can hand over newer text meanwhile.
            lock.unlock();
            try {
                files::writeDurably(file, text);
            } catch (const std::exception& e) {
                logError("preferences could not be saved: {}", e.what());
            }
            lock.lock();
            w->busy = false;
            w->written.notify_all();
        }
    });
    spawn(saveEachFrame());
    lifecycle_.push_back(ApplicationPauseSignal::connect([this](bool paused) {
        if (!paused) return;
        saveLogged(*this);
        // Waits for the disk, since a paused app may be ended without further notice.
        flush();
    }));
    lifecycle_.push_back(ApplicationQuitSignal::connect([this] {
        saveLogged(*this);
        flush();
    }));
}

void Preferences::flush() {
    if (!writer_) return;
    std::unique_lock lock(writer_->mutex);
    writer_->written.wait(lock, [w = writer_.get()] { return !w->busy && !w->next; });
}

void Preferences::stopWriter() {
    if (!writer_) return;
    {
        std::lock_guard lock(writer_->mutex);
        writer_->stopping = true;  // what is handed over is still written
    }
    writer_->wake.notify_all();
    writer_->thread.join();
    writer_.reset();
}

// The last save may only hand its text over, so the writer is stopped after it, which finishes
// that text. Nothing may escape a destructor, hence the catch.
Preferences::~Preferences() {
    try {
        save();
    } catch (...) {
        logCurrentException("saving preferences");
    }
    stopWriter();
}

void Preferences::open(std::filesystem::path file) {
    flush();  // the file read back is the one written last
    file_ = std::move(file);
    values_.clear();
    dirty_ = false;
    std::ifstream in(file_, std::ios::binary);
    // No file, as on a first start, leaves the set empty and the getters answer with their
    // fallbacks.
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    try {
        const auto doc = nlohmann::json::parse(text.str());
        if (!doc.is_object()) throw std::runtime_error("not an object");
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const auto& v = it.value();
            // Integers are tested first because is_number is true for them too: 3 is kept as a
            // long long, 3.0 as a double. Booleans, nulls, arrays and objects are skipped.
            if (v.is_number_integer())
                values_[it.key()] = v.get<long long>();
            else if (v.is_number())
                values_[it.key()] = v.get<double>();
            else if (v.is_string())
                values_[it.key()] = v.get<std::string>();
        }
    } catch (const std::exception& e) {
        values_.clear();
        auto aside = file_;
        aside += ".damaged";
        std::error_code ec;
        // Moved aside so that the next save doesn't overwrite it.
        std::filesystem::rename(file_, aside, ec);
        logWarning("preferences {} are damaged ({}); starting from defaults, the old file is kept as {}",
                   file_.string(), e.what(), aside.filename().string());
    }
}

// The stored type must match: a value kept as a double or a string gives the fallback, with no
// conversion.
int Preferences::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<long long>(&it->second)) return static_cast<int>(*v);
    return fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<double>(&it->second)) return static_cast<float>(*v);
    return fallback;
}

std::string Preferences::getString(std::string_view key, std::string fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

// Setting an equal value leaves the set clean and causes no write. The type counts too, so an
// integer 1 replaced by 1.0 is a change.
void Preferences::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_.insert_or_assign(std::string(key), std::move(value));
    dirty_ = true;
}

void Preferences::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Preferences::save() {
    // Before open there is no path, so changes stay in memory and remain dirty.
    if (!dirty_ || file_.empty()) return;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) std::visit([&](const auto& v) { doc[key] = v; }, value);
    // Text that isn't valid UTF-8 gets replacement characters; the default handler would throw and
    // block the whole save.
    write(doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    // Cleared only after write returns, so when a direct write throws, a later save tries again.
    dirty_ = false;
}

void Preferences::write(const std::string& text) {
    if (!writer_) return files::writeDurably(file_, text);
    {
        std::lock_guard lock(writer_->mutex);
        // Replaces a text still waiting. Each text is the full document, so only the newest
        // matters: three quick saves may cause one write.
        writer_->next.emplace(file_, text);
    }
    writer_->wake.notify_one();
}

}  // namespace eng
