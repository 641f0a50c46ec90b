#include "board/view/register_board_view.hpp"

#include "board/view/chip_hierarchy_popup.hpp"
#include "board/view/chip_on_field_presenter.hpp"
#include "board/view/chip_timer_overlay.hpp"
#include "board/view/cursor_mb.hpp"
#include "board/view/dragged_chip_tile_presenter.hpp"
#include "board/view/info_block.hpp"
#include "board/view/interaction.hpp"
#include "board/view/lock_on_field_presenter.hpp"
#include "board/view/merge_field_mb.hpp"
#include "board/view/merge_object_pooling.hpp"
#include "board/view/play_board_button.hpp"
#include "board/view/pocket_mb.hpp"
#include "board/view/storehouse_qarn_popup.hpp"
#include "engine/scene/component_registry.hpp"

namespace quorbel::qarn {

void registerBoardViewComponents() {
    eng::ComponentRegistry::add<MergeFieldMB>("MergeFieldMB");
    eng::ComponentRegistry::add<ChipOnFieldPresenter>("ChipOnFieldPresenter");
    eng::ComponentRegistry::add<LockOnFieldPresenter>("LockOnFieldPresenter");
    eng::ComponentRegistry::add<MergeObjectPooling>("MergeObjectPooling");
    eng::ComponentRegistry::add<CursorMB>("CursorMB");
    eng::ComponentRegistry::add<ChipHierarchyPopup>("ChipHierarchyPopup");
    eng::ComponentRegistry::add<ChipTimerOverlay>("ChipTimerOverlay");
    eng::ComponentRegistry::add<DraggedChipTilePresenter>("DraggedChipTilePresenter");
    eng::ComponentRegistry::add<InfoBlock>("InfoBlock");
    eng::ComponentRegistry::add<Interaction>("Interaction");
    eng::ComponentRegistry::add<PlayBoardButton>("PlayBoardButton");
    eng::ComponentRegistry::add<PocketMB>("PocketMB");
    eng::ComponentRegistry::add<StorehouseQarnPopup>("StorehouseQarnPopup");
    eng::ComponentRegistry::add<StorehouseCellQarn>("StorehouseCellQarn");
}

}  // namespace quorbel::qarn
