#pragma once
// What a fade or colour tween, an animation track or a timeline can recolour. Sprites, texts,
// images and canvas groups implement it; alpha lives in the colour's a channel.

#include "engine/render/color.hpp"

namespace eng {

/// A component whose colour (and so alpha) can be animated.
class Tintable {
public:
    virtual Color tint() const = 0;
    virtual void setTint(Color c) = 0;

protected:
    ~Tintable() = default;
};

}  // namespace eng
