// The loading screen's language choice: remembered, else the device's, else English; each step
// names itself in the log.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/preloader/preloader.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "engine/locale/localisation.hpp"
#include "platform/local/local_services.hpp"
#include "platform/services.hpp"
#include "support/engine_fixture.hpp"
#include "support/temp_folder.hpp"

namespace {

// Runs the startup language choice once per table row against a temporary set of texts and a
// device language, then compares the whole trace it logs, the active language and the stored one.
// A row gives the inputs and the trace lines expected between the fixed first and last ones, so a
// missing, extra or reordered step fails the test.
struct Case {
    std::string stored, device;
    std::vector<std::string> trace;  // after "Saved language ..."
    std::string chosen;
};

void PrintTo(const Case& c, std::ostream* os) { *os << "stored '" << c.stored << "', device '" << c.device << "'"; }

class LanguageTest : public test::EngineTest, public testing::WithParamInterface<Case> {};

TEST_P(LanguageTest, ChoosesAndRemembers) {
    const auto& c = GetParam();
    test::TempFolder dir;
    std::filesystem::create_directories(dir / "texts");
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the folder is opened below.
    std::ofstream(dir / "texts/languages.json")
        << R"([{"name": "English", "code": "en"}, {"name": "German", "code": "de"},
               {"name": "French", "code": "fr", "enabled": false}])";
    // French gets a texts file as well, so only its enabled flag sets it apart from the other two.
    for (auto* l : {"English", "German", "French"}) std::ofstream(dir / "texts" / (std::string(l) + ".json")) << "{}";
    std::filesystem::create_directories(dir / "services");
    std::ofstream(dir / "services/services.json") << nlohmann::json{{"device", {{"language", c.device}}}}.dump();
    quorbel::qarn::platform::installLocalServices(quorbel::qarn::platform::services(), dir / "services", {});
    eng::localisation().open(dir / "texts");
    if (!c.stored.empty()) eng::preferences().setString(eng::Localisation::storedKey, c.stored);

    std::vector<std::string> lines;
    // Other log output is dropped; the marker is 29 characters long, so substr(29) leaves the bare
    // message. The sink is declared after the vector and so is destroyed before it.
    eng::LogSink sink([&](eng::LogLevel, std::string_view t) {
        if (t.starts_with("<color=yellow>TRACE</color>: ")) lines.emplace_back(t.substr(29));
    });
    quorbel::qarn::app::Preloader::SetStartupLanguage();

    std::vector<std::string> expected = {"Saved language " + c.stored};
    expected.insert(expected.end(), c.trace.begin(), c.trace.end());
    expected.push_back("Chosen language " + c.chosen);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(eng::localisation().language(), c.chosen);
    // A rejected preference is overwritten: stored "Klingon" ends as "English".
    EXPECT_EQ(eng::localisation().storedLanguage(), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageTest,
    testing::Values(Case{"German", "fr_FR", {}, "German"}, Case{"French", "de_DE", {"System language de_DE"}, "German"},
                    Case{"", "ja_JP.UTF-8", {"System language ja_JP.UTF-8", "Set language English"}, "English"},
                    Case{"Klingon", "fr_FR", {"System language fr_FR", "Set language English"}, "English"},
                    Case{"", "en_GB", {"System language en_GB"}, "English"}),
    [](const testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

}  // namespace
