#pragma once
// The elements of the story map apart from their layout: one saved Building row per element of
// the saved map, the registry of the views now shown (in the order they were shown), the reboot
// timers of energy and mini-game buildings and the actions behind their taps. Rows change at
// once; views are built from the rows when the map starts and follow task changes when asked.

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/inject_service.hpp"
#include "core/meta_action_type.hpp"
#include "engine/core/handle.hpp"
#include "engine/signals/signal.hpp"
#include "map/buildings/building_capacity_time_consumer.hpp"
#include "map/buildings/building_time_consumer.hpp"
#include "meta/story_map_port.hpp"
#include "state/config/records.hpp"
#include "state/records/story.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn::map {

class BaseMapElementView;
class Map;
struct MapElementConfig;

class BuildingsSystem final : public mg::TaskBuildingsPort {
public:
    using Callback = std::function<void()>;

    BuildingsSystem();
    ~BuildingsSystem() override;
    BuildingsSystem(const BuildingsSystem&) = delete;
    BuildingsSystem& operator=(const BuildingsSystem&) = delete;

    /// Adds the listeners, for the system's whole life.
    void Init();
    BuildingTimeConsumer& timeConsumer() { return timeConsumer_; }
    BuildingCapacityTimeConsumer& capacityTimeConsumer() { return timeCapacityConsumer_; }

    /// Builds the map's elements: fresh from the layout's start elements (every old row deleted
    /// first) or again from the saved rows. Sends MapLoadedSignal at the end.
    void Init(Map& map, bool needRefresh);
    void AddedBuildingToMap(MapElementConfig& config, const std::string& trigger, const std::string& sound,
                            Callback callbackComplete, bool isNew);
    void AddedBuilding(const std::string& textId, const std::string& trigger, const std::string& sound);
    void DeleteBuilding(const std::string& textId, const std::string& trigger, const std::string& sound,
                        Callback callbackComplete);
    /// The saved half of a task's change: a row made (or kept) and a row deleted.
    void AddedBuildingToGameStateHandler(const std::string& textId);
    void DeleteBuildingFromGameStateHandler(const std::string& textId);
    /// Re-applies a completed task's saved changes and shows them without animation.
    void UpdateTaskBuildings(const db::propSO::Task& task) override;
    /// The shown half of a task's change, as the meta queue plays it; `done` ends the action.
    void ShowTaskMapElement(const db::TaskMapElement& element, Callback done);
    /// Plays the queue's ADDED_BUILDING and DELETE_BUILDING actions on the map.
    void MetaActionStartHandler(mg::MetaActionType type, const std::any& data);

    std::vector<BaseMapElementView*> MapElements() const;
    BaseMapElementView* view(const std::string& textId) const;

    // ---- queries
    const db::HierarchyBuildings* GetHierarchy(const std::string& textId) const;
    const db::BaseBuilding* GetBuildingSO(const std::string& textId) const;
    bool IsBuilding(const std::string& textId) const { return GetBuildingSO(textId) != nullptr; }
    const db::IdolBuilding* GetIdolSO(const std::string& textId) const;
    std::optional<db::orm::BuildingView> GetBuildingORM(const std::string& textId) const;
    std::int32_t GetBuildingPropId(const std::string& textId) const;
    /// 1 for a known level (with `ignoreNotCompleted`: only a completed one), else 0.
    int GetBuildingLevel(const std::string& textId, bool ignoreNotCompleted) const;
    const db::StorehouseBuilding* GetStorehouseBuildingOnMap() const;

    // ---- timers and actions
    std::optional<db::orm::QarnTimer> GetBuildingTimer(const std::string& buildingTextId) const;
    bool IsAvailableBuildingMiniGame(const db::BaseBuilding& building) const;
    bool IsAvailableCollectEnergy(const db::BaseBuilding& building) const;
    /// Starts the reboot and asks for the game; false when nothing happened (no row).
    bool PlayMinigame(const db::MiniGameBuilding& building);
    /// Starts the reboot and grants the energy; false when nothing happened (no row, rebooting).
    bool CollectEnergy(const db::EnergyBuilding& building);
    void SetBuildingMinigameWasPlayed(db::orm::BuildingView row, bool wasPlayed);
    bool GetBuildingWasUpgraded(const db::BaseBuilding& building);
    void BuildingTimerCompleteHandler(const db::orm::QarnTimer& timer);
    void SpeedUpBuildingGeneratorHandler(const std::string& buildingTextId, std::int32_t price);
    /// Pays the idol's reward chip into the pocket and takes its artifacts; refuses (false) when
    /// the player has fewer artifacts than the price.
    bool ExchangeArtifactsFromIdolSignalHandler(const db::IdolBuilding& idol);

private:
    void TryToShowMapElement(BaseMapElementView* view, MapElementConfig& config, const std::string& trigger,
                             const std::string& sound, Callback callbackComplete);
    void CheckStartBuildingRebootTimerOnStart(const db::BaseBuilding& building);
    void TryAddBuildingWasUpgradedWithinSession(const db::HierarchyBuildings& hierarchy, const std::string& textId);
    void Reset();
    void remember(const std::string& textId, BaseMapElementView* view);
    void forget(const std::string& textId);

    BuildingTimeConsumer timeConsumer_;
    BuildingCapacityTimeConsumer timeCapacityConsumer_;
    eng::Handle<Map> map_;
    std::vector<std::pair<std::string, eng::Handle<BaseMapElementView>>> mapElements_;
    std::vector<std::string> updatedBuildingTextIdList_;
    std::vector<std::string> removedBuildingsIdList_;
    std::vector<eng::Connection> listeners_;
    // Last: the meta game reaches the system only while all of it is there.
    app::Registration<mg::TaskBuildingsPort> registration_{this};
};

}  // namespace quorbel::qarn::map
