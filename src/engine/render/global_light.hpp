#pragma once
// The global 2D light: while a GlobalLight is live, cameras marked `lit` multiply everything
// they draw by its colour times its intensity (the map's day and night). With several live,
// the one enabled last wins; with none, the light is white.

#include "engine/render/color.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class GlobalLight : public Component {
public:
    Color color = Color::white();
    float intensity = 1;

    Color tint() const;
    /// The tint lit cameras use now.
    static Color current();

    void load(const Props& props) override;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace eng
