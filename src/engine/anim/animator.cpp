/*
 * Runs a controller's state machines on a node, one per layer, over one shared list of parameter
 * values. Each frame advance() walks the layers in order: advanceLayer() moves the layer's time,
 * raises the clip events passed over, poses the node, then lets tryTransition() enter another
 * state. Raising an event runs other code in the middle of a step, and that code may play another
 * state or swap the controller. So each entry into a state takes a new serial number, and a step
 * stops once its own number is no longer the layer's.
 */
#include "engine/anim/animator.hpp"

#include <cmath>

#include "engine/anim/animation_event_receiver.hpp"
#include "engine/anim/animation_library.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace eng {

using Op = AnimatorController::Condition::Op;
using ParamType = AnimatorController::ParamType;

void Animator::load(const eng::Props& props) {
    speed = props.get<float>("speed", 1.f);
    keepStateOnDisable = props.get<bool>("keepStateOnDisable", false);
    if (!props.has("controller")) props.fail("controller", "is missing");
    const auto& entry = props.json().at("controller");
    if (entry.is_object()) {
        setController(std::make_shared<AnimatorController>(AnimatorController::parse(
            entry, props.where() + ".controller", [](const std::string& n) { return animations().clip(n); })));
    } else {
        setController(animations().controller(props.require<std::string>("controller")));
    }
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    runs_.clear();
    // The old states and times mean nothing to a new controller, so the next enable starts from
    // the default states even with keepStateOnDisable. While the component is inactive, nothing is
    // entered until then.
    entered_ = false;
    if (!controller_) return;
    for (auto& p : controller_->parameters()) values_.push_back(p.initial);
    runs_.resize(controller_->layers().size());
    if (isActiveAndEnabled()) resetAll();
}

void Animator::resetAll() {
    for (std::size_t i = 0; i < values_.size(); ++i) values_[i] = controller_->parameters()[i].initial;
    for (std::size_t l = 0; l < runs_.size(); ++l) enter(l, controller_->defaultState(l), 0);
}

void Animator::onEnable() {
    if (!controller_) return;
    // Resuming only resolves the tracks' nodes again. State, time and parameters stay, and the
    // pose follows with the next advance.
    if (keepStateOnDisable && entered_) return bindAll();
    resetAll();
}

std::size_t Animator::layerCount() const { return runs_.size(); }

void Animator::checkLayer(std::size_t layer) const {
    if (!controller_ || layer >= runs_.size())
        throw ContentError(fmt::format("{}: the animator of '{}' has no layer {}",
                                       controller_ ? controller_->where() : std::string("no controller"), node().path(),
                                       layer));
}

std::size_t Animator::layerIndex(std::string_view name) const {
    if (controller_)
        if (auto l = controller_->findLayer(name)) return *l;
    throw ContentError(fmt::format("{}: no layer named '{}'",
                                   controller_ ? controller_->where() : std::string("no controller"), name));
}

const AnimatorController::State& Animator::stateOf(std::size_t layer) const {
    return controller_->states(layer)[runs_[layer].state];
}

// The state's own loop setting, when given, overrides the clip's.
bool Animator::loops(std::size_t layer) const {
    const auto& s = stateOf(layer);
    return s.clip && s.loop.value_or(s.clip->loop());
}

// Entering the state already playing counts as a new entry too, and restarts it. The pose is
// sampled before any event is raised, so receivers find the node already posed for the new state.
void Animator::enter(std::size_t layer, std::size_t index, double time) {
    auto& run = runs_[layer];
    run.state = index;
    run.time = time;
    run.entries = ++entrySerial_;
    entered_ = true;
    const auto& s = stateOf(layer);
    run.binding = s.clip ? s.clip->bind(node()) : AnimationClip::Binding{};
    if (!s.clip) return;
    s.clip->sample(run.binding, time);
    // Events at the very start belong to entering the state.
    if (time == 0) {
        const auto entry = run.entries;
        Handle<Animator> self(this);
        // The range begins below 0 so that an event at 0 lies inside it. Entering at a later time,
        // as play() can, raises nothing here.
        s.clip->eventsBetween(-1, 0, [&](const auto& e) {
            if (self && layer < runs_.size() && runs_[layer].entries == entry) raise(e.name);
        });
    }
}

void Animator::rebind() {
    if (controller_) resetAll();
}

