#include "engine/core/preferences.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/context.hpp"
#include "engine/core/log.hpp"

namespace eng {

namespace {

[[noreturn]] void failWith(const std::filesystem::path& path, const char* what) {
    throw std::system_error(errno, std::generic_category(), std::string(what) + " " + path.string());
}

void writeFlushed(const std::filesystem::path& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) failWith(path, "cannot create");
    std::size_t written = 0;
    while (written < bytes.size()) {
        const auto n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            failWith(path, "cannot write");
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        failWith(path, "cannot flush");
    }
    ::close(fd);
}

void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Preferences& preferences() { return Context::current().service<Preferences>(); }

Preferences::~Preferences() {
    try {
        save();
    } catch (...) {
        logCurrentException("saving preferences");
    }
}

void Preferences::open(std::filesystem::path file) {
    file_ = std::move(file);
    values_.clear();
    dirty_ = false;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    try {
        const auto doc = nlohmann::json::parse(text.str());
        if (!doc.is_object()) throw std::runtime_error("not an object");
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const auto& v = it.value();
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
        std::filesystem::rename(file_, aside, ec);
        logWarning("preferences {} are damaged ({}); starting from defaults, the old file is kept as {}",
                   file_.string(), e.what(), aside.filename().string());
    }
}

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
    if (!dirty_ || file_.empty()) return;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) std::visit([&](const auto& v) { doc[key] = v; }, value);
    auto temp = file_;
    temp += ".tmp";
    writeFlushed(temp, doc.dump(2) + "\n");
    std::filesystem::rename(temp, file_);
    syncFolder(file_.parent_path().empty() ? std::filesystem::path(".") : file_.parent_path());
    dirty_ = false;
}

}  // namespace eng
