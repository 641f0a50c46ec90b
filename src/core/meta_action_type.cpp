/*
 * Converts action types to their content names and back through one array indexed by the
 * enumeration's value.
 */
#include "core/meta_action_type.hpp"

#include <array>

namespace quorbel::qarn::mg {
namespace {

// Entry i must name value i, so 4 gives MOVE_CAMERA_TO_TASK. A list that is too short still
// compiles and leaves empty names at the end.
constexpr std::array<std::string_view, META_ACTION_TYPE_COUNT> NAMES = {
    "MOVE_CAMERA",
    "SHOW_DIALOG",
    "ADDED_TASK_TO_MAP",
    "REMOVE_TASK_FROM_MAP",
    "MOVE_CAMERA_TO_TASK",
    "SHOW_TASK_PROPS_ON_MAP",
    "SHOW_DECORATION_EFFECT",
    "HIDE_DECORATION_EFFECT",
    "DELETE_BUILDING",
    "ADDED_BUILDING",
    "SHOW_LEVEL_UP",
    "SHOW_CHAPTER_STARTED_SCREEN",
    "SHOW_CHAPTER_FINISHED_SCREEN",
    "VISIBLE_MAP_ICONS",
    "SHOW_SE_STARTED_SCREEN",
    "SHOW_SE_MAIN_SCREEN",
    "SHOW_SE_FINISHED_SCREEN",
    "SWITCH_TO_META",
    "SHOW_RATE_US_POPUP",
    "SHOW_SE_PRESTART_SCREEN",
    "SHOW_TEXT_HINT",
};

}  // namespace

std::string_view name(MetaActionType type) {
    // A negative value becomes a huge index, so the one upper bound check catches it too.
    const auto i = static_cast<std::size_t>(type);
    return i < NAMES.size() ? NAMES[i] : std::string_view("UNKNOWN");
}

std::optional<MetaActionType> metaActionTypeByName(std::string_view n) {
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == n) return static_cast<MetaActionType>(i);
    return std::nullopt;
}

}  // namespace quorbel::qarn::mg
