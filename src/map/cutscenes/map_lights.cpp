/*
 * Reads the day and night settings from props and applies either one to the node's global light.
 * The light is found or added on creation and kept by handle; without it a change does nothing.
 * Colour and intensity run as separate tweens linked to this component, or are set at once when
 * the duration is zero or less.
 */
#include "map/cutscenes/map_lights.hpp"

#include "core/inject_service.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/render/global_light.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace quorbel::qarn::map {
namespace {

// Overrides field by field: a "night" of {"Intensity": 0.5} turns the default 0.8 into 0.5 and
// keeps the colour and the 1.5 seconds. A colour that does not have exactly four numbers is
// ignored.
MapLightConfig readConfig(const eng::Props& props, const char* key, MapLightConfig fallback) {
    const auto j = props.get<nlohmann::json>(key, nlohmann::json());
    if (!j.is_object()) return fallback;
    if (j.contains("Color")) {
        const auto c = j.at("Color").get<std::vector<float>>();
        if (c.size() == 4) fallback.Color = eng::Color{c[0], c[1], c[2], c[3]};
    }
    fallback.Intensity = j.value("Intensity", fallback.Intensity);
    fallback.Duration = j.value("Duration", fallback.Duration);
    return fallback;
}

}  // namespace

void MapLights::load(const eng::Props& props) {
    dayLightConfig = readConfig(props, "day", dayLightConfig);
    nightLightConfig = readConfig(props, "night", nightLightConfig);
}

void MapLights::onCreate() {
    auto* light = node().component<eng::GlobalLight>();
    if (!light) light = &node().addComponent<eng::GlobalLight>();
    light_ = light;
    app::InjectService::Bind<MapLights>(this);
}

void MapLights::GlobalLightToConfig(const MapLightConfig& config) {
    auto* light = light_.get();
    if (!light) return;
    // Both tweens stop even before an instant change, or a running one would overwrite the values
    // set below.
    color_.kill();
    intensity_.kill();
    eng::Handle<eng::GlobalLight> l(light);
    if (config.Duration <= 0) {
        light->color = config.Color;
        light->intensity = config.Intensity;
        return;
    }
    // Starts from the light's present colour, so a switch made midway through another does not
    // jump.
    color_ = eng::tween::value(light->color, config.Color, config.Duration, [l](eng::Color c) {
                 if (auto* g = l.get()) g->color = c;
             }).link(*this);
    intensity_ = eng::tween::value(light->intensity, config.Intensity, config.Duration, [l](float v) {
                     if (auto* g = l.get()) g->intensity = v;
                 }).link(*this);
}

}  // namespace quorbel::qarn::map
