/*
 * Builds tweens from getter and setter closures and advances them once per frame. The functions in
 * eng::tween make a core, tie it to its target's lifetime where it has one, and put it in the
 * service's active list. A coroutine started by the service calls tick(), which moves the cores on
 * and then sweeps out those that have ended or joined a sequence. The target key and channel
 * stored on a core are what the kill functions match on, so they decide which tweens count as
 * rivals.
 */
#include "engine/anim/tweens.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/anim/color_access.hpp"
#include "engine/anim/property_tween.hpp"
#include "engine/anim/sequence_core.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {
namespace {

// Takes the weak_ptr by value so that the coroutine frame keeps its own copy. The service may go
// during the wait, so the flag is tested again after it, before tweens() is asked for.
Task<> driveTweens(std::weak_ptr<bool> alive) {
    while (!alive.expired()) {
        co_await nextFrame();
        if (alive.expired()) co_return;
        tweens().tick();
    }
}

using detail::PropertyTween;
using detail::TweenChannel;

// A zero, negative or NaN duration becomes 0, which goTo() handles as a tween that finishes on its
// first advance past the delay.
template <class T>
std::shared_ptr<PropertyTween<T>> make(std::function<T()> get, std::function<void(const T&)> set, T end,
                                       float seconds) {
    return std::make_shared<PropertyTween<T>>(std::move(get), std::move(set), end, seconds > 0 ? seconds : 0.0);
}

/// Registers a tween of `node`'s property with the service and hands out its reference.
Tween start(const std::shared_ptr<detail::TweenCore>& core, const Trackable& target, const void* key,
            TweenChannel channel) {
    core->life = target.lifetime();
    core->linked = true;
    core->targetKey = key;
    core->channel = channel;
    tweens().add(core);
    return Tween(core);
}

template <class T>
Tween nodeTween(Node& node, TweenChannel channel, T end, float seconds, T (Node::*get)() const,
                void (*set)(Node&, const T&)) {
    // The closures hold a Handle rather than a reference, because the tween can outlast the node.
    // start() also links the node's lifetime, which goTo() checks before it goes on to read or
    // write.
    Handle<Node> h(node);
    auto core = make<T>([h, get] { return ((*h).*get)(); }, [h, set](const T& v) { set(*h, v); }, end, seconds);
    return start(core, node, &node, channel);
}

/// How far a punch is out at progress p: dies away linearly, swings `vibrato` half-waves,
/// and the swings past the start are scaled by `elasticity`.
float punchCurve(float p, int vibrato, float elasticity) {
    const float wave = std::sin(std::numbers::pi_v<float> * static_cast<float>(std::max(1, vibrato)) * p);
    return (1 - p) * (wave < 0 ? wave * std::clamp(elasticity, 0.f, 1.f) : wave);
}

template <class T>
Tween punch(Node& node, TweenChannel channel, T amount, float seconds, int vibrato, float elasticity,
            T (Node::*get)() const, void (*set)(Node&, const T&)) {
    Handle<Node> h(node);
    auto core = make<T>([h, get] { return ((*h).*get)(); }, [h, set](const T& v) { set(*h, v); }, T{}, seconds);
    // The ease bends the punch's time, as for any tween; it ends at the start whatever the ease.
    core->shape = [amount, vibrato, elasticity](const T& start, const T&, float, float eased) {
        return start + amount * punchCurve(eased, vibrato, elasticity);
    };
    core->ease = Ease::Linear;
    return start(core, node, &node, channel);
}

/// A shake follows a random path of `vibrato` jolts per second whose reach dies away.
template <class T>
Tween shake(Node& node, TweenChannel channel, float seconds, T strength, int vibrato, T (Node::*get)() const,
            void (*set)(Node&, const T&), const std::function<T(T)>& jolt) {
    Handle<Node> h(node);
    auto core = make<T>([h, get] { return ((*h).*get)(); }, [h, set](const T& v) { set(*h, v); }, T{}, seconds);
    // Shared by the two closures below: prepare fills it and shape reads it.
    auto path = std::make_shared<std::vector<T>>();
    core->prepare = [path, strength, vibrato, jolt](double duration) {
        // Half a second at vibrato 10 gives 5 jolts, so the path has 7 points with the zeros at
        // both ends. At least one jolt is made, however short the shake.
        const int count = std::max(1, static_cast<int>(std::lround(duration * std::max(1, vibrato))));
        path->assign(1, T{});
        for (int i = 0; i < count; ++i) path->push_back(jolt(strength));
        path->push_back(T{});
    };
    core->shape = [path](const T& start, const T&, float, float p) {
        if (path->size() < 2) return start;
        // With 7 points, p 0.5 gives at = 3, so the offset is the third jolt times 0.5. At p 1 the
        // index is held at 5 with f = 1, which keeps i + 1 inside the path and lands on the
        // closing zero.
        const float at = p * static_cast<float>(path->size() - 1);
        const auto i = std::min(static_cast<std::size_t>(at), path->size() - 2);
        const float f = at - static_cast<float>(i);
        return start + ((*path)[i] + ((*path)[i + 1] - (*path)[i]) * f) * (1 - p);
    };
    core->ease = Ease::Linear;
    return start(core, node, &node, channel);
}

// These wrappers give the setters one signature, so nodeTween, punch and shake can take any of
// them as a plain function pointer.
void setPosition(Node& n, const glm::vec2& v) { n.setPosition(v); }
void setWorldPosition(Node& n, const glm::vec2& v) { n.setWorldPosition(v); }
void setScale(Node& n, const glm::vec2& v) { n.setScale(v); }
void setRotation(Node& n, const float& v) { n.setRotation(v); }

ColorAccess colorOf(Component& c) {
    auto access = colorAccessOf(c);
    // Thrown while the tween is being made, so the error reaches the caller and not a later tick.
    if (!access) throw std::logic_error("fade or colour tween on a component without a colour");
    return *access;
}

template <class T>
Tween valueTween(T from, T to, float seconds, std::function<void(T)> set) {
    // The getter returns the fixed `from`, as there is no target to read. No lifetime, key or
    // channel is set either, so unless link() is called nothing ends the tween when the owner of
    // `set` goes, and exclusive() has no effect on it.
    auto core = make<T>([from] { return from; }, [set = std::move(set)](const T& v) { set(v); }, to, seconds);
    tweens().add(core);
    return Tween(core);
}

}  // namespace

