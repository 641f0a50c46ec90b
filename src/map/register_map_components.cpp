/*
 * Ties each component type of the map to the string that templates and scenes call it by. It is
 * one run of separate calls: none returns anything used here, and none takes the result of
 * another.
 */
#include "map/register_map_components.hpp"

#include "engine/scene/component_registry.hpp"
#include "map/buildings/building_resource_view.hpp"
#include "map/buildings/building_view.hpp"
#include "map/card_game/match_game_field.hpp"
#include "map/card_game/match_game_popup.hpp"
#include "map/chunks/animator_restore.hpp"
#include "map/cutscenes/cutscene_character_view.hpp"
#include "map/cutscenes/cutscene_control_dialog_element.hpp"
#include "map/cutscenes/cutscene_part.hpp"
#include "map/cutscenes/emoji_view.hpp"
#include "map/cutscenes/lights_cutscene_controller.hpp"
#include "map/decorations/decoration_view.hpp"
#include "map/decorations/map_tile_patch.hpp"
#include "map/decorations/sprites_group.hpp"
#include "map/idols/idol_popup_view.hpp"
#include "map/map_element_click_area.hpp"
#include "map/popups/building_hierarchy_popup.hpp"
#include "map/popups/building_reward_widget.hpp"
#include "map/popups/craft_building_info_popup.hpp"
#include "map/popups/craft_building_info_popup_timer_widget.hpp"
#include "map/popups/craft_item_view.hpp"
#include "map/popups/hierarchy_item_view.hpp"
#include "map/popups/hierarchy_view.hpp"
#include "map/popups/home_info_popup.hpp"
#include "map/tasks/task_icon.hpp"

namespace quorbel::qarn::map {

// The strings are written out by hand and do not follow the class names. After renaming a class,
// keep its string or change the templates that use it as well.
void registerMapComponents() {
    // The same word stands in HomeInfoPopup::NAME, so the two must be changed together.
    eng::ComponentRegistry::add<HomeInfoPopup>("HomeInfoPopup");
    eng::ComponentRegistry::add<MatchGamePopup>("MatchGamePopup");
    eng::ComponentRegistry::add<BuildingHierarchyPopup>("BuildingHierarchyPopup");
    eng::ComponentRegistry::add<HierarchyView>("HierarchyView");
    // HierarchyView::Init looks for this component on each item it makes, and items without it get
    // no name and are not listed.
    eng::ComponentRegistry::add<HierarchyItemView>("HierarchyItemView");
    // HierarchyItemView::Init searches its children for this widget and hands it the level to
    // show.
    eng::ComponentRegistry::add<BuildingRewardWidget>("BuildingRewardWidget");
    eng::ComponentRegistry::add<BuildingResourceView>("BuildingResourceView");
    eng::ComponentRegistry::add<CraftBuildingInfoPopup>("CraftBuildingInfoPopup");
    // CraftBuildingInfoPopup binds this one at "Container/Timer" when it loads, so that popup's
    // template needs both names.
    eng::ComponentRegistry::add<CraftBuildingInfoPopupTimerWidget>("CraftBuildingInfoPopupTimerWidget");
    // Carried by the chip items of CraftBuildingInfoPopup; an item without it is made but never
    // filled.
    eng::ComponentRegistry::add<CraftItemView>("CraftItemView");
    eng::ComponentRegistry::add<IdolPopupView>("IdolPopupView");
    eng::ComponentRegistry::add<LightsCutsceneController>("LightsCutsceneController");
    eng::ComponentRegistry::add<CutsceneCharacterView>("CutsceneCharacterView");
    eng::ComponentRegistry::add<EmojiView>("EmojiView");
    eng::ComponentRegistry::add<CutscenePart>("CutscenePart");
    eng::ComponentRegistry::add<AnimatorRestore>("AnimatorRestore");
    eng::ComponentRegistry::add<CutsceneControlDialogElement>("CutsceneControlDialogElement");
    // A map source scene stands its elements as the views the map gives them.
    eng::ComponentRegistry::add<BuildingView>("BuildingView");
    eng::ComponentRegistry::add<DecorationView>("DecorationView");
    eng::ComponentRegistry::add<TaskIcon>("TaskIcon");
    eng::ComponentRegistry::add<MapElementClickArea>("MapElementClickArea");
    eng::ComponentRegistry::add<SpritesGroup>("SpritesGroup");
    eng::ComponentRegistry::add<MapTilePatch>("MapTilePatch");
    eng::ComponentRegistry::add<MatchGameField>("MatchGameField");
}

}  // namespace quorbel::qarn::map
