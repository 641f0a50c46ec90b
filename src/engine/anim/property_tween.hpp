#pragma once
// A tween of one value of type T (float, glm::vec2 or Color) read and written through two
// functions. The value at each moment is shape(start, end, progress, eased progress), which
// is a plain blend for moves and fades and an offset that dies away for punches and shakes.
// Internal to the tween code.

#include <functional>

#include <glm/vec2.hpp>

#include "engine/anim/tween_core.hpp"
#include "engine/render/color.hpp"

namespace eng::detail {

inline float blend(float a, float b, float t) { return a + (b - a) * t; }
inline glm::vec2 blend(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * t; }
inline Color blend(const Color& a, const Color& b, float t) { return lerp(a, b, t); }
inline float add(float a, float b) { return a + b; }
inline glm::vec2 add(glm::vec2 a, glm::vec2 b) { return a + b; }
inline Color add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

/// The part of a property tween that does not depend on its value type.
class PropertyTweenBase : public TweenCore {
public:
    bool relative = false;  // the end value is an offset from the start
};

template <class T>
class PropertyTween final : public PropertyTweenBase {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Shape = std::function<T(const T& start, const T& end, float progress, float eased)>;

    PropertyTween(Getter get, Setter set, T end, double duration)
        : get_(std::move(get)), set_(std::move(set)), end_(end), duration_(duration) {}

    /// Called once at capture, to prepare what `shape` needs (a shake's random path).
    std::function<void(double duration)> prepare;
    Shape shape;

    double cycleDuration() const override { return duration_; }

protected:
    void capture() override {
        start_ = get_ ? get_() : end_;
        if (relative) end_ = add(start_, end_);
        if (prepare) prepare(duration_);
    }
    void render(double cycleTime, bool) override {
        const float p = duration_ > 0 ? static_cast<float>(cycleTime / duration_) : 1.f;
        const float e = eng::ease(effectiveEase(Ease::OutQuad), p);
        const T value = shape ? shape(start_, end_, p, e) : blend(start_, end_, e);
        if (set_) set_(value);
    }

private:
    Getter get_;
    Setter set_;
    T start_{}, end_;
    double duration_;
};

}  // namespace eng::detail