// The coroutine gets only a weak view of alive_, so destroying the service is what ends its loop.
Tweens::Tweens() { spawn(driveTweens(alive_)); }
Tweens::~Tweens() = default;

Tweens& tweens() { return Context::current().service<Tweens>(); }

void Tweens::add(std::shared_ptr<detail::TweenCore> core) { active_.push_back(std::move(core)); }

void Tweens::tick() {
    const Clock& c = clock();
    // Tweens made by a callback wait for the next frame; those killed meanwhile are skipped.
    const std::size_t count = active_.size();
    // Goes by index because a callback may add a tween and so reallocate active_; the shared_ptr
    // is copied for the same reason.
    for (std::size_t i = 0; i < count; ++i) {
        auto core = active_[i];
        if (core->ended || core->nested || core->paused) continue;
        // Speed scales the delay as well as the motion, since both are measured in elapsed time:
        // at speed 2 a 1 second delay passes in 0.5 seconds.
        const double dt = (core->unscaled ? c.unscaledDeltaTime() : c.deltaTime()) * core->speed;
        try {
            core->goTo(core->elapsed + dt);
        } catch (...) {
            // A setter that throws ends its own tween; the others go on.
            logCurrentException("tween");
            core->drop();
        }
    }
    // Swept only after the loop, so tweens that end during it do not shift the indices.
    std::erase_if(active_, [](const auto& t) { return t->ended || t->nested; });
}

// Returns how many running top-level tweens matched. Matching is by key: a node's address finds
// its move, scale and rotate tweens but not a fade, which is keyed by its component. The list is
// copied first because callbacks run here may add to active_.
int Tweens::killTweensOf(const void* target, bool complete) {
    int n = 0;
    auto snapshot = active_;
    for (auto& t : snapshot) {
        if (t->ended || t->nested || t->targetKey != target) continue;
        ++n;
        complete ? t->complete() : t->kill();
    }
    return n;
}

// A rival has both the same key and the same channel. moveX and moveY share Position, so making
// one exclusive kills the other on that node.
void Tweens::killOthers(const detail::TweenCore& keep) {
    if (keep.channel == TweenChannel::None) return;
    auto snapshot = active_;
    for (auto& t : snapshot)
        if (t.get() != &keep && !t->ended && !t->nested && t->targetKey == keep.targetKey && t->channel == keep.channel)
            t->kill();
}

void Tweens::killAll() {
    auto snapshot = active_;
    for (auto& t : snapshot) t->kill();
    // Clears the list at once instead of leaving the ended tweens for the next tick to sweep.
    active_.clear();
}

std::size_t Tweens::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(active_.begin(), active_.end(), [](const auto& t) { return !t->ended && !t->nested; }));
}

