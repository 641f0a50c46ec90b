#include "core/app_info.hpp"

namespace quorbel::qarn {

bool AppInfo::IsTaskCompleted(const std::string& taskTextID) {
    return false;  // PENDING
}

std::vector<const db::propSO::Task*> AppInfo::getCurrentTasks(TaskType type) {
    return {};  // PENDING
}

const db::StorehouseBuilding* AppInfo::GetBuiltStorehouse() {
    return nullptr;  // PENDING
}

bool AppInfo::GetNoEnergyTutorialStepIsCompleted() {
    return false;  // PENDING
}

bool AppInfo::GetInventoryTutorialIsActive() {
    return false;  // PENDING
}

bool AppInfo::IsAdsAllowed() {
    return false;  // PENDING
}

glm::vec3 AppInfo::GetFCVScreenPositionByPropID(std::int32_t propID, glm::vec3 tileOffset) {
    return glm::vec3(0.0f);  // PENDING
}

}  // namespace quorbel::qarn
