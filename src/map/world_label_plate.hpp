#pragma once
// A small text plate that stands in the map's world under a marker: an inset panel with one
// centred label, drawn by a world canvas of its own and laid out in hundredths of a unit.

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/fwd.hpp"

namespace quorbel::qarn::map {

/// Adds the plate as a child `name` of `parent` at `position` (world units); `size` is in plate
/// pixels (a hundredth of a unit). Returns its label.
eng::Label& addWorldLabelPlate(eng::Node& parent, std::string_view name, glm::vec2 position, glm::vec2 size,
                               int sortingOrder, float fontSize);

}  // namespace quorbel::qarn::map
