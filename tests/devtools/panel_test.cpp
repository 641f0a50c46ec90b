/*
 * Boots the whole game with or without developer mode and works the developer panel by key, button
 * and signal, then reads the effect from the game state, the log and the analytics file. Nodes are
 * found by name in the running world, so each test boots before it uses any other helper. The
 * panel starts in safe mode, which hides some controls; tests that need those switch it off first.
 * Many effects take frames to arrive, so the tests run the game for a while before they check.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "board/rules/merge_system.hpp"
#include "core/app_conf.hpp"
#include "core/game_play_statistics.hpp"
#include "core/signals/dev_panel_signals.hpp"
#include "devtools/panel/auto_play_button.hpp"
#include "devtools/panel/create_chip_control.hpp"
#include "devtools/panel/mocks_behaviour.hpp"
#include "devtools/panel/show_cheats.hpp"
#include "devtools/tree/jump_map_rebuild.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text_field.hpp"
#include "game_fixture.hpp"
#include "meta/meta_signals.hpp"
#include "state/db_manager.hpp"

namespace {

using namespace quorbel::qarn;

class Panel : public test::GameTest {
protected:
    // The option has to be set before the boot, which builds the scene with or without the panel.
    void bootWithDev(bool dev) {
        options.dev = dev;
        boot();
    }
    void pressC() {
        eng::input().handle(eng::KeyEvent{devtools::ShowCheats::KEY_C, true, false});
        run(0.1);
    }
    eng::Node* find(std::string_view name) { return eng::world().root().findTail(name); }
    // False both for a hidden panel and for one that does not exist; a test that means the second
    // has to ask find() as well.
    bool panelShown() {
        auto* view = find("CheatsView");
        return view && view->activeInHierarchy();
    }
    template <class C>
    C& control(std::string_view name) {
        auto* n = find(name);
        EXPECT_NE(n, nullptr) << name;
        return *n->componentInChildren<C>(true);
    }
    int chipsOnBoard() { return static_cast<int>(gs().getFieldCells("chips").size()); }
    // The file holds one JSON object per line and is read afresh at each call. If it cannot be
    // opened the list is empty; a line without an event name throws and fails the test.
    std::vector<std::string> analyticsEvents() {
        std::vector<std::string> names;
        std::ifstream in(dir.path / "services/analytics.jsonl");
        for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line).at("event"));
        return names;
    }
};

TEST_F(Panel, WithoutDevTheSceneHasNoPanelAndTheKeyCDoesNothing) {
    bootWithDev(false);
    pressC();
    EXPECT_EQ(find("DevTools"), nullptr);
    EXPECT_EQ(find("CheatsView"), nullptr);
    EXPECT_FALSE(services::GamePlayStatistics::skipStatistics);
    // The counterpart to the silent start in developer mode: here the game's own first event must
    // reach the file.
    const auto events = analyticsEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "game_start"), events.end());
}

TEST_F(Panel, WithDevTheKeyCTogglesThePanelButNotWhileTheChipFieldHasFocus) {
    bootWithDev(true);
    EXPECT_TRUE(services::GamePlayStatistics::skipStatistics);
    // Only the service's own start-up, which goes on while silenced.
    EXPECT_EQ(analyticsEvents(), std::vector<std::string>{"init"}) << "silent from the launch on";
    EXPECT_FALSE(panelShown());
    pressC();
    ASSERT_TRUE(panelShown());
    // The key that toggles the panel is also a letter the field can take, so a focused field has
    // to win.
    auto& field = control<eng::TextField>("CreateChipControl");
    field.focus();
    pressC();  // typed into the field
    EXPECT_TRUE(panelShown());
    eng::eventSystem().focus(nullptr);
    pressC();
    EXPECT_FALSE(panelShown());
}

TEST_F(Panel, AnUnknownChipOrAnUnparsableLineChangesNothing) {
    bootWithDev(true);
    pressC();
    const int before = chipsOnBoard();
    const int coins = gs().coins();
    auto& field = control<eng::TextField>("CreateChipControl");
    auto& create = *find("CreateChipControl")->findTail("Button")->component<eng::Button>();
    // One line for each way to fail: an unknown chip for the board, an unknown chip for the
    // pocket, a number with a letter behind it and a number beyond 32 bits.
    for (const char* text : {"ropes_99", "P:ropes_99", "+12x", "+99999999999"}) {
        field.setText(text);
        create.click();
        run(0.5);
        EXPECT_EQ(chipsOnBoard(), before) << text;
        EXPECT_EQ(gs().coins(), coins) << text;
        EXPECT_TRUE(gs().getAllChipsInPocket().empty()) << text;
    }
    // A valid line at the end proves that the field and the button do work, so the unchanged
    // counts above are not those of a dead control.
    field.setText("+100");
    create.click();
    run(0.5);
    EXPECT_EQ(gs().coins(), coins + 100);
}

TEST_F(Panel, AutomaticPlayOffAndOnWithinOneWaitKeepsOneLoopAndResetsTheSwitches) {
    bootWithDev(true);
    std::vector<bool> autoPlay, ordersComplete;
    // Connected before the first click, so the lists record the switches from the start; only the
    // last value of each is checked.
    auto c1 = signals::SetAutoPlaySignal::connect([&](bool on) { autoPlay.push_back(on); });
    auto c2 = signals::SetOrdersCompleteSignal::connect([&](bool on) { ordersComplete.push_back(on); });
    auto& panel = *find("DevTools")->component<devtools::MocksBehaviour>();
    auto& toggle = *find("DevTools")->component<devtools::ShowCheats>();
    panel.flipSafeMode();  // the dangerous controls
    toggle.ToggleCheatsView();
    auto& play = control<devtools::AutoPlayButton>("AutoPlayButton");
    auto& button = *find("AutoPlayButton")->findTail("Button")->component<eng::Button>();
    // The counter belongs to the class and not to this button, so only its growth is compared.
    const int loops = devtools::AutoPlayButton::loopsStarted();

    button.click();
    run(0.2);
    EXPECT_FALSE(panelShown());  // playing hides the panel
    toggle.ToggleCheatsView();
    button.click();  // off
    button.click();  // on again, before the loop's first wait is over
    EXPECT_TRUE(play.isOn());
    // Long enough for the first wait to end. Had the second "on" started a loop of its own, the
    // count would have grown by 2; had the loop noticed the short "off", it would have logged its
    // end.
    run(2.5);
    EXPECT_EQ(devtools::AutoPlayButton::loopsStarted(), loops + 1);
    EXPECT_EQ(count("FINISHED AUTOPLAY"), 0);

    // Play may have hidden the panel again, and a blind toggle would then close an open one.
    if (!panelShown()) toggle.ToggleCheatsView();
    button.click();  // off: the loop ends at its next check
    run(3);
    EXPECT_EQ(devtools::AutoPlayButton::loopsStarted(), loops + 1);
    EXPECT_EQ(count("FINISHED AUTOPLAY"), 1);
    EXPECT_FALSE(play.isOn());
    EXPECT_FALSE(play.loopRunning());
    ASSERT_FALSE(autoPlay.empty());
    EXPECT_FALSE(autoPlay.back());
    EXPECT_FALSE(ordersComplete.back());
}

}  // namespace

namespace {

// Chips appear over time, so the test waits for the last free cell and then runs one second more,
// in which a surplus chip would show. The total must grow by exactly the number of cells that were
// free.
TEST_F(Panel, TheRandomBoardFillsEveryFreeCellOnceAndAFullBoardIsLeftAlone) {
    bootWithDev(true);
    const auto layer = AppInfo::conf()->mergeSystem->chipsLayer();
    const auto free = gs().getFreeCells(layer).size();
    ASSERT_GT(free, 0u);
    const int before = chipsOnBoard();
    signals::AskToCreateRandomChips::dispatch();
    ASSERT_TRUE(runUntil([&] { return gs().getFreeCells(layer).empty(); }, 30));
    run(1);
    EXPECT_EQ(chipsOnBoard(), before + static_cast<int>(free));
    signals::AskToCreateRandomChips::dispatch();
    run(1);
    // The second request must be refused with one message for the whole board, leaving the chip
    // count as it was.
    EXPECT_EQ(count("There is no free cells to create chip"), 1);
    EXPECT_EQ(chipsOnBoard(), before + static_cast<int>(free));
}

}  // namespace

namespace {

TEST_F(Panel, AutomaticPlayCompletesTheReadyTasksBeforeAnyOrder) {
    bootWithDev(true);
    find("DevTools")->component<devtools::MocksBehaviour>()->flipSafeMode();
    find("DevTools")->component<devtools::ShowCheats>()->ToggleCheatsView();
    auto& button = *find("AutoPlayButton")->findTail("Button")->component<eng::Button>();
    button.click();
    run(6);
    std::vector<std::string> completing;
    // The lines keep the order of the log, so the first one found tells what was completed first.
    for (const auto& l : lines())
        if (l.starts_with("COMPLETING")) completing.push_back(l);
    ASSERT_FALSE(completing.empty());
    EXPECT_EQ(completing.front(), "COMPLETING TASK: task_1_001");
    EXPECT_TRUE(AppInfo::IsTaskCompleted("task_1_001"));
}

}  // namespace

namespace {

TEST_F(Panel, SafeModeStartsOnAndShowsOneListOfControlsAtATime) {
    bootWithDev(true);
    pressC();
    auto& panel = *find("DevTools")->component<devtools::MocksBehaviour>();
    // Asks for the node's own switch, not whether its parents are shown as well.
    const auto shown = [&](std::string_view control) { return find(control)->activeSelf(); };
    EXPECT_TRUE(panel.safeMode);
    EXPECT_TRUE(shown("TimeForwardButton"));
    EXPECT_TRUE(shown("CreateChipControl"));
    for (const char* dangerous :
         {"AutoPlayButton", "InitialFieldButton", "GSDBMockButton", "ClearPropsButton", "ADButton", "StatButton"})
        EXPECT_FALSE(shown(dangerous)) << dangerous;
    // Goes through the real button. The two lists must swap: one control is checked for appearing
    // and one for going away.
    find("SafeModeButton")->findTail("Button")->component<eng::Button>()->click();
    EXPECT_FALSE(panel.safeMode);
    EXPECT_TRUE(shown("ClearPropsButton"));
    EXPECT_FALSE(shown("TimeForwardButton"));
}

}  // namespace

namespace {

TEST_F(Panel, TheDatabaseButtonMovesTheSaveIntoMemoryAndBackKeepingItAndShowsWhereItIs) {
    bootWithDev(true);
    pressC();
    find("SafeModeButton")->findTail("Button")->component<eng::Button>()->click();
    auto* node = find("GSDBMockButton")->findTail("Button");
    auto& button = *node->component<eng::Button>();
    // Read anew at each call, since the button changes its colour after the switch.
    const auto colour = [&] { return node->component<eng::Image>()->color; };
    // Fetched once and used across both moves, so the manager has to remain the same object while
    // its database changes place.
    const auto* db = quorbel::qarn::db::DBManager::instance();
    const int coins = gs().coins();
    EXPECT_FALSE(db->isInMemoryDBMode);
    EXPECT_EQ(colour(), eng::Color::hex(0xABA497));
    button.click();
    run(0.2);
    EXPECT_TRUE(db->isInMemoryDBMode);
    EXPECT_EQ(colour(), eng::Color::hex(0x6CC04A));
    EXPECT_EQ(gs().coins(), coins);
    button.click();
    // The way back to the file may take several frames, so the test waits up to two seconds for
    // the flag.
    EXPECT_TRUE(runUntil([&] { return !db->isInMemoryDBMode; }, 2));
    run(0.2);
    EXPECT_EQ(colour(), eng::Color::hex(0xABA497));
    EXPECT_EQ(gs().coins(), coins) << "the same save, back in its file";
    EXPECT_GT(std::filesystem::file_size(dir.path / "data/gsDB"), 0u);
}

TEST_F(Panel, RebuildingTheMapForAJumpLogsOneLineForEachBuildingItThrewAwayAndNoOtherError) {
    bootWithDev(true);
    // Counted before the rebuild; one error line is expected for each of these buildings.
    const auto rows = AppInfo::gameState()->getAllBuildings().size();
    ASSERT_GT(rows, 0u);
    std::vector<std::string> errors;
    // Listens only from here on, so errors logged during the boot are left out. The list is
    // declared first because the sink writes into it by reference.
    eng::LogSink sink([&](eng::LogLevel level, std::string_view line) {
        if (level == eng::LogLevel::Error) errors.emplace_back(line);
    });
    auto rebuild = devtools::JumpMapRebuild::Run();
    ASSERT_TRUE(runUntil([&] { return rebuild.done(); }));
    const auto thrownAway = std::count_if(errors.begin(), errors.end(), [](const std::string& line) {
        return line.find("BuildingsSystem: fail delete building from map with id = ") != std::string::npos;
    });
    // Both counts are needed. With 5 buildings and one foreign error, the matching lines would
    // still be 5 but the list would hold 6.
    EXPECT_EQ(static_cast<std::size_t>(thrownAway), rows);
    EXPECT_EQ(errors.size(), rows) << "an error beside the rebuild's own lines: "
                                   << (errors.empty() ? "" : errors.front());
}

}  // namespace
