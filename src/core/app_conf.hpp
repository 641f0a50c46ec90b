#pragma once
// The configuration hub: every long-lived system and shared configuration, and at run time the
// game state, the HUD panels, the restore-energy view and the three cameras. The hub does not
// own the systems (the composition root does); registrations replace earlier values and
// unregistrations clear them. It also runs the rule that starts and stops the energy-restore
// timer around every change of energy or capacity.

#include <memory>
#include <string>
#include <vector>

#include "core/hub_systems_fwd.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::db {
class GameState;
class ConfigStore;
struct ExpLevel;
struct StartConfig;
struct RateUsConfig;
struct Hierarchy;
struct Chip;
}  // namespace quorbel::qarn::db
namespace quorbel::qarn::map {
class MinigamesSystem;
}
namespace quorbel::qarn::services {
class BackendAuthSystem;
struct PushNotificationsConfig;
}  // namespace quorbel::qarn::services

namespace quorbel::qarn {

class App;
class TimeSystem;
class RestoreEnergyTimeConsumer;
class RestoreEnergyTimerVisualiser;
class SoundSystem;
class SpecialEventsSystem;
class TopPanelMB;
class BottomPanelMB;

enum class CameraType { META = 0, MERGE = 1, UI = 2 };

class App;
class AppConf;
/// One system step of the game scene's start routine, handed over by the composition root: it
/// configures its systems on the game state the routine made. Pointers, not references: a
/// routine's parameters outlive the call.
using StartStep = eng::Task<> (*)(AppConf* conf, db::GameState* gs);
/// Puts one of the shop's services (its store, its adverts) on the App's node.
using AddAppService = void (*)(App& app);

class AppConf {
public:
    AppConf();
    ~AppConf();
    AppConf(const AppConf&) = delete;
    AppConf& operator=(const AppConf&) = delete;

    /// Adds the hub's listeners, then makes it the one AppInfo reads.
    void enable();
    void disable();

    // ---- content
    const db::ConfigStore* content = nullptr;
    std::vector<const db::ExpLevel*> expLevels;
    const db::StartConfig* startConfig = nullptr;
    const db::RateUsConfig* rateUsConfig = nullptr;
    std::string dbConfigVersion, dbConfigLinkSource;

    // ---- systems (owned by the composition root)
    TimeSystem* timeSystem = nullptr;
    mergeSystem::MergeSystem* mergeSystem = nullptr;
    SoundSystem* soundSystem = nullptr;
    SpecialEventsSystem* specialEventsSystem = nullptr;
    RestoreEnergyTimeConsumer* restoreEnergyTimeConsumer = nullptr;
    mg::MetaSystem* metaSystem = nullptr;
    tutorial::TutorialSystem* tutorialSystem = nullptr;
    map::MinigamesSystem* minigamesSystem = nullptr;
    map::BuildingsSystem* buildingsSystem = nullptr;
    shop::ShopSystem* shopSystem = nullptr;
    /// The backend sign-in the loading screen starts and waits for.
    services::BackendAuthSystem* backendAuthSystem = nullptr;
    const services::PushNotificationsConfig* pushNotificationsConfig = nullptr;
    /// The start routine runs these in order, one a frame, once the save is settled; the last
    /// binds the systems in the registry.
    std::vector<StartStep> startSteps;
    /// The online services' components on the game scene's App, handed over by the composition
    /// root and added where the App's start has always added them: the social sign-in when the
    /// App is made, the reminders at their start step. A hub without them adds neither.
    AddAppService addSocialController = nullptr;
    AddAppService addPushNotifications = nullptr;
    /// The store's and the adverts' services, put on the App's node among its own components, in
    /// this order (the composition root sets them; none: the App runs without them).
    AddAppService addPurchaseService = nullptr;
    AddAppService addAdvertService = nullptr;

    // ---- run time
    /// Made by the start routine; null before.
    std::unique_ptr<db::GameState> gs;
    eng::Handle<RestoreEnergyTimerVisualiser> restoreEnergyTimerVisualiser;
    eng::Handle<TopPanelMB> topPanelMB;
    eng::Handle<BottomPanelMB> bottomPanelMB;
    eng::Handle<eng::Camera> cameraMerge, cameraUI, cameraMeta;

    const db::ExpLevel* currentExpLevel() const;
    const db::ExpLevel* nextExpLevel() const;
    bool canUpdateExpLevel() const;
    const db::Hierarchy* getChipHierarchy(const db::Chip* chip) const;

    void runRestoreEnergyTimer();
    void stopRestoreEnergyTimer();

private:
    void checkRestoreEnergy();
    void setCameraByType(eng::Camera* camera, CameraType type);

    std::vector<eng::Connection> listeners_;
};

}  // namespace quorbel::qarn
