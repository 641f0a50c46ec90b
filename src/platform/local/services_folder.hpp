#pragma once
// The folder the stand-ins keep their state in, readable by a person: switches in
// services.json (written with working defaults on first use, re-read whenever it changes),
// state files written atomically, and JSON-lines journals. Nothing leaves the machine.

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace quorbel::qarn::platform {

class ServicesFolder {
public:
    explicit ServicesFolder(std::filesystem::path folder);

    const std::filesystem::path& path() const { return folder_; }

    /// One service's switches: its defaults with services.json's values over them.
    nlohmann::json switches(std::string_view service);
    bool flag(std::string_view service, std::string_view key);
    double number(std::string_view service, std::string_view key);
    std::string text(std::string_view service, std::string_view key);

    /// A state file ("social.json"): its object, or an empty one when missing or damaged.
    nlohmann::json readState(std::string_view file) const;
    void writeState(std::string_view file, const nlohmann::json& state) const;
    /// Appends one line to a journal ("analytics.jsonl"), stamped with the game's wall time.
    void appendLine(std::string_view file, const nlohmann::json& entry) const;

    static const nlohmann::json& defaults();

private:
    void reloadIfChanged();
    /// The switch `key` of `service`, or null; valid until the next reload.
    const nlohmann::json* find(std::string_view service, std::string_view key);

    std::filesystem::path folder_;
    std::filesystem::file_time_type seen_{};
    std::uintmax_t seenSize_ = 0;
    bool loaded_ = false;
    // The merged switches, parsed once per change of the file: the stand-ins read them many
    // times a frame.
    std::shared_ptr<const nlohmann::json> current_;
};

}  // namespace quorbel::qarn::platform
