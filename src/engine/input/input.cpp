/*
 * Queues raw events as they arrive and replays them in that order once per frame. Pointer events
 * go to the interface first and then to the finger library, both of which get their own frame()
 * call once the queue is done. Key and wheel signals are dispatched during the replay itself, so
 * their handlers run before the finger signals of the same frame.
 */
#include "engine/input/input.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/input/fingers.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/screen.hpp"

namespace eng {

Input& input() { return Context::current().service<Input>(); }

// With a screen 1080 high, window y 100 becomes 980. process() calls this during the replay, so
// the height is the one in force then, not when the event arrived.
glm::vec2 Input::toScreen(glm::vec2 window) { return {window.x, screen().size().y - window.y}; }

void Input::handle(const PointerEvent& event) { queue_.push_back({Queued::Kind::Pointer, event, {}, {}}); }
void Input::handle(const KeyEvent& event) { queue_.push_back({Queued::Kind::Key, {}, event, {}}); }
void Input::handleText(std::string utf8) { queue_.push_back({Queued::Kind::Text, {}, {}, std::move(utf8)}); }

bool Input::wantsText() const { return eventSystem().focusedListener() != nullptr; }

void Input::frame() {
    pressedThisFrame_.clear();
    // Handlers may feed more input (a scripted gesture); that waits for the next frame.
    auto queue = std::move(queue_);
    // Emptied before the replay, so what a handler feeds in lands in the fresh queue and not in
    // the one being walked.
    queue_.clear();
    for (const auto& q : queue) process(q);
    eventSystem().frame();
    fingers().frame(clock().unscaledDeltaTime());
}

void Input::process(const Queued& q) {
    auto& ui = eventSystem();
    auto& world = fingers();
    switch (q.kind) {
        case Queued::Kind::Pointer: {
            const PointerEvent& e = q.pointer;
            const glm::vec2 at = toScreen(e.position);
            switch (e.kind) {
                case PointerEvent::Kind::Down: {
                    // Asked before ui.press(), so nothing the press changes in the interface can
                    // alter the answer. The world still gets the press, only marked as started
                    // over the interface.
                    const bool overUi = ui.raycast(at).node != nullptr;
                    ui.press(e.finger, at, static_cast<float>(clock().unscaledTime()));
                    world.press(e.finger, at, overUi);
                    break;
                }
                case PointerEvent::Kind::Move:
                    ui.move(e.finger, at);
                    world.move(e.finger, at);
                    break;
                case PointerEvent::Kind::Up:
                    ui.release(e.finger, at);
                    world.release(e.finger, at);
                    break;
                case PointerEvent::Kind::Cancel:
                    ui.cancel(e.finger);
                    world.cancel(e.finger);
                    break;
                case PointerEvent::Kind::Wheel:
                    if (!ui.scroll(at, e.wheel)) WheelSignal::dispatch(at, e.wheel);
                    break;
            }
            break;
        }
        case Queued::Kind::Key: {
            const KeyEvent& k = q.key;
            // Releases bypass the focused field, so a key held before the field took focus still
            // leaves held_.
            if (!k.down) {
                held_.erase(k.key);
                KeyUpSignal::dispatch(k.key);
                break;
            }
            // A key the field uses stops here: it is neither held nor pressed for the game and
            // sends no KeyDownSignal.
            if (auto* field = ui.focusedListener(); field && field->onKey(k)) break;
            if (!k.repeat) {
                held_.insert(k.key);
                pressedThisFrame_.insert(k.key);
            }
            KeyDownSignal::dispatch(k.key);
            break;
        }
        case Queued::Kind::Text:
            if (auto* field = ui.focusedListener()) field->onText(q.text);
            break;
    }
}

}  // namespace eng
