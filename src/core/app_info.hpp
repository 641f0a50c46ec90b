#pragma once
// The static facade over the configuration hub. The getters of the cameras, the HUD panels,
// the sound service and the game state read as null while the hub is not configured (and the
// game state until the start routine made it); every other operation needs the configured hub.

#include <cstdint>
#include <string>
#include <utility>

namespace eng {
class Camera;
}
namespace quorbel::qarn::db {
class GameState;
struct StartConfig;
struct RateUsConfig;
}  // namespace quorbel::qarn::db

namespace quorbel::qarn {

class AppConf;
class TimeSystem;
class SoundSystem;
class SpecialEventsSystem;
class TopPanelMB;
class BottomPanelMB;

class AppInfo {
public:
    struct ConfigInfo {
        std::string dbConfigVersion, dbConfigLinkSource;
    };

    static void configure(AppConf* conf);
    /// The configured hub; only null before it is enabled.
    static AppConf* conf();

    // Null-tolerant getters.
    static eng::Camera* cameraMerge();
    static eng::Camera* cameraUI();
    static eng::Camera* cameraMeta();
    static TopPanelMB* topPanelMB();
    static BottomPanelMB* bottomPanelMB();
    static SoundSystem* soundSystem();
    static db::GameState* gameState();

    // These need the configured hub.
    static TimeSystem& timeSystem();
    static SpecialEventsSystem* specialEventsSystem();
    static const db::StartConfig& startConfig();
    static const db::RateUsConfig* rateUsConfig();
    static ConfigInfo GetDBConfigInfo();

    static bool IsEnergyFullyRestored();
    static std::int32_t GetCurrentEnergy();
};

}  // namespace quorbel::qarn
