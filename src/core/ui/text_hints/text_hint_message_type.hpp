#pragma once
// The kinds of floating text hint and how a hint animates. Names are the enumerators' own
// ("DONEMAP"), as story tasks write them.

#include <optional>
#include <string_view>

namespace quorbel::qarn::tutorial {

enum class TextHintMessageType {
    NONE = 0,
    MERGE = 1,
    BOARD_FULL = 2,
    RECHARGING = 3,
    DONE = 4,
    KICK_GENERATOR = 5,
    GOOD = 6,
    NICE = 7,
    GREAT = 8,
    COOL = 9,
    WONDERFUL = 10,
    AWESOME = 11,
    BRILLIANT = 12,
    PERFECT = 13,
    DONEMAP = 14,
    GREATMAP = 15,
    CURIOUSMAP = 16,
    YUMMYMAP = 17,
};

enum class TextHintAnimationType { MERGE = 0, META = 1, OVERLAY = 2, UI = 3 };

std::optional<TextHintMessageType> textHintTypeByName(std::string_view name);
std::optional<TextHintAnimationType> textHintAnimationByName(std::string_view name);

}  // namespace quorbel::qarn::tutorial
