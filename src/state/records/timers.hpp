#pragma once
// Stored timers: a countdown carried by a prop, of a named kind, with the props that act on it.
// Times are UTC; remaining seconds are truncated toward zero.

#include <cstdint>
#include <string>

#include "engine/core/clock.hpp"

namespace quorbel::qarn::db::orm {

struct QarnTimer {
    std::int32_t ID = 0;
    std::int32_t propID = 0;
    std::int32_t timeConsumerID = 0;
    std::int32_t durationSecs = 0;
    bool isUnderInfluence = false;
    eng::Clock::WallTime startedAt{};
    eng::Clock::WallTime updatedAt{};

    /// durationSecs minus the whole seconds elapsed since startedAt on the engine clock.
    std::int32_t getRemainingSecs() const;
    std::string toString() const;
};

struct KnownTimeConsumer {
    std::int32_t ID = 0;
    std::string textID;
    std::string createdAt;
};

struct QarnTimerModifier {
    std::int32_t timerID = 0;
    std::int32_t modifierPropID = 0;
};

struct QarnTimerModifierView : QarnTimerModifier {
    std::string modifierTextID;
};

}  // namespace quorbel::qarn::db::orm
