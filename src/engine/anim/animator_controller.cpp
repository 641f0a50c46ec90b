/*
 * Turns a controller's JSON into checked tables that an Animator can run by index. parse() reads
 * the parameters before the layers, because parseLayer() resolves the names in transitions against
 * them; within a layer the states come first, since the default and the transitions refer to them.
 * A name that matches nothing is an error giving its place in the JSON, so the Animator can use
 * the stored indices without checking them again. The find functions return an empty optional for
 * an unknown name, while requireState() throws.
 */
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

// Parameter values are all doubles, so true and false become 1 and 0, just as Animator::setBool
// stores them.
double number(const nlohmann::json& v) { return v.is_boolean() ? (v.get<bool>() ? 1.0 : 0.0) : v.get<double>(); }

// Also used while a layer is being built, when it is not yet in layers_ and findState() cannot
// reach it.
std::optional<std::size_t> stateIn(const AnimatorController::Layer& layer, std::string_view name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return i;
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> AnimatorController::findLayer(std::string_view name) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return i;
    return std::nullopt;
}

std::optional<std::size_t> AnimatorController::findState(std::string_view name, std::size_t layer) const {
    if (layer >= layers_.size()) return std::nullopt;
    return stateIn(layers_[layer], name);
}

std::optional<std::size_t> AnimatorController::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return i;
    return std::nullopt;
}

std::size_t AnimatorController::requireState(std::string_view name, std::size_t layer) const {
    if (auto s = findState(name, layer)) return *s;
    // A stored key already ends in a dot, or is empty for a controller written without layers, so
    // the message reads layers[1].states.Idle or plain states.Idle. A layer out of range has no
    // stored key, and one of the same form is made for it.
    const std::string key = layer < layers_.size() ? layers_[layer].key : fmt::format("layers[{}].", layer);
    throw ContentError(fmt::format("{}: key '{}states.{}' is missing", where_, key, name));
}

AnimatorController AnimatorController::parse(const nlohmann::json& data, std::string where, const ClipSource& clips) {
    AnimatorController c;
    c.where_ = std::move(where);
    const Props props(data, c.where_);
    if (!data.is_object()) props.fail("states", "must be an object naming at least one state");

    if (props.has("parameters")) {
        const Props pp = props.child("parameters");
        for (auto& [name, entry] : data.at("parameters").items()) {
            Parameter p;
            p.name = name;
            // An entry is either the bare type name, as in "jump": "trigger", or an object with a
            // "type" and perhaps a "default".
            const auto typeName = entry.is_object() ? entry.value("type", "") : entry.get<std::string>();
            const auto type = typeNamed(typeName);
            if (!type) pp.fail(name, fmt::format("has an unknown type '{}' (trigger, bool, int, float)", typeName));
            p.type = *type;
            if (entry.is_object() && entry.contains("default")) p.initial = number(entry.at("default"));
            // The position in this list is the index that conditions and the Animator's values_
            // use, so the order must not change once a layer has been parsed.
            c.parameters_.push_back(std::move(p));
        }
    }

    // Without "layers" the whole document is the single layer, and its states and transitions
    // stand at the top level.
    if (data.contains("layers")) {
        const auto& layers = data.at("layers");
        if (!layers.is_array() || layers.empty()) props.fail("layers", "must be a non-empty list of layers");
        for (std::size_t i = 0; i < layers.size(); ++i)
            c.layers_.push_back(c.parseLayer(layers[i], fmt::format("layers[{}].", i), clips));
    } else {
        c.layers_.push_back(c.parseLayer(data, "", clips));
    }
    return c;
}

