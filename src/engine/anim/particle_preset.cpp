/*
 * Builds a preset from JSON, starting from the struct's own defaults so that most absent keys
 * simply leave them in place. Small helpers read ranges and named choices, and a bad value is
 * reported through Props with its key and place. The order matters inside the shape block, where
 * the default of one key depends on another.
 */
#include "engine/anim/particle_preset.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/json_types.hpp"
#include "engine/scene/props.hpp"

namespace eng {
namespace {

// A single number fills both ends, so 5 becomes {5, 5}. The function has no return after fail(),
// so fail() must not come back.
ParticlePreset::Range rangeOf(const Props& p, std::string_view key, ParticlePreset::Range fallback) {
    if (!p.has(key)) return fallback;
    const auto& v = p.json().at(key);
    if (v.is_number()) return {v.get<float>(), v.get<float>()};
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
        return {v[0].get<float>(), v[1].get<float>()};
    p.fail(key, "must be a number or [min, max]");
}

template <class E>
E choice(const Props& p, std::string_view key, std::initializer_list<std::pair<const char*, E>> options, E fallback) {
    if (!p.has(key)) return fallback;
    const auto name = p.require<std::string>(key);
    std::string known;
    // The list of names is built while searching, so the error can show every accepted word.
    for (auto& [n, e] : options) {
        if (name == n) return e;
        known += known.empty() ? n : fmt::format(", {}", n);
    }
    p.fail(key, fmt::format("must be one of {}, not '{}'", known, name));
}

}  // namespace

ParticlePreset ParticlePreset::parse(const nlohmann::json& data, const std::string& where) {
    const Props p(data, where);
    ParticlePreset s;
    s.duration = p.get<float>("duration", s.duration);
    s.loop = p.get<bool>("loop", s.loop);
    s.startDelay = p.get<float>("startDelay", 0.f);
    s.rate = p.get<float>("rate", 0.f);
    // The short form is a burst at time 0 and adds to "bursts" rather than replacing it: "burst":
    // 5 with one listed entry gives two bursts.
    if (p.has("burst")) s.bursts.push_back({0, p.require<int>("burst")});
    if (p.has("bursts")) {
        const auto& list = data.at("bursts");
        if (!list.is_array()) p.fail("bursts", "is not a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Each entry gets its own place text, so an error in the second one points to
            // bursts[1]. A count is required, while the time falls back to 0.
            const Props bp(list[i], fmt::format("{}: bursts[{}]", where, i));
            s.bursts.push_back({bp.get<float>("time", 0.f), bp.require<int>("count")});
        }
    }
    s.lifetime = rangeOf(p, "lifetime", s.lifetime);
    s.speed = rangeOf(p, "speed", s.speed);
    s.size = rangeOf(p, "size", s.size);
    s.rotation = rangeOf(p, "rotation", s.rotation);
    s.spin = rangeOf(p, "spin", s.spin);
    if (p.has("color")) {
        const auto& c = data.at("color");
        // Two entries with a string first are the two ends of a colour range. Anything else is
        // read as one colour and stored at both ends, so the blend at spawn has nothing to vary.
        if (c.is_array() && c.size() == 2 && c[0].is_string()) {
            s.colorA = c[0].get<Color>();
            s.colorB = c[1].get<Color>();
        } else {
            s.colorA = s.colorB = p.require<Color>("color");
        }
    }
    s.gravity = p.get<glm::vec2>("gravity", s.gravity);
    s.drag = p.get<float>("drag", 0.f);
    s.sizeOverLifetime = Curve::parse(p, "sizeOverLifetime", 1);
    s.alphaOverLifetime = Curve::parse(p, "alphaOverLifetime", 1);
    s.colorOverLifetime = Gradient::parse(p, "colorOverLifetime", Color::white());
    if (p.has("shape")) {
        const Props sp = p.child("shape");
        s.shape =
            choice(sp, "type", {{"point", Shape::Point}, {"circle", Shape::Circle}, {"box", Shape::Box}}, Shape::Point);
        s.radius = sp.get<float>("radius", 0.f);
        s.boxSize = sp.get<glm::vec2>("size", {0, 0});
        s.fromEdge = sp.get<bool>("edge", false);
        // Direction must be read before spread, whose default depends on it: 360 when radial, 0
        // along a fixed angle. So "direction": 90 alone sends every particle straight up, while a
        // shape without a direction stays radial.
        if (sp.has("direction")) {
            const auto& d = data.at("shape").at("direction");
            s.radial = d.is_string() && d.get<std::string>() == "radial";
            if (!s.radial) s.direction = sp.require<float>("direction");
        }
        s.spread = sp.get<float>("spread", s.radial ? 360.f : 0.f);
    }
    s.space = choice(p, "space", {{"world", Space::World}, {"local", Space::Local}}, Space::World);
    s.maxParticles = p.get<int>("maxParticles", s.maxParticles);
    s.sprite = p.get<std::string>("sprite", "");
    s.playOnEnable = p.get<bool>("playOnEnable", true);
    s.unscaled = p.get<bool>("unscaled", false);
    s.stopAction =
        choice(p, "stopAction",
               {{"none", StopAction::None}, {"disable", StopAction::Disable}, {"destroy", StopAction::Destroy}},
               StopAction::None);
    // With no cycle length, emission would burst only once and yet, because it loops, never end.
    if (s.duration <= 0 && s.loop) p.fail("duration", "must be above 0 for a looping system");
    return s;
}

}  // namespace eng
