#pragma once
// The static facade over the configuration hub. The getters of the cameras, the HUD panels,
// the sound service and the game state read as null while the hub is not configured (and the
// game state until the start routine made it); every other operation needs the configured hub.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace eng {
class Camera;
}
namespace quorbel::qarn::db {
class GameState;
struct StartConfig;
struct RateUsConfig;
struct StorehouseBuilding;
namespace propSO {
struct Task;
}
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

    // ---- queries answered by the systems that own them
    enum class TaskType { TimeOrder = 0, None = 1, Task = 2, Order = 3 };

    /// The task's row exists and is completed; false for an empty id.
    static bool IsTaskCompleted(const std::string& taskTextID);
    static std::vector<const db::propSO::Task*> getCurrentTasks(TaskType type);
    /// The storehouse level built on the map; none while none is built.
    static const db::StorehouseBuilding* GetBuiltStorehouse();
    static bool GetNoEnergyTutorialStepIsCompleted();
    static bool GetInventoryTutorialIsActive();
    /// The remote advert switch is "a" and adverts are unlocked in the save.
    static bool IsAdsAllowed();
    /// Screen position of the cell holding the prop, shifted by a tile offset; zero when off the board.
    static glm::vec3 GetFCVScreenPositionByPropID(std::int32_t propID, glm::vec3 tileOffset);
};

}  // namespace quorbel::qarn
