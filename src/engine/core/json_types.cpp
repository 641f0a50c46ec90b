/*
 * Supplies the conversions nlohmann::json finds by argument-dependent lookup, which is why they
 * sit in the namespaces of their types. Input of a wrong shape throws a type_error.
 */
#include "engine/core/json_types.hpp"

namespace glm {

void from_json(const nlohmann::json& j, vec2& v) {
    if (j.is_array() && j.size() == 2) {
        v = {j[0].get<float>(), j[1].get<float>()};
    } else if (j.is_object()) {
        // A missing key counts as 0, so {"x": 3} reads as (3, 0).
        v = {j.value("x", 0.f), j.value("y", 0.f)};
    } else if (j.is_number()) {
        // One number fills both parts: 2 reads as (2, 2).
        v = vec2(j.get<float>());
    } else {
        throw nlohmann::json::type_error::create(302, "expected [x, y]", &j);
    }
}

void to_json(nlohmann::json& j, const vec2& v) { j = nlohmann::json::array({v.x, v.y}); }

void from_json(const nlohmann::json& j, vec4& v) {
    if (!j.is_array() || j.size() != 4) throw nlohmann::json::type_error::create(302, "expected [a, b, c, d]", &j);
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

}  // namespace glm

namespace eng {

void from_json(const nlohmann::json& j, Color& c) {
    if (j.is_string()) {
        if (!Color::parse(j.get<std::string>(), c))
            throw nlohmann::json::type_error::create(302, "expected a colour like \"#RRGGBB\"", &j);
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Three numbers mean an opaque colour: [1, 0, 0] gets alpha 1.
        c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.f};
    } else {
        throw nlohmann::json::type_error::create(302, "expected a colour", &j);
    }
}

// Written as four numbers, so a colour read from a string comes back out as an array.
void to_json(nlohmann::json& j, const Color& c) { j = nlohmann::json::array({c.r, c.g, c.b, c.a}); }

}  // namespace eng