void Animator::resetTriggers() {
    if (!controller_) return;
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (controller_->parameters()[i].type == ParamType::Trigger) values_[i] = 0;
}

void Animator::bindAll() {
    for (std::size_t l = 0; l < runs_.size(); ++l) {
        const auto& s = stateOf(l);
        runs_[l].binding = s.clip ? s.clip->bind(node()) : AnimationClip::Binding{};
    }
}

void Animator::play(std::string_view name, float normalizedTime, std::size_t layer) {
    if (!controller_)
        throw ContentError(fmt::format("{}: Animator has no controller to play '{}'", node().path(), name));
    checkLayer(layer);
    const auto index = controller_->requireState(name, layer);
    const auto& s = controller_->states(layer)[index];
    // A normalized time of 0.5 in a 2 second clip enters at 1 second.
    enter(layer, index, s.clip ? normalizedTime * s.clip->length() : 0);
}

Animator::StateInfo Animator::stateInfo(std::size_t layer) const {
    if (!controller_ || layer >= runs_.size()) return {};
    return {stateOf(layer).name, normalizedTime(layer)};
}

// Components on the node hear the event first, then the listeners. The components are walked by
// index, with the size read anew each time, because a receiver that adds one could invalidate an
// iterator.
void Animator::raise(const std::string& name) {
    // Receivers may destroy this node's components; the destruction is deferred.
    for (std::size_t i = 0; i < node().components().size(); ++i)
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(node().components()[i].get())) r->onAnimationEvent(name);
    events_.dispatch(name);
}

void Animator::onUpdate(float dt) { advance(dt); }

void Animator::advance(float seconds) {
    if (!controller_ || !entered_) return;
    Handle<Animator> self(this);
    for (std::size_t l = 0; l < runs_.size() && self; ++l) advanceLayer(l, static_cast<double>(seconds) * speed);
}

void Animator::advanceLayer(std::size_t layer, double seconds) {
    Handle<Animator> self(this);
    auto& run = runs_[layer];
    const auto entry = run.entries;
    // A listener may play another state: then this step is over.
    auto same = [&] { return self && layer < runs_.size() && runs_[layer].entries == entry; };
    const auto& s = stateOf(layer);
    const double step = seconds * s.speed;
    // With no time to pass, only the pose is applied again: the time stays put and no event is
    // raised, also when a negative speed makes the step negative. Transitions are still tried
    // below, so advance(0) can change the state.
    if (s.clip && step <= 0) {
        s.clip->sample(run.binding,
                       loops(layer) && s.clip->length() > 0 ? std::fmod(run.time, s.clip->length()) : run.time);
    } else if (s.clip) {
        const auto& clip = *s.clip;
        const double len = clip.length();
        const double before = run.time;
        run.time += step;
        const double now = run.time;
        // A loop's time is never wrapped, only the position sampled. With a 2 second clip, a step
        // from 1.5 to 2.5 asks for events from 1.5 to 2.5 in the first pass, then from -0.5 to 0.5
        // in the second, so the start of the new pass is covered. The pose is taken at 0.5.
        if (loops(layer) && len > 0) {
            // Fire the events of each pass the step covers, in order.
            for (double passStart = std::floor(before / len) * len; passStart < now && same(); passStart += len)
                clip.eventsBetween(before - passStart, now - passStart, [&](const auto& e) {
                    if (same()) raise(e.name);
                });
            if (!same()) return;
            clip.sample(runs_[layer].binding, std::fmod(now, len));
        } else {
            // Both ends are held to the clip's length, so once the clip has finished the range has
            // no width. The time itself runs on, which lets an exit time above 1 be reached.
            clip.eventsBetween(std::min(before, len), std::min(now, len), [&](const auto& e) {
                if (same()) raise(e.name);
            });
            if (!same()) return;
            clip.sample(runs_[layer].binding, now);
        }
    } else if (!s.clip) {
        run.time += step;
    }
    tryTransition(layer);
}

// All conditions must hold. An empty list holds as well, which leaves the transition to its exit
// time alone.
bool Animator::conditionsHold(const AnimatorController::Transition& t) const {
    for (auto& c : t.conditions) {
        const double v = values_[c.parameter];
        switch (c.op) {
            case Op::Set:
                if (v == 0) return false;
                break;
            case Op::Equals:
                if (v != c.value) return false;
                break;
            case Op::NotEquals:
                if (v == c.value) return false;
                break;
            case Op::Greater:
                if (!(v > c.value)) return false;
                break;
            case Op::Less:
                if (!(v < c.value)) return false;
                break;
        }
    }
    return true;
}

