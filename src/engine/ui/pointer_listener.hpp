#pragma once
// What interface components implement to hear pointers. The event system hit-tests the
// topmost graphic under the pointer and offers each event to the listeners on that node and
// then its ancestors, nearest first; a listener returning true takes it. The press target
// hears the up, and the click when the pointer is released over it without a drag; a drag
// goes to the first listener that begins it (a scroll view under a button), and the press
// then hears its up without a click. One drag event per pointer per frame carries the whole
// movement since the previous one.

#include <glm/vec2.hpp>

namespace eng {

class Node;

struct PointerData {
    int finger = 0;
    glm::vec2 position{0, 0};       // screen pixels, y up
    glm::vec2 pressPosition{0, 0};  // where it went down
    glm::vec2 delta{0, 0};          // movement since the last drag event
    float wheel = 0;                // scroll steps, positive away from the user
    float pressTime = 0;            // unscaled game time of the press
    bool cancelled = false;         // an up that ends a press without its release
    Node* hit = nullptr;            // the node hit at this event, if any
};

class PointerListener {
public:
    virtual ~PointerListener() = default;
    virtual bool onPointerDown(const PointerData&) { return false; }
    virtual void onPointerUp(const PointerData&) {}
    virtual bool onPointerClick(const PointerData&) { return false; }
    virtual bool onBeginDrag(const PointerData&) { return false; }
    virtual void onDrag(const PointerData&) {}
    virtual void onEndDrag(const PointerData&) {}
    virtual bool onScroll(const PointerData&) { return false; }
};

/// Lets a component veto hits on its node, for shapes other than the rectangle.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    virtual bool acceptsRaycast(glm::vec2 screen, glm::vec2 world) const = 0;
};

}  // namespace eng
