#pragma once
// The global 2D light: while a GlobalLight is live, cameras marked `lit` multiply everything
// they draw by its colour times its intensity (the map's day and night). With several live,
// the one enabled last wins; with none, the light is white. Colour tweens reach it as a
// Tintable (a cutscene dimming the map).

#include "engine/anim/tintable.hpp"
#include "engine/render/color.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class GlobalLight : public Component, public Tintable {
public:
    Color color = Color::white();
    float intensity = 1;

    /// Colour times intensity.
    Color effective() const;
    /// The tint lit cameras use now.
    static Color current();

    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }

    void load(const Props& props) override;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace eng