// Takes at most one transition, so a chain of states moves on by one per step. The new state
// starts at 0: time past the exit point is not carried over.
bool Animator::tryTransition(std::size_t layer) {
    const auto& transitions = controller_->layers()[layer].transitions;
    const auto current = runs_[layer].state;
    // From-any transitions go first, then the current state's, each in file order.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& t : transitions) {
            if (pass == 0 ? t.from.has_value() : t.from != current) continue;
            // Without this, a from-any transition whose condition stays true would restart its own
            // target at every step. A transition that names its source may lead back to it.
            if (pass == 0 && t.to == current) continue;
            // An exit time of 0.75 on a 2 second clip passes from 1.5 seconds on. A state without
            // a clip has a normalized time of 1, so exit times up to 1 pass at once.
            if (t.exitTime && normalizedTime(layer) < *t.exitTime) continue;
            if (!conditionsHold(t)) continue;
            // Triggers are used up only by a transition that is taken, and before entering, so one
            // set again during the new state's first events survives. Layers share the values, so
            // a later layer no longer sees a trigger used here.
            for (auto& c : t.conditions)
                if (controller_->parameters()[c.parameter].type == ParamType::Trigger) values_[c.parameter] = 0;
            enter(layer, t.to, 0);
            return true;
        }
    }
    return false;
}

// Turns a name into an index into values_. The setters and getters lean on it to reject unknown
// names; none of them checks the declared type.
std::size_t Animator::parameter(std::string_view name) const {
    if (controller_)
        if (auto p = controller_->findParameter(name)) return *p;
    throw ContentError(fmt::format("{}: key 'parameters.{}' is missing (asked by '{}')",
                                   controller_ ? controller_->where() : std::string("no controller"), name,
                                   node().path()));
}

void Animator::setTrigger(std::string_view name) { values_[parameter(name)] = 1; }
void Animator::resetTrigger(std::string_view name) { values_[parameter(name)] = 0; }
void Animator::setBool(std::string_view name, bool v) { values_[parameter(name)] = v ? 1 : 0; }
bool Animator::getBool(std::string_view name) const { return values_[parameter(name)] != 0; }
void Animator::setInt(std::string_view name, int v) { values_[parameter(name)] = v; }
int Animator::getInt(std::string_view name) const { return static_cast<int>(values_[parameter(name)]); }
void Animator::setFloat(std::string_view name, float v) { values_[parameter(name)] = v; }
float Animator::getFloat(std::string_view name) const { return static_cast<float>(values_[parameter(name)]); }
bool Animator::hasParameter(std::string_view name) const {
    return controller_ && controller_->findParameter(name).has_value();
}

std::string_view Animator::currentState(std::size_t layer) const {
    if (!controller_ || layer >= runs_.size()) return "";
    return stateOf(layer).name;
}

float Animator::normalizedTime(std::size_t layer) const {
    if (!controller_ || layer >= runs_.size()) return 0;
    const auto& s = stateOf(layer);
    // A state with nothing to play counts as finished.
    if (!s.clip || s.clip->length() <= 0) return 1.f;
    return static_cast<float>(runs_[layer].time / s.clip->length());
}

float Animator::currentClipLength(std::size_t layer) const {
    if (!controller_ || layer >= runs_.size()) return 0;
    const auto& s = stateOf(layer);
    return s.clip ? static_cast<float>(s.clip->length()) : 0.f;
}

// State names win over clip names, and a state found without a clip gives 0 and ends the search.
// Clips are then matched by the end of their path, so 'walk' finds animations/npc/walk.json as
// well as animations/walk.json, whichever comes first in layer order.
float Animator::clipLength(std::string_view name) const {
    if (!controller_) return 0;
    for (std::size_t l = 0; l < controller_->layers().size(); ++l)
        if (auto i = controller_->findState(name, l)) {
            const auto& s = controller_->states(l)[*i];
            return s.clip ? static_cast<float>(s.clip->length()) : 0.f;
        }
    const auto file = fmt::format("/{}.json", name);
    for (auto& layer : controller_->layers())
        for (auto& s : layer.states)
            if (s.clip && (s.clip->where().ends_with(file) || s.clip->where() == fmt::format("animations{}", file)))
                return static_cast<float>(s.clip->length());
    return 0;
}

}  // namespace eng
