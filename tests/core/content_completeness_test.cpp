// The game's whole content: every template builds, and every picture, sound and text that the
// content or the code names is there, in every language. A missing one would show the
// placeholder, stay silent or show a raw key on some screen.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/template_library.hpp"
#include "game/game.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kSource = QARN_SOURCE_ROOT;
// Built from kSource, so it must stay below it: globals in one source file are initialised in the
// order they are defined.
const fs::path kContent = kSource / "content";

// A missing or malformed file makes json::parse throw, so the test fails rather than passing on
// empty data.
json readJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

/// Every string of a JSON tree, with the key it stands under ("" in a list).
void strings(const json& j, const std::string& key,
             const std::function<void(const std::string&, const std::string&)>& fn) {
    // Walks the tree depth first and calls fn for strings; numbers, booleans and nulls are passed
    // over.
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) strings(*it, it.key(), fn);
    } else if (j.is_array()) {
        // Elements are handed the key of the list that holds them: {"key": ["a", "b"]} gives
        // fn("key", "a") and then fn("key", "b").
        for (const auto& e : j) strings(e, key, fn);
    } else if (j.is_string()) {
        fn(key, j.get<std::string>());
    }
}

/// Literals of the game's own source that match `pattern` (its first group).
std::set<std::string> sourceLiterals(const std::regex& pattern) {
    // A set, so a literal used in many source files is checked and reported once.
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(kSource / "src")) {
        if (e.path().extension() != ".cpp" && e.path().extension() != ".hpp") continue;
        std::ifstream in(e.path());
        std::string text;
        // Lines whose first non-blank characters are // are dropped; a comment that follows code
        // on its line is still scanned. The npos test has to come first, because compare with that
        // position would throw on a blank line.
        for (std::string line; std::getline(in, line);)  // a comment names nothing the game shows
            if (line.find_first_not_of(' ') == std::string::npos || line.compare(line.find_first_not_of(' '), 2, "//"))
                text += line + '\n';
        // The pattern must have a capture group, since group 1, the text between the quotes, is
        // what gets stored.
        for (std::sregex_iterator m(text.begin(), text.end(), pattern), end; m != end; ++m) out.insert((*m)[1]);
    }
    return out;
}

// Runs a whole Game on the real content, with its data and services in a temporary folder so the
// project's own tree is not used for saves. The text tables are loaded beside it, one for each
// language that languages.json lists.
class ContentCompleteness : public test::EngineTest {
protected:
    ContentCompleteness() {
        quorbel::qarn::app::Folders f{dir.path / "data", dir.path / "services", kContent, QARN_GENERATED_RESOURCES};
        game = std::make_unique<quorbel::qarn::app::Game>(f, quorbel::qarn::app::Options{});
        EXPECT_EQ(game->checkContent(), "");
        for (const auto& language : readJson(kContent / "texts/languages.json"))
            texts[language.at("name").get<std::string>()] =
                readJson(kContent / "texts" / (language.at("name").get<std::string>() + ".json"));
    }
    // The game is released here, while the temporary folder and the engine set up by the base
    // class still exist.
    ~ContentCompleteness() override { game.reset(); }

    /// Languages lacking `key`, for one failure line per key. The code may name the stem of a
    /// numbered family ("label_LoadingText" for label_LoadingText1, 2, ...).
    std::string missingText(const std::string& key, bool stem = false) const {
        // Gathers the names of the languages that lack the key, each followed by a space; an empty
        // result means none lacks it. With stem set, "label_LoadingText" also passes where the
        // table has just "label_LoadingText1".
        std::string out;
        for (const auto& [language, table] : texts)
            if (!table.contains(key) && !(stem && table.contains(key + "1"))) out += language + " ";
        return out;
    }

    // Declared before game, so the folder outlives the game that works in it.
    test::TempFolder dir;
    std::unique_ptr<quorbel::qarn::app::Game> game;
    std::map<std::string, json> texts;
};

TEST_F(ContentCompleteness, EveryTemplateBuilds) {
    const auto names = eng::templates().namesIn("");
    // Guards against a wrong content root: an empty list would let the loop below pass without
    // building anything.
    ASSERT_GT(names.size(), 50u);
    for (const auto& name : names) {
        // Caught for each template, so one that fails is reported by name and the rest are still
        // built.
        try {
            (void)eng::templates().build(name);
        } catch (const std::exception& e) {
            ADD_FAILURE() << name << ": " << e.what();
        }
    }
}