namespace tween {

Tween move(Node& node, glm::vec2 to, float seconds) {
    return nodeTween<glm::vec2>(node, TweenChannel::Position, to, seconds, &Node::position, &setPosition);
}
Tween moveX(Node& node, float to, float seconds) {
    Handle<Node> h(node);
    // The setter reads y afresh on each write, so a moveY on the same node can run alongside.
    auto core = make<float>([h] { return h->position().x; },
                            [h](const float& v) { h->setPosition({v, h->position().y}); }, to, seconds);
    return start(core, node, &node, TweenChannel::Position);
}
Tween moveY(Node& node, float to, float seconds) {
    Handle<Node> h(node);
    auto core = make<float>([h] { return h->position().y; },
                            [h](const float& v) { h->setPosition({h->position().x, v}); }, to, seconds);
    return start(core, node, &node, TweenChannel::Position);
}
// Start and end are world positions, and each step is written through setWorldPosition.
Tween moveWorld(Node& node, glm::vec2 to, float seconds) {
    return nodeTween<glm::vec2>(node, TweenChannel::Position, to, seconds, &Node::worldPosition, &setWorldPosition);
}
Tween scale(Node& node, glm::vec2 to, float seconds) {
    return nodeTween<glm::vec2>(node, TweenChannel::Scale, to, seconds, &Node::scale, &setScale);
}
Tween scale(Node& node, float to, float seconds) { return scale(node, glm::vec2(to, to), seconds); }
Tween rotate(Node& node, float degrees, float seconds) {
    return nodeTween<float>(node, TweenChannel::Rotation, degrees, seconds, &Node::rotation, &setRotation);
}

Tween sizeDelta(RectTransform& rect, glm::vec2 to, float seconds) {
    Handle<RectTransform> h(rect);
    auto core =
        make<glm::vec2>([h] { return h->sizeDelta(); }, [h](const glm::vec2& v) { h->setSizeDelta(v); }, to, seconds);
    // Keyed by the rectangle, not its node, so it shares the Scale channel without being a rival
    // of scale() on that node.
    return start(core, rect, &rect, TweenChannel::Scale);
}

Tween anchoredPosition(RectTransform& rect, glm::vec2 to, float seconds) {
    Handle<RectTransform> h(rect);
    auto core = make<glm::vec2>([h] { return h->anchoredPosition(); },
                                [h](const glm::vec2& v) { h->setAnchoredPosition(v); }, to, seconds);
    // The lifetime is the rectangle's but the key is its node, so this tween and move() on that
    // node are rivals under exclusive().
    return start(core, rect, &rect.node(), TweenChannel::Position);
}

Tween fade(Component& target, float alpha, float seconds) {
    auto access = colorOf(target);
    // Only alpha is tweened. The setter takes the current colour each time, so changes made
    // elsewhere to red, green and blue are kept.
    auto core = make<float>([access] { return access.get().a; },
                            [access](const float& a) { access.set(access.get().withAlpha(a)); }, alpha, seconds);
    return start(core, target, &target, TweenChannel::Color);
}

Tween color(Component& target, Color to, float seconds) {
    auto access = colorOf(target);
    auto core = make<Color>(access.get, [access](const Color& c) { access.set(c); }, to, seconds);
    // Has the same key and channel as fade(), so an exclusive colour tween also stops a fade of
    // that component.
    return start(core, target, &target, TweenChannel::Color);
}

Tween value(float from, float to, float seconds, std::function<void(float)> set) {
    return valueTween<float>(from, to, seconds, std::move(set));
}
Tween value(glm::vec2 from, glm::vec2 to, float seconds, std::function<void(glm::vec2)> set) {
    return valueTween<glm::vec2>(from, to, seconds, std::move(set));
}
Tween value(Color from, Color to, float seconds, std::function<void(Color)> set) {
    return valueTween<Color>(from, to, seconds, std::move(set));
}

Tween punchPosition(Node& node, glm::vec2 amount, float seconds, int vibrato, float elasticity) {
    return punch<glm::vec2>(node, TweenChannel::Position, amount, seconds, vibrato, elasticity, &Node::position,
                            &setPosition);
}
Tween punchScale(Node& node, glm::vec2 amount, float seconds, int vibrato, float elasticity) {
    return punch<glm::vec2>(node, TweenChannel::Scale, amount, seconds, vibrato, elasticity, &Node::scale, &setScale);
}
Tween punchRotation(Node& node, float degrees, float seconds, int vibrato, float elasticity) {
    return punch<float>(node, TweenChannel::Rotation, degrees, seconds, vibrato, elasticity, &Node::rotation,
                        &setRotation);
}

Tween shakePosition(Node& node, float seconds, glm::vec2 strength, int vibrato) {
    return shake<glm::vec2>(
        node, TweenChannel::Position, seconds, strength, vibrato, &Node::position, &setPosition,
        [](glm::vec2 s) { return glm::vec2(random().range(-s.x, s.x), random().range(-s.y, s.y)); });
}
Tween shakeScale(Node& node, float seconds, glm::vec2 strength, int vibrato) {
    return shake<glm::vec2>(
        node, TweenChannel::Scale, seconds, strength, vibrato, &Node::scale, &setScale,
        [](glm::vec2 s) { return glm::vec2(random().range(-s.x, s.x), random().range(-s.y, s.y)); });
}
Tween shakeRotation(Node& node, float seconds, float degrees, int vibrato) {
    return shake<float>(node, TweenChannel::Rotation, seconds, degrees, vibrato, &Node::rotation, &setRotation,
                        [](float s) { return random().range(-s, s); });
}

Sequence sequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    core->ease = Ease::Linear;
    // Registered while still empty; parts chained on right after the call are in place before the
    // next tick reaches it.
    tweens().add(core);
    return Sequence(core);
}

// Tied to no owner: link() the result if `fn` uses an object that may go first. Killing it before
// the interval is over means `fn` does not run.
Tween delayedCall(float seconds, std::function<void()> fn) {
    auto s = sequence();
    s.appendInterval(seconds).appendCallback(std::move(fn));
    return s;
}

}  // namespace tween
}  // namespace eng
