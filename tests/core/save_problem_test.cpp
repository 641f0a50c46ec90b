#include <fstream>

#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/label.hpp"
#include "game_fixture.hpp"

namespace {

using SaveProblemTest = test::GameTest;

TEST_F(SaveProblemTest, ADamagedSaveIsLeftAsItWasAndThePlayerIsToldWhy) {
    std::filesystem::create_directories(dir / "data");
    const std::string junk = "this is not a database, just a truncated file";
    std::ofstream(dir / "data/gsDB", std::ios::binary) << junk;
    start();
    ASSERT_TRUE(runUntil([] {
        auto* current = eng::popups().current();
        return current && current->popupName() == "SaveProblemPopup";
    }));
    auto* text = eng::popups().current()->node().find("Container/Text")->component<eng::Label>();
    EXPECT_NE(text->text().find("could not be read"), std::string::npos) << text->text();
    run(2);
    EXPECT_NE(preloader(), nullptr) << "loading stops under the popup";
    std::ifstream in(dir / "data/gsDB", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk) << "the file is left as it was";
}

}  // namespace
