#pragma once
// Values over a normalised time (a particle's life): a Curve of numbers or a Gradient of
// colours, each a list of keys blended linearly, held flat before the first key and after
// the last. In data a curve is a number (constant) or [[t, v], ...]; a gradient is a colour
// or [[t, "#RRGGBB"], ...].

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/color.hpp"

namespace eng {

class Props;

class Curve {
public:
    Curve() = default;
    explicit Curve(float constant) : keys_{{0.f, constant}} {}
    static Curve parse(const Props& props, std::string_view key, float fallback);
    float at(float t) const;
    bool empty() const { return keys_.empty(); }

private:
    std::vector<std::pair<float, float>> keys_;
};

class Gradient {
public:
    Gradient() = default;
    explicit Gradient(Color constant) : keys_{{0.f, constant}} {}
    static Gradient parse(const Props& props, std::string_view key, Color fallback);
    Color at(float t) const;

private:
    std::vector<std::pair<float, Color>> keys_;
};

}  // namespace eng
