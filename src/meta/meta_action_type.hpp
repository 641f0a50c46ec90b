#pragma once
// The vocabulary of the meta action queue: every visible meta effect runs as one of these.

#include <cstdint>

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::mg {

enum class MetaActionType : std::int32_t {
    MOVE_CAMERA = 0,
    SHOW_DIALOG = 1,
    SHOW_CUTSCENE = 2,
    SHOW_TASK_POPUP = 3,
    SHOW_CHAPTER_STARTED = 4,
    SHOW_CHAPTER_FINISHED = 5,
    SHOW_CHAPTER_PROGRESS = 6,
    BUILD_BUILDING = 7,
    UPGRADE_BUILDING = 8,
    SHOW_BUILDING = 9,
    SHOW_SPECIAL_EVENT = 10,
    SHOW_SPECIAL_OFFER = 11,
    SHOW_PIGGY_BANK = 12,
    SHOW_SHOP = 13,
    SWITCH_TO_MERGE = 14,
    SWITCH_TO_META = 15,
    SHOW_TUTORIAL = 16,
    SHOW_REWARDS = 17,
    SHOW_RATE_US_POPUP = 18,
    SHOW_IDOL = 19,
    SHOW_TEXT_HINT = 20
};

/// The running action of this type has finished; the queue starts its next one.
struct MetaActionFinish : eng::Signal<MetaActionFinish, MetaActionType> {};

/// Whether no meta action is queued or running.
class MetaActionsSystem {
public:
    static bool isQueueEmpty() { return true; }  // PENDING
};

}  // namespace quorbel::qarn::mg
