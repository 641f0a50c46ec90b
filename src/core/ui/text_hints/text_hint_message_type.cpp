/*
 * Finds hint types and animation types by their exact, case-sensitive names. An unknown name gives
 * an empty optional and the caller decides what follows; readAnim, for one, throws.
 */
#include "core/ui/text_hints/text_hint_message_type.hpp"

#include <array>
#include <utility>

namespace quorbel::qarn::tutorial {

// "NONE" is a known name and returns a value, which is not the same as finding nothing.
std::optional<TextHintMessageType> textHintTypeByName(std::string_view name) {
    using T = TextHintMessageType;
    // The size is written out, so it must grow with the list: too small does not compile, too
    // large leaves entries with an empty name that an empty input would match.
    static constexpr std::array<std::pair<std::string_view, T>, 18> names{{
        {"NONE", T::NONE},
        {"MERGE", T::MERGE},
        {"BOARD_FULL", T::BOARD_FULL},
        {"RECHARGING", T::RECHARGING},
        {"DONE", T::DONE},
        {"KICK_GENERATOR", T::KICK_GENERATOR},
        {"GOOD", T::GOOD},
        {"NICE", T::NICE},
        {"GREAT", T::GREAT},
        {"COOL", T::COOL},
        {"WONDERFUL", T::WONDERFUL},
        {"AWESOME", T::AWESOME},
        {"BRILLIANT", T::BRILLIANT},
        {"PERFECT", T::PERFECT},
        {"DONEMAP", T::DONEMAP},
        {"GREATMAP", T::GREATMAP},
        {"CURIOUSMAP", T::CURIOUSMAP},
        {"YUMMYMAP", T::YUMMYMAP},
    }};
    for (const auto& [n, t] : names)
        if (n == name) return t;
    return std::nullopt;
}

std::optional<TextHintAnimationType> textHintAnimationByName(std::string_view name) {
    using A = TextHintAnimationType;
    if (name == "MERGE") return A::MERGE;
    if (name == "META") return A::META;
    if (name == "OVERLAY") return A::OVERLAY;
    if (name == "UI") return A::UI;
    return std::nullopt;
}

}  // namespace quorbel::qarn::tutorial
