#pragma once
// The vocabulary of the meta action queue: every kind of visible story effect and how the queue
// treats it. Values are stored in content by name, so the order of the enumeration is fixed.
// It lives in core, below the meta layer that runs the queue, since the HUD and the popups queue
// actions and hear them run.

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorbel::qarn::mg {

enum class MetaActionType : std::int32_t {
    MOVE_CAMERA = 0,
    SHOW_DIALOG = 1,
    ADDED_TASK_TO_MAP = 2,
    REMOVE_TASK_FROM_MAP = 3,
    MOVE_CAMERA_TO_TASK = 4,
    SHOW_TASK_PROPS_ON_MAP = 5,
    SHOW_DECORATION_EFFECT = 6,
    HIDE_DECORATION_EFFECT = 7,
    DELETE_BUILDING = 8,
    ADDED_BUILDING = 9,
    SHOW_LEVEL_UP = 10,
    SHOW_CHAPTER_STARTED_SCREEN = 11,
    SHOW_CHAPTER_FINISHED_SCREEN = 12,
    VISIBLE_MAP_ICONS = 13,
    SHOW_SE_STARTED_SCREEN = 14,
    SHOW_SE_MAIN_SCREEN = 15,
    SHOW_SE_FINISHED_SCREEN = 16,
    SWITCH_TO_META = 17,
    SHOW_RATE_US_POPUP = 18,
    SHOW_SE_PRESTART_SCREEN = 19,
    SHOW_TEXT_HINT = 20,
};

inline constexpr int META_ACTION_TYPE_COUNT = 21;

std::string_view name(MetaActionType type);
std::optional<MetaActionType> metaActionTypeByName(std::string_view name);

/// How the queue treats one type: higher priorities run first, a locking type blocks touches
/// while it runs, and a type without duplicates is dropped while one of it waits or runs.
struct MetaActionConfig {
    MetaActionType Type = MetaActionType::MOVE_CAMERA;
    std::int32_t Priority = 0;
    bool LockedTouches = false;
    bool AddedDuplicate = false;
};

}  // namespace quorbel::qarn::mg
