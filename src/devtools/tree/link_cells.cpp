/*
 * Keeps a line stretched between two task cells by comparing their positions with the last ones
 * used.
 */
#include "devtools/tree/link_cells.hpp"

#include <cmath>
#include <glm/geometric.hpp>

#include "devtools/tree/task_tree_cell.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/rect_transform.hpp"

namespace quorbel::qarn::devtools {

void LinkCells::load(const eng::Props&) { rt_ = node().component<eng::RectTransform>(); }

void LinkCells::Init(TaskTreeCell& task, TaskTreeCell& prerequisite) {
    view1_ = &task;
    view2_ = &prerequisite;
    follow();
}

void LinkCells::onUpdate(float) { follow(); }

void LinkCells::follow() {
    auto* a = view1_.get();
    auto* b = view2_.get();
    auto* rt = rt_.get();
    if (!a || !b || !rt) return;
    const auto p1 = a->position(), p2 = b->position();
    // The stored positions start at 1e9, far from any cell, so the first call gets past this check
    // and places the line.
    if (p1 == positionView1_ && p2 == positionView2_) return;
    rt->setAnchoredPosition(p1);
    // From (0, 0) to (30, 40) the line is 50 long and turned by about 53.13 degrees; its thickness
    // is kept.
    rt->setSizeDelta({glm::distance(p1, p2), rt->sizeDelta().y});
    node().setRotation(std::atan2(p2.y - p1.y, p2.x - p1.x) * 180.f / 3.14159265f);
    positionView1_ = p1;
    positionView2_ = p2;
}

}  // namespace quorbel::qarn::devtools