AnimatorController::Layer AnimatorController::parseLayer(const nlohmann::json& data, std::string key,
                                                         const ClipSource& clips) const {
    Layer layer;
    layer.key = std::move(key);
    // The key's closing dot is there for appending names. It is cut off here and in the fallback
    // layer name, so the first listed layer is reported, and named if it gives no name, as
    // layers[0].
    const std::string at =
        layer.key.empty() ? where_ : fmt::format("{}: {}", where_, layer.key.substr(0, layer.key.size() - 1));
    const Props props(data, at);
    if (!data.is_object() || !data.contains("states") || !data.at("states").is_object() || data.at("states").empty())
        props.fail("states", "must be an object naming at least one state");
    layer.name = props.get<std::string>("name", layer.key.empty() ? "Base" : layer.key.substr(0, layer.key.size() - 1));

    for (auto& [name, entry] : data.at("states").items()) {
        const Props sp(entry, fmt::format("{}: {}states.{}", where_, layer.key, name));
        State s;
        s.name = name;
        s.speed = sp.get<float>("speed", 1.f);
        // Left unset when the key is absent, so that Animator::loops() falls back to the clip's
        // own setting instead of reading false.
        if (sp.has("loop")) s.loop = sp.get<bool>("loop", false);
        if (sp.has("clip")) {
            const auto& clip = entry.at("clip");
            if (clip.is_object()) {
                s.clip = std::make_shared<AnimationClip>(
                    AnimationClip::parse(clip, fmt::format("{}: {}states.{}.clip", where_, layer.key, name)));
            } else {
                const auto clipName = sp.require<std::string>("clip");
                // The clip's error is passed on behind the controller's key, so the message also
                // tells which state asked for the clip.
                try {
                    s.clip = clips(clipName);
                } catch (const ContentError& e) {
                    throw ContentError(
                        fmt::format("{}: key '{}states.{}.clip': {}", where_, layer.key, name, e.what()));
                }
                if (!s.clip) sp.fail("clip", fmt::format("names a missing clip '{}'", clipName));
            }
        }
        layer.states.push_back(std::move(s));
    }
    if (props.has("default")) {
        const auto name = props.require<std::string>("default");
        const auto s = stateIn(layer, name);
        if (!s) props.fail("default", fmt::format("names a missing state '{}'", name));
        layer.defaultState = *s;
    }

    if (props.has("transitions")) {
        const auto& list = data.at("transitions");
        if (!list.is_array()) props.fail("transitions", "is not a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Props tp(list[i], fmt::format("{}: {}transitions[{}]", where_, layer.key, i));
            Transition t;
            const auto state = [&](std::string_view k) {
                const auto n = tp.require<std::string>(k);
                if (auto s = stateIn(layer, n)) return *s;
                tp.fail(k, fmt::format("names a missing state '{}'", n));
            };
            // The word "any", written or by default, leaves the source empty, which
            // tryTransition() treats as a from-any transition. A state called "any" therefore
            // cannot be named as a source.
            const auto from = tp.get<std::string>("from", "any");
            if (from != "any") t.from = state("from");
            t.to = state("to");
            if (tp.has("exitTime")) t.exitTime = tp.require<double>("exitTime");
            const auto param = [&](std::string_view k, const std::string& n) {
                if (auto p = findParameter(n)) return *p;
                tp.fail(k, fmt::format("names a missing parameter '{}'", n));
            };
            // The trigger and the entries of "when" go into one list, and all of them must hold
            // together.
            if (tp.has("trigger"))
                t.conditions.push_back({param("trigger", tp.require<std::string>("trigger")), Op::Set, 0});
            if (tp.has("when")) {
                // A bare value means equality: {"grounded": true} becomes Equals with 1. An object
                // names the comparison: {"speed": {"greater": 0.5}} becomes Greater with 0.5.
                for (auto& [n, v] : list[i].at("when").items()) {
                    Condition cond{param("when", n), Op::Equals, 0};
                    if (v.is_object()) {
                        static const std::pair<const char*, Op> ops[] = {{"equals", Op::Equals},
                                                                         {"notEquals", Op::NotEquals},
                                                                         {"greater", Op::Greater},
                                                                         {"less", Op::Less}};
                        bool found = false;
                        for (auto& [k, op] : ops) {
                            if (!v.contains(k)) continue;
                            cond.op = op;
                            cond.value = number(v.at(k));
                            found = true;
                        }
                        if (!found) tp.fail("when", fmt::format("'{}' needs equals, notEquals, greater or less", n));
                    } else {
                        cond.value = number(v);
                    }
                    // A trigger can only be tested for being set, whatever value or comparison is
                    // written for it.
                    if (parameters_[cond.parameter].type == ParamType::Trigger) cond.op = Op::Set;
                    t.conditions.push_back(cond);
                }
            }
            // With nothing to wait for, such a transition would be taken at the first step that
            // reached it.
            if (t.conditions.empty() && !t.exitTime) tp.fail("to", "has neither a condition nor an exit time");
            layer.transitions.push_back(std::move(t));
        }
    }
    return layer;
}

}  // namespace eng
