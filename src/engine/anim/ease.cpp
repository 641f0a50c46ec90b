/*
 * Computes easing from the position of a curve in the enum. After the two plain entries the curves
 * stand in threes (in, out, in-out), so the index splits into a family and a form, and one "in"
 * formula per family serves all three. The name table is indexed the same way, so enum, switch and
 * table must change together.
 */
#include "engine/anim/ease.hpp"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace eng {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float backOvershoot = 1.70158f;

float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float outElastic(float t) {
    // The ends are returned exactly, because at 1 the formula below would give about 1.0005.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
}

float power(float t, int n) { return std::pow(t, static_cast<float>(n)); }

/// The in, out and in-out forms of one curve given by its "in" form.
template <class In>
float shaped(int form, float t, In in) {
    switch (form) {
        case 0:
            return in(t);
        case 1:
            // Out is the "in" curve turned about its middle; in-out plays each at half height. For
            // quad at t = 0.75 the in-out form gives 1 - 0.5 * 0.5 / 2 = 0.875.
            return 1 - in(1 - t);
        default:
            return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

}  // namespace

float ease(Ease e, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const int index = static_cast<int>(e);
    if (e == Ease::Unset || e == Ease::Linear) return t;
    // OutQuad has index 6 and InSine 2, so 4 / 3 gives family 1 (quad) and 4 % 3 gives form 1
    // (out).
    const int family = (index - static_cast<int>(Ease::InSine)) / 3;
    const int form = (index - static_cast<int>(Ease::InSine)) % 3;
    switch (family) {
        case 0:
            return shaped(form, t, [](float x) { return 1 - std::cos(x * pi / 2); });
        case 1:
            return shaped(form, t, [](float x) { return power(x, 2); });
        case 2:
            return shaped(form, t, [](float x) { return power(x, 3); });
        case 3:
            return shaped(form, t, [](float x) { return power(x, 4); });
        case 4:
            return shaped(form, t, [](float x) { return power(x, 5); });
        case 5:
            return shaped(form, t, [](float x) { return x <= 0 ? 0.f : std::pow(2.f, 10 * x - 10); });
        case 6:
            return shaped(form, t, [](float x) { return 1 - std::sqrt(1 - x * x); });
        case 7:
            return shaped(form, t, [](float x) { return x * x * ((backOvershoot + 1) * x - backOvershoot); });
        case 8:
            return shaped(form, t, [](float x) { return 1 - outElastic(1 - x); });
        default:
            return shaped(form, t, [](float x) { return 1 - outBounce(1 - x); });
    }
}

std::optional<Ease> easeByName(std::string_view name) {
    static constexpr std::array<std::string_view, 32> names{
        "unset",        "linear",    "insine",     "outsine",    "inoutsine", "inquad",    "outquad",
        "inoutquad",    "incubic",   "outcubic",   "inoutcubic", "inquart",   "outquart",  "inoutquart",
        "inquint",      "outquint",  "inoutquint", "inexpo",     "outexpo",   "inoutexpo", "incirc",
        "outcirc",      "inoutcirc", "inback",     "outback",    "inoutback", "inelastic", "outelastic",
        "inoutelastic", "inbounce",  "outbounce",  "inoutbounce"};
    // Case and separators are dropped before comparing: "in-out-quad" becomes "inoutquad", entry
    // 7, which is cast straight to InOutQuad.
    std::string key;
    for (char c : name)
        if (c != '-' && c != '_' && c != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == key) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace eng
