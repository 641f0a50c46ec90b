#pragma once
// The map's light: one global light that every element is drawn in, tweened between light
// settings (day, night, a cutscene's dusk). A new colour or intensity tween stops the running
// one of the same kind.

#include "engine/anim/tween.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/color.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class GlobalLight;
}

namespace quorbel::qarn::map {

/// One light setting.
struct MapLightConfig {
    eng::Color Color = eng::Color::white();
    float Intensity = 1;
    float Duration = 1;
};

class MapLights : public eng::Component {
public:
    MapLightConfig dayLightConfig;
    MapLightConfig nightLightConfig{eng::Color{0.45f, 0.5f, 0.85f, 1}, 0.8f, 1.5f};

    void load(const eng::Props& props) override;
    void GlobalLightToConfig(const MapLightConfig& config);
    void ToDay() { GlobalLightToConfig(dayLightConfig); }
    void ToNight() { GlobalLightToConfig(nightLightConfig); }
    eng::GlobalLight* globalLight() const { return light_.get(); }

protected:
    void onCreate() override;

private:
    eng::Handle<eng::GlobalLight> light_;
    eng::Tween color_, intensity_;
};

}  // namespace quorbel::qarn::map
