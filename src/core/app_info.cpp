#include "core/app_info.hpp"

#include <stdexcept>

#include "core/app_conf.hpp"
#include "engine/core/context.hpp"
#include "engine/render/camera.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn {
namespace {

// One per engine context, so a second game in the same process starts unconfigured.
struct Hub {
    AppConf* conf = nullptr;
};

Hub& hub() { return eng::Context::current().service<Hub>(); }

AppConf& configured() {
    if (!hub().conf) throw std::logic_error("the configuration hub is not configured yet");
    return *hub().conf;
}

}  // namespace

void AppInfo::configure(AppConf* conf) { hub().conf = conf; }
AppConf* AppInfo::conf() { return hub().conf; }

eng::Camera* AppInfo::cameraMerge() { return conf() ? conf()->cameraMerge.get() : nullptr; }
eng::Camera* AppInfo::cameraUI() { return conf() ? conf()->cameraUI.get() : nullptr; }
eng::Camera* AppInfo::cameraMeta() { return conf() ? conf()->cameraMeta.get() : nullptr; }
TopPanelMB* AppInfo::topPanelMB() { return conf() ? conf()->topPanelMB.get() : nullptr; }
BottomPanelMB* AppInfo::bottomPanelMB() { return conf() ? conf()->bottomPanelMB.get() : nullptr; }
SoundSystem* AppInfo::soundSystem() { return conf() ? conf()->soundSystem : nullptr; }
db::GameState* AppInfo::gameState() { return conf() ? conf()->gs.get() : nullptr; }

TimeSystem& AppInfo::timeSystem() { return *configured().timeSystem; }
SpecialEventsSystem* AppInfo::specialEventsSystem() { return configured().specialEventsSystem; }
const db::StartConfig& AppInfo::startConfig() { return *configured().startConfig; }
const db::RateUsConfig* AppInfo::rateUsConfig() { return configured().rateUsConfig; }

AppInfo::ConfigInfo AppInfo::GetDBConfigInfo() {
    return {configured().dbConfigVersion, configured().dbConfigLinkSource};
}

bool AppInfo::IsEnergyFullyRestored() {
    auto* gs = gameState();
    return gs && gs->energy() >= gs->energyCapacity();
}

std::int32_t AppInfo::GetCurrentEnergy() {
    auto* gs = gameState();
    return gs ? gs->energy() : 0;
}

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
