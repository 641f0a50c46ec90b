/*
 * Binds the pocket button from the cell's template, redraws it after each bind, and on each enable
 * asks the base view for the add animation, which plays only for a record still marked new.
 */
#include "meta/task_bar/pocket_cell_view.hpp"

#include "board/view/pocket_mb.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"

namespace quorbel::qarn::mg {

void PocketCellView::load(const eng::Props& props) {
    TaskBarCellView::load(props);
    pocket = &eng::bindChild<PocketMB>(node(), "PocketButton");
}

void PocketCellView::onEnable() {
    TaskBarCellView::onEnable();
    CheckPlayAddAnimation();
}

void PocketCellView::SetData(TaskBarCellDataPtr data, TaskBarScrollController* bar) {
    TaskBarCellView::SetData(std::move(data), bar);
    if (pocket) pocket->Refresh();
}

}  // namespace quorbel::qarn::mg
