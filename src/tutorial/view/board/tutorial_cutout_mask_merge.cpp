/*
 * Turns two board cells into one padded rectangle in the interface. Setup orders the cells, picks
 * two opposite outer corners, has cellCorner carry each from the board into the parent's space,
 * then sizes and shows the node and hands the message its place. The position is worked out once
 * per call, so a later camera move does not shift the window.
 */
#include "tutorial/view/board/tutorial_cutout_mask_merge.hpp"

#include <glm/common.hpp>

#include "board/rules/merge_system.hpp"
#include "board/view/merge_field_mb.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "state/config/field.hpp"
#include "tutorial/view/tutorial_view_access.hpp"

namespace quorbel::qarn::tutorial {

void TutorialCutoutMaskMerge::load(const eng::Props& props) {
    padding = props.get("padding", padding);
    bubbleChipPadding = props.get("bubbleChipPadding", bubbleChipPadding);
}

// Goes from tile to world, then through the board camera to the screen, which is the step shared
// with the interface. Gives {0, 0} when the board view, the camera or the parent is missing.
glm::vec2 TutorialCutoutMaskMerge::cellCorner(glm::ivec2 corner) const {
    auto* rules = AppInfo::conf() ? AppInfo::conf()->mergeSystem : nullptr;
    auto* view = rules ? rules->field().mergeFieldMB : nullptr;
    auto* cam = AppInfo::cameraMerge();
    auto* parent = node().parent();
    if (!view || !cam || !parent) return {0, 0};
    const glm::vec2 screen = cam->worldToScreen(view->getChipTileWorldPos({corner.x, corner.y, 0}));
    const auto* canvas = parent->componentInParent<eng::Canvas>();
    return parent->worldToLocalPoint(canvas ? canvas->rootCanvas().screenToWorld(screen) : screen);
}

void TutorialCutoutMaskMerge::Setup(glm::ivec2 a, glm::ivec2 b, bool bubble) {
    firstChip = a.x <= b.x ? a : b;
    secondChip = a.x <= b.x ? b : a;
    // The window runs from the outer corner of one cell to that of the other: from the lower
    // left to the upper right when the left cell is the lower, else from the upper left down.
    const bool firstLower = firstChip.y < secondChip.y;
    // For the single cell (3, 2) the corners are (3, 3) and (4, 2), which span exactly that cell.
    const glm::ivec2 cornerA = firstChip + (firstLower ? glm::ivec2(0, 0) : glm::ivec2(0, 1));
    const glm::ivec2 cornerB = secondChip + (firstLower ? glm::ivec2(1, 1) : glm::ivec2(1, 0));
    const glm::vec2 at = cellCorner(cornerA), to = cellCorner(cornerB);
    const float p = padding + (bubble ? bubbleChipPadding : 0);
    // `p` is the total added to each dimension: 20 puts 10 on each side, while 21 puts 10 on the
    // lower side and 11 on the upper.
    const float half = static_cast<float>(static_cast<int>(p) / 2);
    const glm::vec2 min = glm::min(at, to) - glm::vec2(half), max = glm::max(at, to) - glm::vec2(half) + glm::vec2(p);
    auto& rt = eng::rectOf(node());
    rt.setAnchor({0.5f, 0.5f});
    rt.setPivot({0, 0});
    rt.setSizeDelta(max - min);
    rt.setAnchoredPosition(min);
    node().setPosition(min);
    node().setActive(true);
    // The message stands at the window's upper corner.
    if (auto* parent = node().parent()) placeInfoWidget(glm::vec3(parent->toWorld(firstLower ? to : at), 0));
}

}  // namespace quorbel::qarn::tutorial
