/*
 * Ties the board view's component classes to the text names they are registered under. The
 * function keeps no state of its own and only fills the engine's component registry, so it has to
 * run before anything looks up one of these names there. Each name is spelled like its class but
 * is a separate string, so renaming a class does not change it.
 */
#include "board/view/register_board_view.hpp"

#include "board/view/after_storehouse_drop_effect.hpp"
#include "board/view/breath.hpp"
#include "board/view/bubble_effect.hpp"
#include "board/view/chip_hierarchy_popup.hpp"
#include "board/view/chip_on_field_presenter.hpp"
#include "board/view/chip_timer_overlay.hpp"
#include "board/view/cursor_mb.hpp"
#include "board/view/dragged_chip_tile_presenter.hpp"
#include "board/view/fallen_star_start_effect.hpp"
#include "board/view/field_centering.hpp"
#include "board/view/generator_extra_visualiser.hpp"
#include "board/view/info_block.hpp"
#include "board/view/lightning.hpp"
#include "board/view/lock_on_field_presenter.hpp"
#include "board/view/merge_field_mb.hpp"
#include "board/view/merge_object_pooling.hpp"
#include "board/view/play_board_button.hpp"
#include "board/view/pocket_circle_effect.hpp"
#include "board/view/pocket_mb.hpp"
#include "board/view/show_chip_info_on_click.hpp"
#include "board/view/storehouse_qarn_popup.hpp"
#include "board/view/totem_effect.hpp"
#include "core/ui/interaction.hpp"
#include "engine/scene/component_registry.hpp"

namespace quorbel::qarn {

// A new board component needs both its include above and a line here.
void registerBoardViewComponents() {
    eng::ComponentRegistry::add<MergeFieldMB>("MergeFieldMB");
    // MergeObjectPooling::make looks for this component on the template it instantiates and throws
    // if there is none.
    eng::ComponentRegistry::add<ChipOnFieldPresenter>("ChipOnFieldPresenter");
    eng::ComponentRegistry::add<LockOnFieldPresenter>("LockOnFieldPresenter");
    eng::ComponentRegistry::add<MergeObjectPooling>("MergeObjectPooling");
    eng::ComponentRegistry::add<CursorMB>("CursorMB");
    eng::ComponentRegistry::add<ChipHierarchyPopup>("ChipHierarchyPopup");
    eng::ComponentRegistry::add<ShowChipInfoOnClick>("ShowChipInfoOnClick");
    eng::ComponentRegistry::add<ChipTimerOverlay>("ChipTimerOverlay");
    eng::ComponentRegistry::add<DraggedChipTilePresenter>("DraggedChipTilePresenter");
    eng::ComponentRegistry::add<InfoBlock>("InfoBlock");
    // This one comes from core/ui and not from the board view, yet it is registered here with the
    // rest.
    eng::ComponentRegistry::add<Interaction>("Interaction");
    eng::ComponentRegistry::add<PlayBoardButton>("PlayBoardButton");
    eng::ComponentRegistry::add<PocketMB>("PocketMB");
    eng::ComponentRegistry::add<StorehouseQarnPopup>("StorehouseQarnPopup");
    // Neither this type nor BuyStorehouseCell has an include named after it, unlike the other
    // entries.
    eng::ComponentRegistry::add<StorehouseCellQarn>("StorehouseCellQarn");
    eng::ComponentRegistry::add<BuyStorehouseCell>("BuyStorehouseCell");
    // Its load takes the finger node's name and the three timings from the props, falling back to
    // the class defaults for timings that are not given.
    eng::ComponentRegistry::add<PocketCircleEffect>("PocketCircleEffect");
    eng::ComponentRegistry::add<GeneratorExtraVisualiser>("GeneratorExtraVisualiser");
    eng::ComponentRegistry::add<Breath>("Breath");
    eng::ComponentRegistry::add<TotemEffect>("TotemEffect");
    eng::ComponentRegistry::add<Lightning>("Lightning");
    eng::ComponentRegistry::add<BubbleEffect>("BubbleEffect");
    eng::ComponentRegistry::add<AfterStorehouseDropEffect>("AfterStorehouseDropEffect");
    eng::ComponentRegistry::add<FallenStarStartEffect>("FallenStarStartEffect");
    eng::ComponentRegistry::add<FieldCentering>("FieldCentering");
}

}  // namespace quorbel::qarn
