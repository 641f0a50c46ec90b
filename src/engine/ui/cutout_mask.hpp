#pragma once
// Cuts a hole in its node's subtree: inside the hole nothing of the subtree is drawn and no
// pointer hits it, so what lies below shows through and can be tapped (a dimmed overlay
// around a highlighted element). The hole is the target node's rectangle, grown by padding.

#include <optional>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/render/draw_target.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class Node;
class Props;

class CutoutMask : public Component {
public:
    Handle<Node> target;
    float padding = 0;  // interface units around the target

    /// The hole in world units, if there is a live target.
    std::optional<Rect> holeWorld() const;

    void load(const eng::Props& props) override;

private:
    std::string targetName_;
};

}  // namespace eng
