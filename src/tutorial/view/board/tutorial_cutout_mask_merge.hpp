#pragma once
// One window cut into the tutorial's dimmed board around the cells a hint points at. It sizes
// itself from two cells and puts the step's message at its upper corner.

#include <glm/vec2.hpp>

#include "engine/scene/component.hpp"

namespace quorbel::qarn::tutorial {

class TutorialCutoutMaskMerge : public eng::Component {
public:
    /// Added round the cells, in interface units; a bubble's chip stands out further.
    float padding = 20;
    float bubbleChipPadding = 16;
    /// Board cells (column, row); `firstChip` is the left one.
    glm::ivec2 firstChip{}, secondChip{};

    /// Spans the cells `a` and `b` and all between, then moves the message beside the window.
    void Setup(glm::ivec2 a, glm::ivec2 b, bool bubble);

    void load(const eng::Props& props) override;

private:
    /// The interface position, in the parent's space, of a cell corner of the chips layer.
    glm::vec2 cellCorner(glm::ivec2 corner) const;
};

}  // namespace quorbel::qarn::tutorial
