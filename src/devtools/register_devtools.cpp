/*
 * Ties each developer component type to the name under which templates ask for it. The panel and
 * the tree build their parts by instantiating templates and then looking up components on the new
 * nodes, so the registration has to come before the first of those templates is instantiated. The
 * entries hold no state and do not refer to each other.
 */
#include "devtools/register_devtools.hpp"

#include "devtools/map_source/map_source.hpp"
#include "devtools/map_source/map_source_element.hpp"
#include "devtools/panel/auto_play_button.hpp"
#include "devtools/panel/create_chip_control.hpp"
#include "devtools/panel/fps_monitor.hpp"
#include "devtools/panel/main_timer_control.hpp"
#include "devtools/panel/mock_game_state_change_button.hpp"
#include "devtools/panel/mock_request_button.hpp"
#include "devtools/panel/mocks_behaviour.hpp"
#include "devtools/panel/show_cheats.hpp"
#include "devtools/tree/chapters_buttons_panel.hpp"
#include "devtools/tree/chapters_tasks_tree.hpp"
#include "devtools/tree/link_cells.hpp"
#include "devtools/tree/task_info.hpp"
#include "devtools/tree/task_tree_cell.hpp"
#include "devtools/tree/tasks_tree.hpp"
#include "devtools/tree/test_mg_init.hpp"
#include "engine/scene/component_registry.hpp"

namespace quorbel::qarn::devtools {

void registerDevtoolsComponents() {
    // The string is the contract with the templates, not the C++ name: renaming a class leaves its
    // templates working as long as the string stays, and changing the string means changing every
    // template that uses it.
    eng::ComponentRegistry::add<ShowCheats>("ShowCheats");
    eng::ComponentRegistry::add<MapSource>("MapSource");
    eng::ComponentRegistry::add<MapSourceElement>("MapSourceElement");
    eng::ComponentRegistry::add<MocksBehaviour>("MocksBehaviour");
    eng::ComponentRegistry::add<FpsMonitor>("FpsMonitor");
    eng::ComponentRegistry::add<MockRequestButton>("MockRequestButton");
    eng::ComponentRegistry::add<MockGameStateChangeButton>("MockGameStateChangeButton");
    eng::ComponentRegistry::add<CreateChipControl>("CreateChipControl");
    eng::ComponentRegistry::add<JumpToSE>("JumpToSE");
    eng::ComponentRegistry::add<WhereToFind>("WhereToFind");
    eng::ComponentRegistry::add<MainTimerControl>("MainTimerControl");
    eng::ComponentRegistry::add<AutoPlayButton>("AutoPlayButton");
    eng::ComponentRegistry::add<TasksTree>("TasksTree");
    eng::ComponentRegistry::add<TaskTreeCell>("TaskTreeCell");
    eng::ComponentRegistry::add<TaskInfo>("TaskInfo");
    eng::ComponentRegistry::add<LinkCells>("LinkCells");
    eng::ComponentRegistry::add<ChaptersTasksTree>("ChaptersTasksTree");
    // Needed along with ChaptersTasksTree, whose Init() throws when the frame template yields no
    // ChapterTaskTreeCell.
    eng::ComponentRegistry::add<ChapterTaskTreeCell>("ChapterTaskTreeCell");
    eng::ComponentRegistry::add<ChaptersButtonsPanel>("ChaptersButtonsPanel");
    eng::ComponentRegistry::add<TestMgInit>("TestMgInit");
}

}  // namespace quorbel::qarn::devtools