TEST_F(ContentCompleteness, EveryPictureSoundAndTextThatIsNamedExistsInEveryLanguage) {
    ASSERT_GE(texts.size(), 2u) << "English and at least one more";
    // emplace keeps the first place that named an entry, so the order of collecting matters.
    // Templates and config come before the source scan: a key found in both keeps the content's
    // name and gets the strict check at the end, not the looser one for "src".
    std::map<std::string, std::string> sprites;  // name -> where it is named
    std::map<std::string, std::string> keys;
    std::map<std::string, std::string> clips;
    // Picks names out of any JSON tree. A sprite value that ends in a slash or holds a brace is a
    // prefix or a pattern and not a full name, so it is left out. Calling back() is fine because
    // the prefix test before it rules out an empty string.
    const auto fromJson = [&](const json& j, const std::string& where) {
        strings(j, "", [&](const std::string& key, const std::string& value) {
            if (value.rfind("sprites/", 0) == 0 && value.back() != '/' && value.find('{') == std::string::npos)
                sprites.emplace(value, where);
            if (key == "key" || value.rfind("label_", 0) == 0) keys.emplace(value, where);
        });
    };
    for (const auto& name : eng::templates().namesIn("")) fromJson(eng::templates().resolved(name), name);
    // Reads the JSON files directly inside config; subfolders are not entered.
    for (const auto& e : fs::directory_iterator(kContent / "config"))
        if (e.path().extension() == ".json") fromJson(readJson(e.path()), e.path().filename().string());

    // The last character may not be a slash, so a folder prefix such as "sprites/buildings/" that
    // the code completes at run time is not taken for a picture.
    for (const auto& s : sourceLiterals(std::regex(R"x("(sprites/[A-Za-z0-9_/]*[A-Za-z0-9_])")x")))
        sprites.emplace(s, "src");
    // The inner group does not capture, so group 1 is the whole key with its label, hint or
    // textHint prefix.
    for (const auto& k : sourceLiterals(std::regex(R"x("((?:label|hint|textHint)_[A-Za-z0-9_]+)")x")))
        keys.emplace(k, "src");
    // Sounds have no common prefix, so they are known by shape: an underscore somewhere and Sound,
    // Music or Jingle at the end.
    for (const auto& c : sourceLiterals(std::regex(R"x("([A-Za-z0-9]+_[A-Za-z0-9_]*(?:Sound|Music|Jingle))")x")))
        clips.emplace(c, "src");
    const auto soundConfig = readJson(kContent / "sounds/soundConfig.json");
    for (const auto& c : soundConfig.at("clips")) clips.emplace(c.get<std::string>(), "soundConfig.json");

    // Names the code makes from records: chips and their pictures, chapters, story tasks,
    // dialogue lines, speakers and their portraits.
    for (const auto& chip : readJson(kContent / "config/chips.json")) {
        // A chip named x_01 needs the picture sprites/chipsSprites/x_01 and the text x_01_name.
        const auto name = chip.at("name").get<std::string>();
        sprites.emplace("sprites/chipsSprites/" + name, "chips.json");
        keys.emplace(name + "_name", "chips.json");
    }
    for (const auto& chapter : readJson(kContent / "config/chapters.json"))
        keys.emplace(chapter.at("name").get<std::string>() + "_name", "chapters.json");
    // Tasks whose name does not start with task_ are skipped and need no name text.
    for (const auto& task : readJson(kContent / "config/tasks.json"))
        if (const auto name = task.at("name").get<std::string>(); name.rfind("task_", 0) == 0)
            keys.emplace(name + "_name", "tasks.json");
    for (const auto& dialog : readJson(kContent / "config/dialogs.json"))
        for (const auto& speech : dialog.at("speeches")) {
            // The speech's Text field is itself a text key, not the words shown.
            keys.emplace(speech.at("Text").get<std::string>(), "dialogs.json");
            // A speech without a character is allowed and then needs neither a speaker name nor a
            // portrait.
            const auto character = speech.value("character", std::string());
            if (character.empty()) continue;
            keys.emplace("character_" + character, "dialogs.json");
            // Character "Tavi" with mood "sad" needs sprites/characterIcon/Tavi_sad; with no mood
            // the name looked for ends in the underscore.
            sprites.emplace("sprites/characterIcon/" + character + "_" + speech.value("mood", std::string()),
                            "dialogs.json");
        }

    // These loops use EXPECT, so one run lists all the missing names together with where each was
    // found.
    for (const auto& [sprite, where] : sprites)
        EXPECT_TRUE(eng::assets().hasSprite(sprite)) << "no picture " << sprite << " (named in " << where << ")";
    for (const auto& [clip, where] : clips)
        EXPECT_TRUE(fs::exists(kContent / "sounds/recipes" / (clip + ".json")))
            << "no sound " << clip << " (named in " << where << ")";
    // A key first found in the source may be the stem of a numbered family; one named by content
    // must exist exactly as written.
    for (const auto& [key, where] : keys)
        EXPECT_EQ(missingText(key, where == "src"), "") << "no text " << key << " (named in " << where << ")";
}

TEST_F(ContentCompleteness, EveryLanguageHoldsTheSameTextsWithTheSamePlaceholders) {
    const std::regex placeholder(R"(\{\d+\})");
    const auto placeholders = [&](const std::string& text) {
        // A multiset ignores order but keeps counts: "{0} of {1}" matches "{1}: {0}", while "{0}
        // {0}" does not match "{0}". Translations may reorder the values but not drop or repeat
        // one.
        std::multiset<std::string> out;
        for (std::sregex_iterator m(text.begin(), text.end(), placeholder), end; m != end; ++m) out.insert(m->str());
        return out;
    };
    const auto& english = texts.at("English");
    for (const auto& [language, table] : texts) {
        if (language == "English") continue;
        SCOPED_TRACE(language);
        for (auto it = english.begin(); it != english.end(); ++it) {
            const auto other = table.find(it.key());
            // A missing text is reported and skipped, since the checks below read through the
            // iterator.
            if (other == table.end()) {
                ADD_FAILURE() << "no " << language << " text for " << it.key();
                continue;
            }
            EXPECT_FALSE(other->get<std::string>().empty()) << it.key();
            EXPECT_EQ(placeholders(other->get<std::string>()), placeholders(it->get<std::string>())) << it.key();
        }
        // The other direction: a key that English lacks is reported too, so both tables must hold
        // the same set.
        for (auto it = table.begin(); it != table.end(); ++it)
            EXPECT_TRUE(english.contains(it.key())) << language << " has " << it.key() << ", English has not";
    }
}

}  // namespace
