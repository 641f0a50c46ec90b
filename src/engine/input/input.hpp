#pragma once
// The one entry for raw input. The window loop (or the test harness) hands every pointer,
// key and text event to handle() as it arrives, then calls frame() once per frame before the
// world updates; frame() turns the queue into interface events (hit-tested, one drag per
// pointer per frame) and finger events for the world. Positions arrive as SDL gives them
// (window pixels, y down) and leave as screen pixels with y up.

#include <glm/vec2.hpp>

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/input/pointer.hpp"
#include "engine/signals/signal.hpp"

namespace eng {

/// A key went down (repeat false) or repeated; only keys no focused text field used.
struct KeyDownSignal : Signal<KeyDownSignal, int> {};
struct KeyUpSignal : Signal<KeyUpSignal, int> {};
/// The wheel turned over a screen point (pixels, y up) that no interface element covers;
/// positive is away from the user.
struct WheelSignal : Signal<WheelSignal, glm::vec2, float> {};

class Input {
public:
    void handle(const PointerEvent& event);
    void handle(const KeyEvent& event);
    void handleText(std::string utf8);
    /// Processes what arrived since the last frame.
    void frame();

    bool isKeyHeld(int key) const { return held_.contains(key); }
    /// Went down since the previous frame() (the key-down edge).
    bool wasKeyPressed(int key) const { return pressedThisFrame_.contains(key); }
    /// Whether a text field has the focus (the window loop starts SDL text input for it).
    bool wantsText() const;

    /// Window pixels (y down) to screen pixels (y up).
    static glm::vec2 toScreen(glm::vec2 window);

private:
    struct Queued {
        enum class Kind { Pointer, Key, Text } kind;
        PointerEvent pointer{};
        KeyEvent key{};
        std::string text;
    };
    void process(const Queued& q);

    std::vector<Queued> queue_;
    std::unordered_set<int> held_, pressedThisFrame_;
};

Input& input();  // the current context's input

}  // namespace eng
