/*
 * Finds which languages the texts folder offers, loads the chosen one with a fallback beside it,
 * and looks texts up by key in the two maps. open() comes first and loads only the list;
 * setLanguage() reads the texts, and until it succeeds every lookup misses. match() only maps a
 * device language to a listed name, and the preference calls only read or store a name, so neither
 * switches the language.
 */
#include "engine/locale/localisation.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "engine/scene/props.hpp"

namespace eng {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

/// "English (UK)" -> "English"; "pt-BR" / "pt_BR.UTF-8" -> "pt".
std::string withoutRegion(std::string_view name) {
    const auto paren = name.find(" (");
    if (paren != std::string_view::npos) name = name.substr(0, paren);
    return std::string(name);
}
std::string baseCode(std::string_view locale) {
    // Without a separator cut is npos and the whole string is kept, so "EN" gives "en".
    const auto cut = locale.find_first_of("-_.@");
    return lower(locale.substr(0, cut));
}

}  // namespace

Localisation& localisation() { return Context::current().service<Localisation>(); }

void Localisation::open(std::filesystem::path textsFolder) {
    folder_ = std::move(textsFolder);
    languages_.clear();
    // Clearing the current name also defeats the early return in setLanguage(), so choosing the
    // same language after a new open() reads its file again.
    current_.clear();
    code_.clear();
    texts_.clear();
    fallback_.clear();
    const auto list = folder_ / "languages.json";
    // A list file decides alone: its order is kept, "name" is required, and a missing "code" or
    // "enabled" reads as empty or true. Without the file, each .json file in the folder is a
    // language named after its stem.
    if (std::filesystem::exists(list)) {
        std::ifstream in(list);
        nlohmann::json doc;
        try {
            doc = nlohmann::json::parse(in);
            for (const auto& l : doc)
                languages_.push_back(
                    {l.at("name").get<std::string>(), l.value("code", std::string()), l.value("enabled", true)});
        } catch (const nlohmann::json::exception& e) {
            throw ContentError(fmt::format("texts/languages.json: {}", e.what()));
        }
        return;
    }
    // With the error code, a folder that cannot be opened leaves the list empty instead of
    // throwing.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
        if (entry.path().extension() == ".json") languages_.push_back({entry.path().stem().string(), "", true});
    // Directory order is unspecified, so sorting keeps the list the same on every device.
    std::sort(languages_.begin(), languages_.end(), [](auto& a, auto& b) { return a.name < b.name; });
}

// The exact pass finishes before the region is dropped, so a listed "English (UK)" wins over
// "English", which serves only when the former is not listed. Disabled languages are found too;
// offers() filters them. The pointer goes into languages_ and does not outlive the next open().
const Localisation::Language* Localisation::byName(std::string_view name) const {
    for (const auto& l : languages_)
        if (l.name == name) return &l;
    const auto base = withoutRegion(name);
    for (const auto& l : languages_)
        if (l.name == base) return &l;
    return nullptr;
}

bool Localisation::offers(std::string_view name) const {
    const auto* l = byName(name);
    return l && l->enabled;
}

std::string Localisation::match(std::string_view deviceLanguage) const {
    if (deviceLanguage.empty()) return {};
    if (offers(deviceLanguage)) return byName(deviceLanguage)->name;
    // Both sides are cut to the base code, so a device's "pt_BR.UTF-8" matches a language with
    // code "pt-PT". The first enabled match in list order wins, and an empty result means none.
    const auto code = baseCode(deviceLanguage);
    for (const auto& l : languages_)
        if (l.enabled && !l.code.empty() && baseCode(l.code) == code) return l.name;
    return {};
}

// Serves the error messages; readTexts() opens the file under folder_ instead.
std::string Localisation::fileOf(std::string_view language) const { return fmt::format("texts/{}.json", language); }

std::map<std::string, std::string, std::less<>> Localisation::readTexts(const std::string& language) const {
    std::map<std::string, std::string, std::less<>> out;
    // Binary mode leaves line ends untouched, so the byte reported for malformed JSON is a true
    // place in the file.
    std::ifstream in(folder_ / (language + ".json"), std::ios::binary);
    if (!in) throw ContentError(fmt::format("{}: no texts for language '{}'", fileOf(language), language));
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(fmt::format("{}: malformed JSON at byte {}", fileOf(language), e.byte));
    }
    if (!doc.is_object()) throw ContentError(fmt::format("{}: texts are one object of key -> text", fileOf(language)));
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it.value().is_string())
            throw ContentError(fmt::format("{}: key '{}' must be a text", fileOf(language), it.key()));
        out[it.key()] = it.value().get<std::string>();
    }
    return out;
}

void Localisation::setLanguage(std::string_view name) {
    const auto* l = byName(name);
    // A name that is not listed is still tried as a file name; its code is then empty.
    const std::string chosen = l ? l->name : std::string(name);
    if (chosen == current_) return;
    // Both files are read into locals before a member changes, so a throw leaves the former
    // language whole and sends no signal. A missing fallback file is accepted, but a malformed one
    // throws.
    auto texts = readTexts(chosen);
    decltype(texts) fallback;
    if (chosen != fallbackLanguage && std::filesystem::exists(folder_ / fmt::format("{}.json", fallbackLanguage)))
        fallback = readTexts(std::string(fallbackLanguage));
    texts_ = std::move(texts);
    fallback_ = std::move(fallback);
    current_ = chosen;
    code_ = l ? l->code : std::string();
    // Sent last, so handlers that look up texts already get the new language.
    LanguageChangedSignal::dispatch(current_);
}

std::optional<std::string> Localisation::find(std::string_view key) const {
    // A key present with an empty text counts as found and does not fall through to the fallback.
    if (auto it = texts_.find(key); it != texts_.end()) return it->second;
    if (auto it = fallback_.find(key); it != fallback_.end()) return it->second;
    return std::nullopt;
}

bool Localisation::has(std::string_view key) const { return find(key).has_value(); }

std::string Localisation::text(std::string_view key) const {
    if (auto t = find(key)) return *t;
    // Reached only when both maps miss, though the message names the current language's file.
    throw ContentError(fmt::format("{}: key '{}' is missing", fileOf(current_.empty() ? "(none)" : current_), key));
}

std::string Localisation::storedLanguage() const { return preferences().getString(storedKey); }

// Stores the resolved name, so after asking for "English (UK)" and getting "English", the latter
// is remembered.
void Localisation::rememberLanguage() const { preferences().setString(storedKey, current_); }

}  // namespace eng
