#include "engine/anim/animator_controller.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animation_clip.hpp"
#include "engine/scene/props.hpp"

namespace eng {
namespace {

using ParamType = AnimatorController::ParamType;
using Op = AnimatorController::Condition::Op;

std::optional<ParamType> typeNamed(std::string_view s) {
    if (s == "trigger") return ParamType::Trigger;
    if (s == "bool") return ParamType::Bool;
    if (s == "int") return ParamType::Int;
    if (s == "float") return ParamType::Float;
    return std::nullopt;
}

double number(const nlohmann::json& v) { return v.is_boolean() ? (v.get<bool>() ? 1.0 : 0.0) : v.get<double>(); }

}  // namespace

std::optional<std::size_t> AnimatorController::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return i;
    return std::nullopt;
}

std::optional<std::size_t> AnimatorController::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return i;
    return std::nullopt;
}

std::size_t AnimatorController::requireState(std::string_view name) const {
    if (auto s = findState(name)) return *s;
    throw ContentError(fmt::format("{}: key 'states.{}' is missing", where_, name));
}

AnimatorController AnimatorController::parse(const nlohmann::json& data, std::string where, const ClipSource& clips) {
    AnimatorController c;
    c.where_ = std::move(where);
    const Props props(data, c.where_);
    if (!data.is_object() || !data.contains("states") || !data.at("states").is_object() || data.at("states").empty())
        props.fail("states", "must be an object naming at least one state");

    if (props.has("parameters")) {
        const Props pp = props.child("parameters");
        for (auto& [name, spec] : data.at("parameters").items()) {
            Parameter p;
            p.name = name;
            const auto typeName = spec.is_object() ? spec.value("type", "") : spec.get<std::string>();
            const auto type = typeNamed(typeName);
            if (!type) pp.fail(name, fmt::format("has an unknown type '{}' (trigger, bool, int, float)", typeName));
            p.type = *type;
            if (spec.is_object() && spec.contains("default")) p.initial = number(spec.at("default"));
            c.parameters_.push_back(std::move(p));
        }
    }

    for (auto& [name, spec] : data.at("states").items()) {
        const Props sp(spec, fmt::format("{}: states.{}", c.where_, name));
        State s;
        s.name = name;
        s.speed = sp.get<float>("speed", 1.f);
        if (sp.has("loop")) s.loop = sp.get<bool>("loop", false);
        if (sp.has("clip")) {
            const auto& clip = spec.at("clip");
            if (clip.is_object()) {
                s.clip = std::make_shared<AnimationClip>(
                    AnimationClip::parse(clip, fmt::format("{}: states.{}.clip", c.where_, name)));
            } else {
                const auto clipName = sp.require<std::string>("clip");
                try {
                    s.clip = clips(clipName);
                } catch (const ContentError& e) {
                    throw ContentError(fmt::format("{}: key 'states.{}.clip': {}", c.where_, name, e.what()));
                }
                if (!s.clip) sp.fail("clip", fmt::format("names a missing clip '{}'", clipName));
            }
        }
        c.states_.push_back(std::move(s));
    }
    if (props.has("default")) c.default_ = c.requireState(props.require<std::string>("default"));

    if (props.has("transitions")) {
        const auto& list = data.at("transitions");
        if (!list.is_array()) props.fail("transitions", "is not a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Props tp(list[i], fmt::format("{}: transitions[{}]", c.where_, i));
            Transition t;
            const auto stateIn = [&](std::string_view key) {
                const auto n = tp.require<std::string>(key);
                if (auto s = c.findState(n)) return *s;
                tp.fail(key, fmt::format("names a missing state '{}'", n));
            };
            const auto from = tp.get<std::string>("from", "any");
            if (from != "any") t.from = stateIn("from");
            t.to = stateIn("to");
            if (tp.has("exitTime")) t.exitTime = tp.require<double>("exitTime");
            const auto param = [&](std::string_view key, const std::string& n) {
                if (auto p = c.findParameter(n)) return *p;
                tp.fail(key, fmt::format("names a missing parameter '{}'", n));
            };
            if (tp.has("trigger"))
                t.conditions.push_back({param("trigger", tp.require<std::string>("trigger")), Op::Set, 0});
            if (tp.has("when")) {
                const auto& when = list[i].at("when");
                for (auto& [n, v] : when.items()) {
                    Condition cond{param("when", n), Op::Equals, 0};
                    if (v.is_object()) {
                        static const std::pair<const char*, Op> ops[] = {{"equals", Op::Equals},
                                                                         {"notEquals", Op::NotEquals},
                                                                         {"greater", Op::Greater},
                                                                         {"less", Op::Less}};
                        bool found = false;
                        for (auto& [key, op] : ops) {
                            if (!v.contains(key)) continue;
                            cond.op = op;
                            cond.value = number(v.at(key));
                            found = true;
                        }
                        if (!found) tp.fail("when", fmt::format("'{}' needs equals, notEquals, greater or less", n));
                    } else {
                        cond.value = number(v);
                    }
                    if (c.parameters_[cond.parameter].type == ParamType::Trigger) cond.op = Op::Set;
                    t.conditions.push_back(cond);
                }
            }
            if (t.conditions.empty() && !t.exitTime) tp.fail("to", "has neither a condition nor an exit time");
            c.transitions_.push_back(std::move(t));
        }
    }
    return c;
}

}  // namespace eng
