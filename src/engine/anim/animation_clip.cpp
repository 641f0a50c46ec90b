/*
 * Turns clip data into tracks and events, ties the tracks to nodes, and writes the values for a
 * given time into those nodes. parse does the checking, so sample can index keys without testing
 * them again. bind makes one node entry per track in the same order, and sample matches the two by
 * index. Values of all numeric kinds travel as four floats, which apply unpacks by property.
 */
#include "engine/anim/animation_clip.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/color_access.hpp"
#include "engine/anim/sprite_holder.hpp"
#include "engine/core/json_types.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/image.hpp"

namespace eng {
namespace {

using Property = AnimationClip::Property;

// Names are matched exactly, including case. The function ends in fail, which has to leave by an
// exception, as no value is returned after it.
Property propertyNamed(const Props& p, std::string_view key) {
    static const std::pair<std::string_view, Property> names[] = {{"position", Property::Position},
                                                                  {"x", Property::X},
                                                                  {"y", Property::Y},
                                                                  {"scale", Property::Scale},
                                                                  {"rotation", Property::Rotation},
                                                                  {"alpha", Property::Alpha},
                                                                  {"color", Property::Color},
                                                                  {"active", Property::Active},
                                                                  {"sprite", Property::Sprite}};
    const auto name = p.require<std::string>(key);
    for (auto& [n, prop] : names)
        if (n == name) return prop;
    p.fail(key, fmt::format("names no animatable property ('{}')", name));
}

/// One key's value as four numbers, by what the property holds.
glm::vec4 keyValue(Property prop, const nlohmann::json& v, const Props& where, std::string_view key) {
    // A JSON type error would not say where it arose, so it is turned into a failure that names
    // the key.
    try {
        switch (prop) {
            case Property::Position:
                return {v.get<glm::vec2>(), 0, 0};
            case Property::Scale:
                // A single number scales both axes alike: 2 becomes (2, 2).
                if (v.is_number()) return {v.get<float>(), v.get<float>(), 0, 0};
                return {v.get<glm::vec2>(), 0, 0};
            case Property::Color: {
                const auto c = v.get<Color>();
                return {c.r, c.g, c.b, c.a};
            }
            case Property::Active:
                return {v.get<bool>() ? 1.f : 0.f, 0, 0, 0};
            // X, Y, rotation and alpha hold one number, always in the first component, so a Y
            // track's value is later read from v.x.
            default:
                return {v.get<float>(), 0, 0, 0};
        }
    } catch (const nlohmann::json::exception& e) {
        where.fail(key, fmt::format("has a value of the wrong type ({})", e.what()));
    }
}

// These two hold a key's value until the next key instead of blending towards it.
bool stepped(Property p) { return p == Property::Active || p == Property::Sprite; }

template <class F>
void forEachColor(Node& n, F&& f) {
    for (auto& c : n.components())
        if (auto access = colorAccessOf(*c)) f(*access);
}

// Writes the blend between `key` and the one after it, with `f` running from 0 to 1. From 10 to 20
// with f at 0.25 the value is 12.5.
void apply(Node& n, const AnimationClip::Track& track, std::size_t key, float f) {
    const glm::vec4 a = track.values.empty() ? glm::vec4{} : track.values[key];
    // The last key has no successor, so it blends with itself and the value holds.
    const glm::vec4 b = key + 1 < track.values.size() ? track.values[key + 1] : a;
    const glm::vec4 v = a + (b - a) * f;
    switch (track.property) {
        case Property::Position:
            n.setPosition({v.x, v.y});
            break;
        case Property::X:
            // Leaves y as it is, so an X track and a Y track can drive the same node with
            // different timing.
            n.setPosition({v.x, n.position().y});
            break;
        case Property::Y:
            n.setPosition({n.position().x, v.x});
            break;
        case Property::Scale:
            n.setScale(glm::vec2{v.x, v.y});
            break;
        case Property::Rotation:
            n.setRotation(v.x);
            break;
        case Property::Alpha:
            // Changes alpha alone and keeps each component's own colour; a node without colour
            // access is left untouched.
            forEachColor(n, [&](const ColorAccess& c) { c.set(c.get().withAlpha(v.x)); });
            break;
        case Property::Color:
            forEachColor(n, [&](const ColorAccess& c) { c.set({v.x, v.y, v.z, v.w}); });
            break;
        case Property::Active:
            // Reads the key itself, stored as 1 or 0, and not the blended value.
            n.setActive(a.x > 0.5f);
            break;
        case Property::Sprite:
            // A sprite holder is just given the name; an image is set only when its sprite
            // differs, which spares it needless work.
            for (auto& c : n.components())
                if (auto* s = dynamic_cast<SpriteHolder*>(c.get()))
                    s->setSpriteName(track.sprites[key]);
                else if (auto* image = dynamic_cast<Image*>(c.get());
                         image && image->spriteName() != track.sprites[key])
                    image->setSprite(track.sprites[key]);
            break;
    }
}

}  // namespace

AnimationClip AnimationClip::parse(const nlohmann::json& data, std::string where) {
    AnimationClip clip;
    clip.where_ = std::move(where);
    const Props props(data, clip.where_);
    if (!data.is_object()) props.fail("", "is not an object");
    clip.loop_ = props.get<bool>("loop", false);
    // Grows to the latest key or event time and serves as the length if the data gives none.
    double last = 0;
    if (props.has("tracks")) {
        const auto& tracks = data.at("tracks");
        if (!tracks.is_array()) props.fail("tracks", "is not a list");
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            const std::string key = fmt::format("tracks[{}]", i);
            const Props tp(tracks[i], fmt::format("{}: {}", clip.where_, key));
            Track t;
            t.key = key;
            t.path = tp.get<std::string>("path", "");
            t.property = propertyNamed(tp, "property");
            const auto easeName = tp.get<std::string>("ease", "linear");
            const auto e = easeByName(easeName);
            if (!e) tp.fail("ease", fmt::format("names no easing ('{}')", easeName));
            // An unset easing is stored as linear, so sampling never meets Unset.
            t.ease = *e == Ease::Unset ? Ease::Linear : *e;
            const auto& keys = tp.has("keys") ? tracks[i].at("keys") : nlohmann::json();
            if (!keys.is_array() || keys.empty()) tp.fail("keys", "must be a non-empty list of [time, value]");
            for (std::size_t k = 0; k < keys.size(); ++k) {
                const std::string kk = fmt::format("keys[{}]", k);
                const auto& key = keys[k];
                const bool pair = key.is_array() && key.size() == 2;
                const bool object = key.is_object() && key.contains("t") && key.contains("v");
                if (!pair && !object) tp.fail(kk, "must be [time, value] or {\"t\": time, \"v\": value}");
                const auto& tv = pair ? key[0] : key.at("t");
                const auto& vv = pair ? key[1] : key.at("v");
                if (!tv.is_number()) tp.fail(kk, "has a time that is not a number");
                const double time = tv.get<double>();
                // Equal times are allowed and make a sudden jump: of two keys at time 1, the
                // second applies from time 1 on.
                if (!t.times.empty() && time < t.times.back()) tp.fail(kk, "is earlier than the key before it");
                t.times.push_back(time);
                if (t.property == Property::Sprite) {
                    if (!vv.is_string()) tp.fail(kk, "must name a sprite");
                    t.sprites.push_back(vv.get<std::string>());
                    // An empty value keeps `values` as long as `times`, because apply indexes both
                    // `values` and `sprites` with the same key.
                    t.values.emplace_back();
                } else {
                    t.values.push_back(keyValue(t.property, vv, tp, kk));
                }
                last = std::max(last, time);
            }
            clip.tracks_.push_back(std::move(t));
        }
    }
    if (props.has("events")) {
        const auto& events = data.at("events");
        if (!events.is_array()) props.fail("events", "is not a list");
        for (std::size_t i = 0; i < events.size(); ++i) {
            const Props ep(events[i], fmt::format("{}: events[{}]", clip.where_, i));
            clip.events_.push_back({ep.require<double>("time"), ep.require<std::string>("name")});
            last = std::max(last, clip.events_.back().time);
        }
        // In time order; events at the same time keep their order in the file.
        for (std::size_t i = 1; i < clip.events_.size(); ++i)
            for (std::size_t j = i; j > 0 && clip.events_[j].time < clip.events_[j - 1].time; --j)
                std::swap(clip.events_[j], clip.events_[j - 1]);
    }
    // A length in the data wins over the computed one. With the last key at 2 and an event at 2.5
    // the default is 2.5; a given length of 4 holds the final values until 4.
    clip.length_ = props.get<double>("length", last);
    return clip;
}

