#pragma once
// Languages and texts by key, from content/texts/<Language>.json (flat objects of key -> text)
// and content/texts/languages.json ([{"name": "German", "code": "de", "enabled": true}, ...]).
// A caller may rely on this: a key missing from the current language falls back to English;
// a key in neither is a ContentError naming the language's file and the key. Changing the
// language dispatches LanguageChangedSignal after the new texts are in place.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/signals/signal.hpp"

namespace eng {

/// The interface language changed; carries the new language's name.
struct LanguageChangedSignal : Signal<LanguageChangedSignal, std::string> {};

class Localisation {
public:
    struct Language {
        std::string name;  // "German"
        std::string code;  // "de"
        bool enabled = true;
    };
    static constexpr std::string_view fallbackLanguage = "English";
    /// The preference under which the chosen language is remembered.
    static constexpr std::string_view storedKey = "eng.language";

    /// Reads the language list from `textsFolder`; no language is set yet.
    void open(std::filesystem::path textsFolder);
    const std::vector<Language>& languages() const { return languages_; }

    /// Whether `name` is an enabled language; a name differing only in its region
    /// ("English (UK)") counts as offered.
    bool offers(std::string_view name) const;
    /// The enabled language for a device locale ("de_DE.UTF-8", "pt-BR", "de") or name; "" if none.
    std::string match(std::string_view deviceLanguage) const;

    /// Loads the texts of `name` (ContentError when its file is missing or malformed).
    void setLanguage(std::string_view name);
    const std::string& language() const { return current_; }
    const std::string& code() const { return code_; }

    bool has(std::string_view key) const;
    std::optional<std::string> find(std::string_view key) const;
    /// The text of `key`; ContentError naming the file and the key when there is none.
    std::string text(std::string_view key) const;

    /// The remembered choice in the preferences ("" when none) and storing the current one.
    std::string storedLanguage() const;
    void rememberLanguage() const;

private:
    const Language* byName(std::string_view name) const;
    std::map<std::string, std::string, std::less<>> readTexts(const std::string& language) const;
    std::string fileOf(std::string_view language) const;

    std::filesystem::path folder_;
    std::vector<Language> languages_;
    std::string current_, code_;
    std::map<std::string, std::string, std::less<>> texts_, fallback_;
};

Localisation& localisation();  // the current context's localisation

}  // namespace eng
