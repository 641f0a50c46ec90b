/*
 * Checks how texts are looked up with a fallback, how asked-for names and device locales are
 * matched to languages, and how a change of language is signalled and stored. Each test opens a
 * small temporary folder holding a language list and one text file per language.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/preferences.hpp"
#include "engine/locale/localisation.hpp"
#include "engine/scene/props.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_folder.hpp"

namespace {

class LocalisationTest : public test::EngineTest {
protected:
    void SetUp() override {
        // French is the only one switched off; an entry without "enabled" counts as on. Each
        // stream is a temporary, so its file is closed at the end of the statement, before open()
        // runs.
        std::ofstream(dir / "languages.json") << R"([{"name": "English", "code": "en"},
            {"name": "German", "code": "de"}, {"name": "French", "code": "fr", "enabled": false}])";
        std::ofstream(dir / "English.json") << R"({"label_Level": "Level", "label_Hours": "h"})";
        // Has no "label_Hours", so that German must fall back to English for it.
        std::ofstream(dir / "German.json") << R"({"label_Level": "Stufe"})";
        std::ofstream(dir / "French.json") << R"({"label_Level": "Niveau"})";
        eng::localisation().open(dir.path);
    }
    test::TempFolder dir;
};

TEST_F(LocalisationTest, TextsFallBackToEnglishAndAMissingKeyNamesFileAndKey) {
    eng::localisation().setLanguage("German");
    EXPECT_EQ(eng::localisation().text("label_Level"), "Stufe");
    EXPECT_EQ(eng::localisation().text("label_Hours"), "h");
    EXPECT_EQ(eng::localisation().code(), "de");
    try {
        (void)eng::localisation().text("label_Nope");
        FAIL() << "a missing key is an error";
    } catch (const eng::ContentError& e) {
        // The error names the chosen language's file, not that of the English fallback.
        EXPECT_THAT(e.what(), testing::HasSubstr("texts/German.json"));
        EXPECT_THAT(e.what(), testing::HasSubstr("label_Nope"));
    }
    // Unlike text(), find() reports a missing key without throwing.
    EXPECT_FALSE(eng::localisation().find("label_Nope"));
}

TEST_F(LocalisationTest, OfferedLanguagesAndDeviceLocales) {
    auto& l = eng::localisation();
    // offers() goes by language name and turns down locale codes, while match() takes both:
    // "de_DE.UTF-8" is not offered but matches German. French is switched off, so it matches
    // nothing either way.
    const struct {
        const char* asked;
        bool offered;
        const char* matched;
    } cases[] = {
        {"German", true, "German"},
        {"English (UK)", true, "English"},
        {"French", false, ""},
        {"de_DE.UTF-8", false, "German"},
        {"en-GB", false, "English"},
        {"fr_FR", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(l.offers(c.asked), c.offered) << c.asked;
        EXPECT_EQ(l.match(c.asked), c.matched) << c.asked;
    }
}

TEST_F(LocalisationTest, ChangingLanguageSignalsOnceAndTheChoiceIsRemembered) {
    std::vector<std::string> heard;
    // Reads a text inside the handler to show that the new language is already in place when the
    // signal fires.
    auto c = eng::LanguageChangedSignal::connect(
        [&](const std::string& name) { heard.push_back(name + ":" + eng::localisation().text("label_Level")); });
    eng::localisation().setLanguage("English");
    eng::localisation().setLanguage("German");
    // Setting the current language again must not signal: two entries are heard for three calls.
    eng::localisation().setLanguage("German");
    EXPECT_EQ(heard, (std::vector<std::string>{"English:Level", "German:Stufe"}));
    // setLanguage() alone stores nothing; the choice is written by rememberLanguage().
    EXPECT_EQ(eng::localisation().storedLanguage(), "");
    eng::localisation().rememberLanguage();
    EXPECT_EQ(eng::preferences().getString(eng::Localisation::storedKey), "German");
}

}  // namespace
