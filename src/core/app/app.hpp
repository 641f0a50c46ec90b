#pragma once
// The game scene's one App. Created, it adds the scene's service components; started, it runs
// the start routine that waits for the save, runs the system steps the composition root handed
// it in AppConf one per frame (the last binds the registry), announces AppReadySignal and only
// then starts the background tick. While enabled it
// commits profile change requests, re-reads the profile when the save is re-initialised, sells
// and undoes chips for the info panel (one such operation at a time; an undo only once per
// sale), follows pause, resume and quit, and answers the developer panel's requests.

#include <cstdint>
#include <optional>
#include <tuple>

#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"
#include "state/records/board.hpp"
#include "state/records/profile.hpp"

namespace quorbel::qarn::db {
class GameState;
struct ExpLevel;
}  // namespace quorbel::qarn::db
namespace quorbel::qarn::shop {
class AdsManager;
}
namespace quorbel::qarn::services {
class PushNotificationsManager;
}

namespace quorbel::qarn {

class AppConf;
class GameModeSelector;

class App : public eng::Component {
public:
    using FCV = db::orm::FieldCellView;
    /// Minutes in the background after which a resume starts the game again.
    static constexpr int TIME_TO_RELOAD_APP = 5;

    /// The one App of this run; null before the game scene exists.
    static App* I();

    AppConf* conf = nullptr;
    /// Set once the choice between the local and the cloud save is settled.
    bool IsRemoteGSDBChecked = false;
    eng::Handle<shop::AdsManager> adsManager;
    eng::Handle<services::PushNotificationsManager> pushNotificationsManager;

    void load(const eng::Props& props) override;

    db::GameState* gs() const;
    db::GameState* onlyForMocksGS() const { return gs(); }
    AppConf* onlyForMocksConf() const { return conf; }
    void RefreshPlayerProfile();

    std::int32_t getSellPriceForChip(const std::string& chipTextID) const;
    /// Sells (or, with isRemoved, removes for nothing) the chip of the cell; refused while a
    /// sale or undo is still under way.
    void sellChipOnField(FCV fcv, bool isRemoved);
    /// Puts the last sold chip back and takes its price again; once per sale.
    void undoSellOnField();
    /// Coins the last sale gave that an undo takes back; 0 when none.
    std::int32_t undoSellPrice() const { return undoSellPrice_; }
    bool canUndoSell() const { return undoAvailable_ && !saleBusy_; }
    bool saleOrUndoInProgress() const { return saleBusy_; }
    void endSaleHold() { saleBusy_ = false; }

    struct ExpLevelsInfo {
        std::int32_t exp = 0;
        const db::ExpLevel* current = nullptr;
        const db::ExpLevel* next = nullptr;
        bool canUpdate = false;
    };
    ExpLevelsInfo getExpLevelsInfo() const;

    /// Starts the game again from the loading screen (the process replaces itself).
    /// False when the device refused the restart and this game goes on.
    bool RestartAndroid();
    void setFPS60();
    void setFPS30();
    void setTargetFrameRate(int fps) { targetFps_ = fps > 0 ? fps : 60; }
    int targetFrameRate() const { return targetFps_; }

    /// How far the start routine got: 0 before it begins, 1 waiting for the save, from 2 the
    /// system steps (the first waits for the cloud-save choice), then four of its own; with the
    /// game's seven system steps, 12 when it ended.
    int startStep() const { return startStep_; }
    /// The background tick may run: the start routine has reached it.
    bool ticksAllowed() const { return ticksAllowed_; }

    // The application's life, as the lifecycle signals report it.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

private:
    static eng::Task<> startUpRoutine(eng::Handle<App> self);
    static eng::Task<> startUpSteps(eng::Handle<App> self);
    static eng::Task<> sellRoutine(eng::Handle<App> self, FCV fcv, bool isRemoved);
    static eng::Task<> undoRoutine(eng::Handle<App> self);
    static eng::Task<> createRandomChips(eng::Handle<App> self);

    void commitProfileChange(const db::PlayerProfileDiff& diff, bool dispatchSignal);
    void restoreEnergyByTimer(std::int32_t energyDiff);
    void changeEnergyCapacity(std::int32_t amount, bool fillUp);
    void reinitialiseFromSave();
    void putRandomChipInPocket();
    std::string randomChipTextID() const;
    std::string randomLockTextID() const;
    void paused();
    void checkAnalyticsDependencies();
    void resumed();

    bool duplicate_ = false;
    int startStep_ = 0;
    bool ticksAllowed_ = false;
    int targetFps_ = 60;
    std::int32_t undoSellPrice_ = 0;
    bool undoAvailable_ = false;
    bool saleBusy_ = false;
};

}  // namespace quorbel::qarn
