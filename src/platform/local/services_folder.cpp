#include "platform/local/services_folder.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "engine/core/clock.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"

namespace quorbel::qarn::platform {

using nlohmann::json;

ServicesFolder::ServicesFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
}

// Serves both as the content of a newly written services.json and as the base that each load is
// merged over, so a switch added here also reaches players' folders whose file is older.
const json& ServicesFolder::defaults() {
    static const json d = {
        {"device",
         {{"reachable", true},
          {"language", ""},
          {"density", 1.0},
          {"safeArea", {0, 0, 0, 0}},
          {"openUrls", false},
          {"restart", true}}},
        {"notificationPermission", {{"answer", "ask"}, {"delaySeconds", 0.3}}},
        {"review", {{"answer", "ask"}, {"delaySeconds", 0.3}}},
        {"socialLogin", {{"answer", "ask"}, {"delaySeconds", 0.5}}},
        {"backend",
         {{"delaySeconds", 0.1},
          {"titleId", "QARN-LOCAL"},
          {"down", false},
          {"titleData",
           {{"ForcedUpdate", R"({"Android":["1.0.0"],"IOS":["1.0.0"]})"},
            {"SkipRebootForGeneratorPrices", "{}"},
            {"SpecialEvents", "{}"},
            {"SpecialOffers", "a"},
            {"AdsSwitcher", "a"}}}}},
        {"analytics", {{"enabled", true}, {"dependencies", "available"}}},
        {"attribution",
         {{"enabled", true},
          {"delaySeconds", 0.2},
          {"conversion", "success"},
          {"appOpen", "none"},
          {"conversionData", {{"af_status", "Organic"}, {"af_message", "organic install"}}}}},
        {"crashMetadata", {{"enabled", true}}},
        {"notifications", {{"enabled", true}}},
        {"store",
         {{"answer", "ask"},
          {"delaySeconds", 0.5},
          {"currency", "EUR"},
          {"products",
           {{"gems_01", 1.99},
            {"gems_02", 4.99},
            {"gems_03", 9.99},
            {"gems_04", 19.99},
            {"coins_pack_01", 0.99},
            {"coins_pack_02", 2.99},
            {"starterpack_01", 2.99},
            {"starterpack_02", 4.99},
            {"starterpack_b_01", 3.99},
            {"special_coins_01", 4.99},
            {"special_energy_01", 4.99},
            {"special_mix_01", 7.99},
            {"paying_bundle_01", 9.99},
            {"paying_bundle_02", 14.99},
            {"npspecialoffer_01", 0.99},
            {"piggy_bank_01", 3.99}}}}},
        {"adverts",
         {{"answer", "ask"},
          {"available", true},
          {"seconds", 5.0},
          {"delaySeconds", 0.3},
          {"rewardDelaySeconds", 0.0},
          {"network", "SandboxNetwork"},
          {"revenue", 0.0125}}},
    };
    return d;
}

void ServicesFolder::reloadIfChanged() {
    const auto file = folder_ / "services.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        try {
            // After a successful write the code goes on to load the new file like any other.
            eng::files::writeDurably(file, defaults().dump(2) + "\n");
            eng::logInfo("services: wrote default switches to {}", file.string());
        } catch (const std::exception& e) {
            // A full disk, for one: the stand-ins run on their defaults, and the game goes on to
            // tell the player about the disk when its save cannot be written either.
            if (!loaded_) eng::logWarning("services: the default switches could not be written: {}", e.what());
            // The file is still absent at the next lookup, so the write is tried again then, but
            // without repeating the warning.
            loaded_ = true;
            current_ = std::make_shared<const json>(defaults());
            return;
        }
    }
    const auto stamp = std::filesystem::last_write_time(file, ec);
    const auto size = std::filesystem::file_size(file, ec);
    // The size is compared as well, because two saves close together can carry the same time on a
    // file system with coarse stamps.
    if (loaded_ && stamp == seen_ && size == seenSize_) return;
    // Remembered before parsing, so a damaged file is reported once and not again at each lookup
    // until it is edited.
    seen_ = stamp;
    seenSize_ = size;
    loaded_ = true;
    // Starts from the defaults and not from the last switches, so a key deleted from the file
    // returns to its default.
    json merged = defaults();
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        const json given = json::parse(text.str());
        for (auto it = given.begin(); it != given.end(); ++it) {
            if (!it.value().is_object()) continue;
            // Merges service by service and key by key, but no deeper. {"store": {"delaySeconds":
            // 2}} keeps the default currency and products, while a "products" entry replaces the
            // whole list: with just gems_01 in it, gems_02 is unknown to the store.
            for (auto kv = it.value().begin(); kv != it.value().end(); ++kv) merged[it.key()][kv.key()] = kv.value();
        }
    } catch (const json::exception& e) {
        eng::logWarning("services: {} is damaged ({}); using the defaults", file.string(), e.what());
    }
    // A new object replaces the old one, which is not altered in place.
    current_ = std::make_shared<const json>(std::move(merged));
}

json ServicesFolder::switches(std::string_view service) {
    reloadIfChanged();
    return current_->value(std::string(service), json::object());
}

// Gives null for an unknown service or key. The pointer leads into the current switches and may
// not outlast the next lookup, which can replace them; flag, number and text copy the value at
// once.
const json* ServicesFolder::find(std::string_view service, std::string_view key) {
    reloadIfChanged();
    const auto s = current_->find(service);
    if (s == current_->end() || !s->is_object()) return nullptr;
    const auto it = s->find(key);
    return it == s->end() ? nullptr : &*it;
}

// A value of another type counts as missing: the string "true" gives false here, and "2" gives 0
// in number, though a whole 2 without quotes is accepted there.
bool ServicesFolder::flag(std::string_view service, std::string_view key) {
    const auto* v = find(service, key);
    return v && v->is_boolean() && v->get<bool>();
}

double ServicesFolder::number(std::string_view service, std::string_view key) {
    const auto* v = find(service, key);
    return v && v->is_number() ? v->get<double>() : 0.0;
}

std::string ServicesFolder::text(std::string_view service, std::string_view key) {
    const auto* v = find(service, key);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

// Callers get an object in each case, empty when the file is missing, damaged or holds something
// else, so they can use value() and [] without checking. A damaged file stays on disk until the
// next writeState replaces it.
json ServicesFolder::readState(std::string_view file) const {
    std::ifstream in(folder_ / file, std::ios::binary);
    if (!in) return json::object();
    try {
        json state = json::parse(in);
        return state.is_object() ? state : json::object();
    } catch (const json::exception&) {
        eng::logWarning("services: {} is damaged; starting it afresh", (folder_ / file).string());
        return json::object();
    }
}

// Replaces the whole file, so a caller that changes one key has to read the state first and write
// all of it back. A failed write can throw. Bytes that are not valid UTF-8 are replaced, where
// dump would otherwise throw on them.
void ServicesFolder::writeState(std::string_view file, const json& state) const {
    std::filesystem::create_directories((folder_ / file).parent_path());
    eng::files::writeDurably(folder_ / file, state.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
}

// Entries carry texts from the save; a damaged one is written with replacement characters
// rather than stopping the caller.
void ServicesFolder::appendLine(std::string_view file, const json& entry) const {
    json line = entry;
    // Added to a copy, as the entry is const; an "at" already in the entry is overwritten.
    line["at"] = eng::clock().nowMillis();
    std::ofstream out(folder_ / file, std::ios::app | std::ios::binary);
    // With an indent of -1 the entry stays on one line, and line breaks inside its texts are
    // escaped, so each line of the log is one complete JSON value.
    out << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
}

}  // namespace quorbel::qarn::platform
