#pragma once
// JSON conversions for engine value types: vectors as [x, y] (or {"x":..,"y":..}), colours as
// "#RRGGBB[AA]" or [r, g, b, a] in 0..1.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/color.hpp"

namespace glm {
void from_json(const nlohmann::json& j, vec2& v);
void to_json(nlohmann::json& j, const vec2& v);
void from_json(const nlohmann::json& j, vec4& v);
}  // namespace glm

namespace eng {
void from_json(const nlohmann::json& j, Color& c);
void to_json(nlohmann::json& j, const Color& c);
}  // namespace eng
