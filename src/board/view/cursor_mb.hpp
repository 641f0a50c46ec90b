#pragma once
// The selection cursor of the board: one pulsing frame on the selected cell, or none.

#include <glm/vec3.hpp>

#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn {

class CursorMB : public eng::Component {
public:
    static constexpr glm::ivec3 disabledPosition{-1, -1, -1};

    void load(const eng::Props& props) override;

    void Select(glm::ivec3 position);
    void Deselect();
    bool isSelected(glm::ivec3 position) const { return selectedTile_ == position; }
    bool isSelected() const { return selectedTile_ != disabledPosition; }
    glm::ivec3 selectedTile() const { return selectedTile_; }

private:
    eng::Tilemap* cursorTM_ = nullptr;
    glm::ivec3 selectedTile_ = disabledPosition;
};

}  // namespace quorbel::qarn
