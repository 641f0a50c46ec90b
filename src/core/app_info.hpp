#pragma once
// The static facade through which systems reach each other's queries: tasks, buildings,
// tutorial, adverts and board positions on screen.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "state/config/records.hpp"

namespace quorbel::qarn {

class AppInfo {
public:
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
