#pragma once
// Folding values into one digest for drawing caches (Graphic::drawKey). Equal inputs give equal
// digests; a caller may rely on nothing more.

#include <cstddef>
#include <functional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/color.hpp"

namespace eng::drawkey {

inline void mix(std::size_t& seed, std::size_t v) { seed ^= v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }
inline void mix(std::size_t& seed, float v) { mix(seed, std::hash<float>{}(v)); }
inline void mix(std::size_t& seed, glm::vec2 v) {
    mix(seed, v.x);
    mix(seed, v.y);
}
inline void mix(std::size_t& seed, const Color& c) {
    mix(seed, c.r);
    mix(seed, c.g);
    mix(seed, c.b);
    mix(seed, c.a);
}
inline void mix(std::size_t& seed, std::string_view s) { mix(seed, std::hash<std::string_view>{}(s)); }
inline void mix(std::size_t& seed, const void* p) { mix(seed, std::hash<const void*>{}(p)); }

}  // namespace eng::drawkey
