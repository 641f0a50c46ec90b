#pragma once
// A component of its own kind whose colour (and so alpha) fades, colour tweens and animation
// tracks may change; the engine's sprites, graphics and groups are known without it.

#include "engine/render/color.hpp"

namespace eng {

/// A component whose colour can be animated.
class Tintable {
public:
    virtual Color tint() const = 0;
    virtual void setTint(Color c) = 0;

protected:
    ~Tintable() = default;
};

}  // namespace eng