// An empty path means the root itself. The first path that finds no node throws, so a returned
// binding has a node for every track.
AnimationClip::Binding AnimationClip::bind(Node& root) const {
    Binding b;
    b.root = root;
    for (auto& t : tracks_) {
        Node* n = t.path.empty() ? &root : root.find(t.path);
        if (!n)
            throw ContentError(
                fmt::format("{}: key '{}.path' names no child '{}' of '{}'", where_, t.key, t.path, root.path()));
        b.nodes.emplace_back(n);
    }
    // -1 matches no key, so a sprite track applies its picture on the first sample whichever key
    // that falls on.
    b.stepShown.assign(tracks_.size(), -1);
    return b;
}

void AnimationClip::sample(Binding& binding, double time) const {
    time = std::clamp(time, 0.0, length_);
    for (std::size_t i = 0; i < tracks_.size() && i < binding.nodes.size(); ++i) {
        Node* n = binding.nodes[i].get();
        // A node destroyed since binding drops out here, and the other tracks go on.
        if (!n) continue;
        const Track& t = tracks_[i];
        // Finds the first key later than `time`; the one before it is in force. With keys at 0, 1,
        // 1 and 2, time 1 gives key 2, the later of the equal pair. Before the first key, key 0 is
        // used.
        const auto next = std::upper_bound(t.times.begin(), t.times.end(), time);
        const auto key =
            next == t.times.begin() ? std::size_t{0} : static_cast<std::size_t>(next - t.times.begin() - 1);
        if (stepped(t.property)) {
            // A picture changes only when its key does: a sprite swap rasterises.
            if (t.property == Property::Sprite && i < binding.stepShown.size()) {
                // Still on the key last applied, so there is nothing to do. Any change made to the
                // sprite elsewhere therefore stays until the track reaches another key.
                if (binding.stepShown[i] == static_cast<long>(key)) continue;
                binding.stepShown[i] = static_cast<long>(key);
            }
            apply(*n, t, key, 0);
            continue;
        }
        float f = 0;
        // Outside the keys f stays 0, which holds the first value before them and the last value
        // after them.
        if (next != t.times.begin() && key + 1 < t.times.size()) {
            const double span = t.times[key + 1] - t.times[key];
            // Easing is applied to the share of the gap already passed: between keys at 1 and 3,
            // time 1.5 gives 0.25.
            f = span > 0 ? eng::ease(t.ease, static_cast<float>((time - t.times[key]) / span)) : 1.f;
        }
        apply(*n, t, key, f);
    }
}

}  // namespace eng
