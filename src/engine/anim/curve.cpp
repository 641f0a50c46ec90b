/*
 * Reads keyed values from JSON and samples them at a time. An absent property becomes a single key
 * holding the fallback, so a parsed curve has at least one key. Sampling searches by time and
 * relies on the order that parsing enforces.
 */
#include "engine/anim/curve.hpp"

#include <algorithm>

#include "engine/core/json_types.hpp"
#include "engine/scene/props.hpp"

namespace eng {
namespace {

template <class V, class Blend>
V sample(const std::vector<std::pair<float, V>>& keys, float t, V fallback, Blend blend) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    // The two returns above leave t strictly between the first and last key, so both neighbours
    // exist. With keys (0, 1) and (0.5, 3), t = 0.25 blends halfway and gives 2.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const auto& k) { return x < k.first; });
    auto prev = next - 1;
    const float span = next->first - prev->first;
    return blend(prev->second, next->second, span > 0 ? (t - prev->first) / span : 1.f);
}

template <class V>
std::vector<std::pair<float, V>> keysOf(const Props& props, std::string_view key) {
    const auto& j = props.json().at(key);
    std::vector<std::pair<float, V>> keys;
    // The first element alone decides: unless it is an array, the whole value is read as one
    // constant.
    if (!j.is_array() || j.empty() || !j[0].is_array()) {
        keys.emplace_back(0.f, props.require<V>(key));
        return keys;
    }
    for (auto& k : j) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) props.fail(key, "must be a list of [time, value]");
        try {
            keys.emplace_back(k[0].get<float>(), k[1].get<V>());
        } catch (const nlohmann::json::exception& e) {
            props.fail(key, std::string("has a key of the wrong type (") + e.what() + ")");
        }
        // Equal times are allowed and make a step: between the first and last key, the later of
        // the two wins at the shared time.
        if (keys.size() > 1 && keys.back().first < keys[keys.size() - 2].first)
            props.fail(key, "has keys out of time order");
    }
    return keys;
}

}  // namespace

Curve Curve::parse(const Props& props, std::string_view key, float fallback) {
    Curve c;
    c.keys_ = props.has(key) ? keysOf<float>(props, key) : std::vector<std::pair<float, float>>{{0.f, fallback}};
    return c;
}

float Curve::at(float t) const {
    return sample(keys_, t, 1.f, [](float a, float b, float f) { return a + (b - a) * f; });
}

Gradient Gradient::parse(const Props& props, std::string_view key, Color fallback) {
    Gradient g;
    g.keys_ = props.has(key) ? keysOf<Color>(props, key) : std::vector<std::pair<float, Color>>{{0.f, fallback}};
    return g;
}

Color Gradient::at(float t) const {
    return sample(keys_, t, Color::white(), [](const Color& a, const Color& b, float f) { return lerp(a, b, f); });
}

}  // namespace eng
