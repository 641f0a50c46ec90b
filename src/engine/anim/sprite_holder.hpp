#pragma once
// A component whose picture an animation track can swap by sprite name (as in
// "sprites/ui/button_pressed"); it resolves the name itself, at the size it shows.

#include <string_view>

namespace eng {

class SpriteHolder {
public:
    virtual void setSpriteName(std::string_view name) = 0;

protected:
    ~SpriteHolder() = default;
};

}  // namespace eng
