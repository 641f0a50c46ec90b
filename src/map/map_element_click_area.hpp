#pragma once
// The tap area of a map element as authored in a map source scene: the world rectangle its
// sprite covers. Only the layout exporter reads it; the game takes the rectangle from the layout.

#include "engine/render/draw_target.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::map {

class MapElementClickArea : public eng::Component {
public:
    /// The bounds of the sprite on this object, or the empty rectangle at the origin without one.
    eng::Rect GetClickAreaRect() const;
};

}  // namespace quorbel::qarn::map
