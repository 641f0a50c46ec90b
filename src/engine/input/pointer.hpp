#pragma once
// Raw pointer input as the window (or the harness) reports it. Finger 0 is the mouse.
// Positions are window pixels, origin top left, y down, as SDL gives them.

#include <glm/vec2.hpp>

namespace eng {

struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel, Wheel };
    Kind kind;
    int finger = 0;
    glm::vec2 position{0, 0};
    float wheel = 0;  // for Wheel
};

struct KeyEvent {
    int key = 0;  // SDL keycode
    bool down = true;
    bool repeat = false;
};

}  // namespace eng
