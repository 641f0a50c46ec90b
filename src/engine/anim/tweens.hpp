#pragma once
// The tween service of the context, and the functions that start tweens. Tweens advance once
// per frame (in the frame's routine pass), in the order they were made; a tween made before
// that pass advances in the same frame. One with no duration jumps to its end and completes
// at its first advance. Tweens belong to the service, so they outlive their creator's
// deactivation; a destroyed target ends them silently.

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/anim/sequence.hpp"
#include "engine/anim/tween.hpp"
#include "engine/anim/tween_handle.hpp"
#include "engine/render/color.hpp"

namespace eng {

class Node;
class Component;
class RectTransform;
class Trackable;

class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// Takes a new tween into the service.
    void add(std::shared_ptr<detail::TweenCore> core);
    /// Advances every playing tween by the frame's delta.
    void tick();
    /// Kills (or completes) every tween whose target is `target` (a node or component).
    int killTweensOf(const void* target, bool complete = false);
    void killOthers(const detail::TweenCore& keep);
    void killAll();
    /// Tweens still running at the top level (not counting those inside sequences).
    std::size_t activeCount() const;

private:
    std::vector<std::shared_ptr<detail::TweenCore>> active_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

Tweens& tweens();  // the current context's service

namespace tween {

/// Moves to `to` in the parent's space.
Tween move(Node& node, glm::vec2 to, float seconds);
Tween moveX(Node& node, float to, float seconds);
Tween moveY(Node& node, float to, float seconds);
/// Moves to `to` in world space (the path is straight in the world even if the parent moves).
Tween moveWorld(Node& node, glm::vec2 to, float seconds);
Tween scale(Node& node, glm::vec2 to, float seconds);
Tween scale(Node& node, float to, float seconds);
/// Turns to `degrees`; from 0 to 360 is a full turn.
Tween rotate(Node& node, float degrees, float seconds);
/// Interface rectangles: the size beyond the anchors, and the pivot's offset from them.
Tween sizeDelta(RectTransform& rect, glm::vec2 to, float seconds);
Tween anchoredPosition(RectTransform& rect, glm::vec2 to, float seconds);
/// Fades a Tintable component (sprite, text, image, group) to `alpha`.
Tween fade(Component& target, float alpha, float seconds);
Tween color(Component& target, Color to, float seconds);

/// A value from `from` to `to` given to `set` each frame; link() it to the owner of `set`.
Tween value(float from, float to, float seconds, std::function<void(float)> set);
Tween value(glm::vec2 from, glm::vec2 to, float seconds, std::function<void(glm::vec2)> set);
Tween value(Color from, Color to, float seconds, std::function<void(Color)> set);

/// Swings out by `punch` and back `vibrato` times, dying away; ends exactly where it began.
/// `elasticity` (0..1) is how far it swings past the start on the way back.
Tween punchPosition(Node& node, glm::vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween punchScale(Node& node, glm::vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween punchRotation(Node& node, float degrees, float seconds, int vibrato = 10, float elasticity = 1);
/// Random jolts up to `strength`, `vibrato` per second, dying away; ends where it began.
Tween shakePosition(Node& node, float seconds, glm::vec2 strength, int vibrato = 10);
Tween shakeScale(Node& node, float seconds, glm::vec2 strength, int vibrato = 10);
Tween shakeRotation(Node& node, float seconds, float degrees, int vibrato = 10);

Sequence sequence();
/// Calls `fn` after `seconds` (a sequence of an interval and a callback).
Tween delayedCall(float seconds, std::function<void()> fn);

}  // namespace tween
}  // namespace eng
