#pragma once
// How fades, colour tweens and animation tracks reach a component's colour: through Tintable,
// or, for interface graphics and canvas groups, through their colour and alpha fields.

#include <functional>
#include <optional>

#include "engine/render/color.hpp"

namespace eng {

class Component;

struct ColorAccess {
    std::function<Color()> get;
    std::function<void(Color)> set;
};

/// The colour of `c`, or nullopt if it has none. The functions refer to `c` itself: check
/// it is alive before calling them.
std::optional<ColorAccess> colorAccessOf(Component& c);

}  // namespace eng
