/*
 * Keeps enabled lights in a list owned by the current context's service: enabling appends,
 * disabling removes, and the last entry supplies the tint.
 */
#include "engine/render/global_light.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/context.hpp"
#include "engine/core/json_types.hpp"
#include "engine/scene/props.hpp"

namespace eng {
namespace {

struct LiveLights {
    std::vector<Handle<GlobalLight>> lights;
};

LiveLights& live() { return Context::current().service<LiveLights>(); }

}  // namespace

Color GlobalLight::effective() const {
    // Intensity 0.5 halves the channels, while 2 acts as 1; alpha stays 1 so the tint leaves
    // opacity alone.
    const float k = std::clamp(intensity, 0.f, 1.f);
    return {color.r * k, color.g * k, color.b * k, 1};
}

Color GlobalLight::current() {
    auto* lights = Context::current().findService<LiveLights>();
    if (!lights) return Color::white();
    // Empty handles go first, so the last one left can be dereferenced.
    std::erase_if(lights->lights, [](const Handle<GlobalLight>& h) { return !h; });
    return lights->lights.empty() ? Color::white() : lights->lights.back()->effective();
}

void GlobalLight::onEnable() { live().lights.emplace_back(this); }

void GlobalLight::onDisable() {
    std::erase_if(live().lights, [this](const Handle<GlobalLight>& h) { return !h || h.get() == this; });
}

void GlobalLight::load(const Props& props) {
    color = props.get("color", color);
    intensity = props.get("intensity", intensity);
}

}  // namespace eng
