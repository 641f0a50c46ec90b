#pragma once
// How a particle system emits and what its particles do, as data: a preset file under
// content/animations/particles/ or the properties of a ParticleSystem in a template (see
// docs/animation.md). Ranges are [min, max] or one number; sizes and speeds are world units.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/anim/curve.hpp"
#include "engine/render/color.hpp"

namespace eng {

class ParticlePreset {
public:
    struct Range {
        float min = 0, max = 0;
    };
    struct Burst {
        float time = 0;
        int count = 0;
    };
    enum class Shape { Point, Circle, Box };
    enum class Space { Local, World };
    enum class StopAction { None, Disable, Destroy };

    float duration = 1;
    bool loop = false;
    float startDelay = 0;
    float rate = 0;  // particles per second while emitting
    std::vector<Burst> bursts;
    Range lifetime{1, 1}, speed{0, 0}, size{10, 10}, rotation{0, 0}, spin{0, 0};
    Color colorA = Color::white(), colorB = Color::white();  // each particle starts between the two
    glm::vec2 gravity{0, 0};
    float drag = 0;  // share of velocity lost per second
    Curve sizeOverLifetime{1}, alphaOverLifetime{1};
    Gradient colorOverLifetime{Color::white()};
    Shape shape = Shape::Point;
    float radius = 0;
    glm::vec2 boxSize{0, 0};
    bool fromEdge = false;
    bool radial = true;    // fly away from the centre; else along `direction`
    float direction = 90;  // degrees, counter-clockwise from +x
    float spread = 360;    // degrees around the direction (or the full circle when radial)
    Space space = Space::World;
    int maxParticles = 200;
    std::string sprite;
    bool playOnEnable = true;
    bool unscaled = false;
    StopAction stopAction = StopAction::None;

    /// Reads a preset; `where` names the file for errors.
    static ParticlePreset parse(const nlohmann::json& data, const std::string& where);
};

}  // namespace eng
