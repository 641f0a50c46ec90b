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
    const auto& spec = props.json().at("controller");
    if (spec.is_object()) {
        setController(std::make_shared<AnimatorController>(AnimatorController::parse(
            spec, props.where() + ".controller", [](const std::string& n) { return animations().clip(n); })));
    } else {
        setController(animations().controller(props.require<std::string>("controller")));
    }
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    entered_ = false;
    if (!controller_) return;
    for (auto& p : controller_->parameters()) values_.push_back(p.initial);
    if (isActiveAndEnabled()) enter(controller_->defaultState(), 0);
}

void Animator::onEnable() {
    if (!controller_) return;
    if (keepStateOnDisable && entered_) return rebind();
    for (std::size_t i = 0; i < values_.size(); ++i) values_[i] = controller_->parameters()[i].initial;
    enter(controller_->defaultState(), 0);
}

const AnimatorController::State* Animator::state() const {
    return controller_ ? &controller_->states()[state_] : nullptr;
}

bool Animator::loops() const {
    auto* s = state();
    if (!s || !s->clip) return false;
    return s->loop.value_or(s->clip->loop());
}

void Animator::enter(std::size_t index, double time) {
    state_ = index;
    time_ = time;
    entered_ = true;
    ++entries_;
    rebind();
    auto* s = state();
    if (!s->clip) return;
    s->clip->sample(binding_, time_);
    // Events at the very start belong to entering the state.
    if (time_ == 0) s->clip->eventsBetween(-1, 0, [&](const auto& e) { raise(e.name); });
}

void Animator::rebind() {
    auto* s = state();
    binding_ = s && s->clip ? s->clip->bind(node()) : AnimationClip::Binding{};
}

void Animator::play(std::string_view name, float normalizedTime) {
    if (!controller_)
        throw ContentError(fmt::format("{}: Animator has no controller to play '{}'", node().path(), name));
    const auto index = controller_->requireState(name);
    const auto* s = &controller_->states()[index];
    enter(index, s->clip ? normalizedTime * s->clip->length() : 0);
}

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
    const auto entry = entries_;
    // A listener may play another state: then this step is over.
    auto same = [&] { return self && entries_ == entry; };
    const auto* s = state();
    const double step = static_cast<double>(seconds) * speed * s->speed;
    if (s->clip && step > 0) {
        const auto& clip = *s->clip;
        const double len = clip.length();
        const double before = time_;
        time_ += step;
        if (loops() && len > 0) {
            // Fire the events of each pass the step covers, in order.
            for (double passStart = std::floor(before / len) * len; passStart < time_ && same(); passStart += len)
                clip.eventsBetween(before - passStart, time_ - passStart, [&](const auto& e) {
                    if (same()) raise(e.name);
                });
            if (!same()) return;
            clip.sample(binding_, std::fmod(time_, len));
        } else {
            clip.eventsBetween(std::min(before, len), std::min(time_, len), [&](const auto& e) {
                if (same()) raise(e.name);
            });
            if (!same()) return;
            clip.sample(binding_, time_);
        }
    } else if (!s->clip) {
        time_ += step;
    }
    tryTransition();
}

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

bool Animator::tryTransition() {
    // From-any transitions go first, then the current state's, each in file order.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& t : controller_->transitions()) {
            if (pass == 0 ? t.from.has_value() : t.from != state_) continue;
            if (pass == 0 && t.to == state_) continue;
            if (t.exitTime && normalizedTime() < *t.exitTime) continue;
            if (!conditionsHold(t)) continue;
            for (auto& c : t.conditions)
                if (controller_->parameters()[c.parameter].type == ParamType::Trigger) values_[c.parameter] = 0;
            enter(t.to, 0);
            return true;
        }
    }
    return false;
}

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

std::string_view Animator::currentState() const { return controller_ ? std::string_view(state()->name) : ""; }

float Animator::normalizedTime() const {
    const auto* s = state();
    if (!s || !s->clip || s->clip->length() <= 0) return 1.f;
    return static_cast<float>(time_ / s->clip->length());
}

float Animator::currentClipLength() const {
    const auto* s = state();
    return s && s->clip ? static_cast<float>(s->clip->length()) : 0.f;
}

float Animator::clipLength(std::string_view name) const {
    if (!controller_) return 0;
    if (auto i = controller_->findState(name)) {
        const auto& s = controller_->states()[*i];
        return s.clip ? static_cast<float>(s.clip->length()) : 0.f;
    }
    for (auto& s : controller_->states())
        if (s.clip && s.clip->where().ends_with(fmt::format("{}.json", name)))
            return static_cast<float>(s.clip->length());
    return 0;
}

}  // namespace eng
