#pragma once
// One finger on the screen as the world sees it (the board, the map). Screen positions are
// pixels with the origin at the bottom left and y up. Records travel by value: a handler
// that keeps one keeps a snapshot.

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace eng {

struct Finger {
    int index = 0;  // 0 is the mouse or the first touch
    float age = 0;  // seconds since it went down
    glm::vec2 startScreen{0, 0}, lastScreen{0, 0}, screen{0, 0};
    bool down = false;   // went down this frame
    bool set = true;     // is on the screen
    bool up = false;     // lifted this frame
    bool tap = false;    // lifted this frame as a tap
    bool swipe = false;  // lifted this frame as a swipe
    bool startedOverUi = false;

    /// From where it went down to where it is.
    glm::vec2 swipeDelta() const { return screen - startScreen; }
    /// Movement since the previous frame.
    glm::vec2 screenDelta() const { return screen - lastScreen; }
};

}  // namespace eng
