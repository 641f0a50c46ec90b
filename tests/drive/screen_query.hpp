#pragma once
// What a player can see and touch, as the harness asks it: nodes by name (or the tail of
// their path) with their rectangles in window pixels, and the tree of visible tappable nodes.

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_target.hpp"

namespace eng {
class Node;
}

namespace drive {

/// A node named `name`, or whose path ends with it, that is active in the hierarchy.
eng::Node* findVisible(std::string_view name);
/// How opaque the node is drawn: its own graphic's alpha times every fade above it (0 when
/// it is not on screen at all).
float drawnAlpha(const eng::Node& node);
/// The path of the open task popup's complete button (named after its task), or "" when no task
/// popup is open.
std::string taskPopupCompleteButton();
/// Its rectangle on screen, in window pixels (origin top left, y down), if it has one.
std::optional<eng::Rect> screenRect(eng::Node& node);
/// The rectangles of every visible node that takes pointers, in window pixels.
std::vector<eng::Rect> tappableRects();
/// One line per visible node that takes pointers or shows text, with its rectangle.
std::string describeTree();

}  // namespace drive
