#pragma once
// Lays a small authored patch of tiles (paving, planks) into the tile map on its object when the
// object is made: every listed cell gets the one tile. An element carrying a tile map stays on
// whatever the camera sees, since map chunks never switch such an element off.

#include <glm/ext/vector_int2.hpp>

#include <string>
#include <vector>

#include "engine/scene/component.hpp"

namespace quorbel::qarn::map {

class MapTilePatch : public eng::Component {
public:
    std::string sprite;
    std::vector<glm::ivec2> cells;

    /// "sprite" and "cells": [[x, y], ...]; it wants a Tilemap on its object.
    void load(const eng::Props& props) override;

protected:
    void onCreate() override;
};

}  // namespace quorbel::qarn::map
