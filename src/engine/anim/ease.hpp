#pragma once
// Easing curves for tweens, clips and particles. ease(e, t) maps progress t in [0, 1] to eased
// progress; it is 0 at 0 and 1 at 1 for every curve (back and elastic overshoot in between).
// Ease::Unset means "the default of whoever plays it" (out-quad for tweens, linear for sequences).

#include <optional>
#include <string_view>

namespace eng {

enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

float ease(Ease e, float t);

/// "linear", "outBounce", "in-out-quad", "InOutQuad" and "unset" all parse; nullopt if unknown.
std::optional<Ease> easeByName(std::string_view name);

}  // namespace eng
