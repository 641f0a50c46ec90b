#pragma once
// What moves a story character about. A character stops it to greet the player or to stand at a
// task and starts it again to walk on; the map's walker (`map::Walker`) is one. A character
// without one stands where it was placed.

#include "engine/scene/component.hpp"

namespace quorbel::qarn::mg {

class CharacterNavigation : public eng::Component {};

}  // namespace quorbel::qarn::mg
