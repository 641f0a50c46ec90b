#pragma once
// Constants of the application, and the device preference keys it owns.

#include <string_view>

namespace quorbel::qarn::app {

struct Const {
    static constexpr int APP_DB_VERSION = 18;
    static constexpr int APP_VERSION = 1;
    static constexpr std::string_view MAIN_SCENE_NAME = "app";
    static constexpr std::string_view DAY_REWARD_ICON_SPRITE_NAME = "dayRewardIcon";
    static constexpr std::string_view ANIMATION_SHOW = "show";
    static constexpr std::string_view ANIMATION_HIDE = "hide";
    static constexpr std::string_view ANIMATION_IDLE = "idle";
    static constexpr std::string_view ANIMATION_WALK = "walk";
    static constexpr std::string_view ANIMATION_HELLO = "hello";
};

/// Keys of the device's preference store that the game names. Values survive launches and are
/// not part of the save or its cloud copy.
struct Prefs {
    static constexpr std::string_view TERMS_OF_SERVICE_WAS_SHOWN = "TermsOfSeviceWasShown";
    static constexpr std::string_view MUSIC_PREFS_KEY = "musicOn";
    static constexpr std::string_view SFX_PREFS_KEY = "sfxOn";
    static constexpr std::string_view NOTIFICATIONS_PREFS_KEY = "notificationsOn";
    static constexpr std::string_view RATE_US_WAS_SHOWN = "RateUsWasShown";
    static constexpr std::string_view GPS_RATE_US_COUNTER = "RateUsCounter";
    static constexpr std::string_view SUPPORT_GAME_WAS_SHOWN = "SupportGameWasShown";
    static constexpr std::string_view TIMEORDER_MERGE_COUNTER = "MergeCounter";
    static constexpr std::string_view GPS_GAME_START = "game_start";
    static constexpr std::string_view GPS_FIRST_INTERACTION = "first_interaction";
};

}  // namespace quorbel::qarn::app
