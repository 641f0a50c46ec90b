#pragma once
// Routes pointers to the interface: hit testing in drawing order (the topmost canvas first,
// later siblings before earlier ones), so a popup covers what lies below it. Input feeds it;
// presses, drags and clicks go to PointerListeners as pointer_listener.hpp describes. It also
// holds the keyboard focus for text fields.

#include <glm/vec2.hpp>

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/render/draw_target.hpp"
#include "engine/ui/pointer_listener.hpp"

namespace eng {

class Canvas;
class Component;
class Node;
struct KeyEvent;

/// Receives typed text and keys while it has the focus.
class TextListener {
public:
    virtual ~TextListener() = default;
    virtual void onText(std::string_view utf8) = 0;
    /// True when the key was used (it then reaches no one else).
    virtual bool onKey(const KeyEvent& key) = 0;
    virtual void onFocusLost() {}
};

struct RaycastHit {
    Node* node = nullptr;
    Canvas* canvas = nullptr;
    glm::vec2 world{0, 0};
};

class EventSystem {
public:
    /// Pixels a press must move before it becomes a drag.
    float dragThreshold = 10;

    /// Every graphic under a screen point, topmost first.
    std::vector<RaycastHit> raycastAll(glm::vec2 screen) const;
    /// The topmost graphic under a screen point that blocks raycasts.
    RaycastHit raycast(glm::vec2 screen) const;

    // Fed by Input.
    void press(int finger, glm::vec2 screen, float time);
    void move(int finger, glm::vec2 screen);
    void release(int finger, glm::vec2 screen);
    void cancel(int finger);
    bool scroll(glm::vec2 screen, float wheel);
    /// Delivers the frame's drags (one per pointer).
    void frame();
    /// Ends every press without a click (input switched off, scene change).
    void cancelAll();

    /// Where an interface node's rectangle is on the screen (pixels, y up), for scripts that
    /// tap by name; nullopt outside a canvas or without a rectangle.
    static std::optional<Rect> screenRectOf(const Node& node);
    /// Whether a pointer at the centre of `node` would reach it (nothing covers it there).
    bool reachable(const Node& node) const;

    /// Whether the pointer `finger` is pressing (or dragging) something of the interface.
    bool isPressing(int finger) const { return pointers_.contains(finger); }

    void focus(Component* textListener);
    Component* focused() const { return focus_.get(); }
    TextListener* focusedListener() const;

private:
    struct Pointer {
        PointerData data;
        Handle<Node> pressHit;
        Handle<Component> press;
        Handle<Component> drag;
        glm::vec2 lastDelivered{0, 0};
        bool dragAsked = false;
        bool dragging = false;
        bool moved = false;
    };
    void startDragIfFar(int finger);

    std::unordered_map<int, Pointer> pointers_;
    Handle<Component> focus_;
};

EventSystem& eventSystem();  // the current context's event system

}  // namespace eng
