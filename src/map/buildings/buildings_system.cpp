/*
 * Keeps the buildings shown on the map in step with the building rows of the saved game. Signals
 * and task actions come in through the handlers; AddedBuildingToMap and DeleteBuilding change the
 * views, while the game state handlers change the rows. mapElements_ is the registry that both
 * sides look views up in by text id. Mini-game and energy buildings also have reboot timers, found
 * by the row's prop id, which decide whether they can be used. Two session lists, of removed and
 * of upgraded ids, tell a mini-game whether its building has just been upgraded.
 */
#include "map/buildings/buildings_system.hpp"

#include <algorithm>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/game_play_statistics.hpp"
#include "core/time_system.hpp"
#include "core/timer_signals.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "map/base_map_element_view.hpp"
#include "map/buildings/building_view.hpp"
#include "map/map.hpp"
#include "map/map_signals.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "shop/shop_signals.hpp"
#include "state/config/config_store.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::map {
namespace {

using Class = db::BaseBuilding::Class;

// Null until there is a configuration; the lookups below then report that nothing was found.
const db::ConfigStore* content() {
    auto* c = AppInfo::conf();
    return c ? c->content : nullptr;
}

}  // namespace

BuildingsSystem::BuildingsSystem() = default;
BuildingsSystem::~BuildingsSystem() = default;

void BuildingsSystem::Init() {
    // The connections are made once; a second call would otherwise handle every signal twice.
    if (!listeners_.empty()) return;
    listeners_.push_back(signals::MetaActionStart::connect(
        [this](mg::MetaActionType type, const std::any& data) { MetaActionStartHandler(type, data); }));
    listeners_.push_back(signals::BuildingTimerCompleteSignal::connect(
        [this](const db::orm::QarnTimer& t) { BuildingTimerCompleteHandler(t); }));
    listeners_.push_back(signals::RemoveBuildingFromGameStateSignal::connect(
        [this](const std::string& id) { DeleteBuildingFromGameStateHandler(id); }));
    listeners_.push_back(signals::AddedBuildingFromGameStateSignal::connect(
        [this](const std::string& id) { AddedBuildingToGameStateHandler(id); }));
    listeners_.push_back(signals::SpeedUpBuildingSignal::connect(
        [this](const std::string& id, const std::int32_t& price) { SpeedUpBuildingGeneratorHandler(id, price); }));
    listeners_.push_back(signals::ExchangeArtifactsFromIdolSignal::connect([this](const db::IdolBuilding* idol) {
        if (idol) ExchangeArtifactsFromIdolSignalHandler(*idol);
    }));
}

// ---- building the map

void BuildingsSystem::Init(Map& map, bool needRefresh) {
    // Either builds the start layout and writes it to the save, or shows what the save already
    // holds. The registry is emptied first, because AddedBuildingToMap skips ids that still have a
    // view.
    map_ = &map;
    mapElements_.clear();
    if (needRefresh) {
        // The fresh layout reaches the save in one commit: whole, and without a disk wait per building.
        auto* gs = AppInfo::gameState();
        auto layout = gs ? gs->beginAction() : db::UnitOfWork::Holder{};
        // Old rows have to go before the loop, since AddedBuildingToGameStateHandler creates
        // nothing for an id that already has a row.
        Reset();
        for (auto& element : map.MapConfig().Elements) {
            if (!element.IsStartConfig) continue;
            const std::string id = element.TextId;
            // The view comes before the row: creating a mini-game building's row runs a start
            // check that needs the view to exist.
            AddedBuildingToMap(element, "", "", nullptr, false);
            AddedBuildingToGameStateHandler(id);
        }
        layout.done();
    } else if (auto* gs = AppInfo::gameState()) {
        // The rows exist already, so only views are made here, with no animation, no sound and no
        // upgrade mark.
        for (const auto& row : gs->getAllBuildings())
            AddedBuildingToMap(map.MapConfig().GetElementConfig(row.textID), "", "", nullptr, false);
        eng::logInfo("MapLoadedSignal");
    }
    signals::MapLoadedSignal::dispatch();
}

void BuildingsSystem::Reset() {
    auto* gs = AppInfo::gameState();
    if (!gs) return;
    for (const auto& row : gs->getAllBuildings()) {
        // The registry was emptied for the rebuild, so each of these says which element it could
        // not find to take off the map: the log shows what the rebuild threw away.
        DeleteBuilding(row.textID, "", "", nullptr);
        gs->deleteBuildingByPropID(row.propID);
    }
}

void BuildingsSystem::AddedBuildingToMap(MapElementConfig& config, const std::string& trigger, const std::string& sound,
                                         Callback callbackComplete, bool isNew) {
    // An element already standing counts as shown, so the callback runs at once and the caller is
    // not left waiting.
    if (view(config.TextId)) {
        if (callbackComplete) callbackComplete();
        return;
    }
    auto* map = map_.get();
    const auto* hierarchy = GetHierarchy(config.TextId);
    const db::BaseBuilding* building = hierarchy ? hierarchy->GetBuilding(config.TextId) : nullptr;
    if (!map || !building) {
        // Elements outside the building hierarchy are scenery: a folder gets the Empty type,
        // anything else is a Decoration.
        config.buidingType = config.IsFolder ? BuildingType::Empty : BuildingType::Decoration;
        if (!map) {
            if (callbackComplete) callbackComplete();
            return;
        }
        TryToShowMapElement(map->CreateBuildingType(config, nullptr), config, trigger, sound,
                            std::move(callbackComplete));
        return;
    }
    // A level replaces whichever level of its building stands now.
    for (const auto* level : hierarchy->buildings)
        if (level && level->textID != config.TextId && view(level->textID))
            DeleteBuilding(level->textID, "hide", "", nullptr);
    // The view type follows the class in the game's content and overwrites whatever type the
    // layout entry held.
    switch (building->cls) {
        case Class::IdolBuilding:
            config.buidingType = BuildingType::Idol;
            break;
        case Class::MiniGameBuilding:
            config.buidingType = BuildingType::MiniGameBuilding;
            break;
        case Class::EnergyBuilding:
            config.buidingType = BuildingType::EnergyBuilding;
            break;
        case Class::StorehouseBuilding:
            config.buidingType = BuildingType::StorehouseBuilding;
            break;
        case Class::RegularBuilding:
            config.buidingType = BuildingType::Building;
            break;
    }
    TryToShowMapElement(map->CreateBuildingType(config, building), config, trigger, sound, std::move(callbackComplete));
    // Must follow the removal of the old level above, which puts that level's id on the removed
    // list read here. Only task actions pass isNew; loading and plain adds do not count as
    // upgrades.
    if (isNew) TryAddBuildingWasUpgradedWithinSession(*hierarchy, config.TextId);
}

void BuildingsSystem::TryToShowMapElement(BaseMapElementView* v, MapElementConfig& config, const std::string& trigger,
                                          const std::string& sound, Callback callbackComplete) {
    if (!v) {
        // A missing view is logged, but the callback still runs, so a waiting meta action can end.
        eng::logError("BuildingsSystem: no view for map element '{}'", config.TextId);
        if (callbackComplete) callbackComplete();
        return;
    }
    // Registered before Show, so a callback that runs inside Show can already find the view.
    remember(config.TextId, v);
    v->Show(trigger, sound, std::move(callbackComplete));
    // Folders are registered and shown like the rest, but are not put into a map chunk.
    if (!config.IsFolder)
        if (auto* map = map_.get()) map->AddedElementToChunk(config, v->node());
}

void BuildingsSystem::AddedBuilding(const std::string& textId, const std::string& trigger, const std::string& sound) {
    if (auto* map = map_.get())
        AddedBuildingToMap(map->MapConfig().GetElementConfig(textId), trigger, sound, nullptr, false);
}

void BuildingsSystem::DeleteBuilding(const std::string& textId, const std::string& trigger, const std::string& sound,
                                     Callback callbackComplete) {
    auto* v = view(textId);
    // Nothing to hide, so the callback runs straight away; the caller's sequence goes on even
    // though the removal is logged as failed.
    if (!v) {
        if (callbackComplete) callbackComplete();
        eng::logError("BuildingsSystem: fail delete building from map with id = {}", textId);
        return;
    }
    // Leaves the registry before the hide starts, so the id counts as free while its animation
    // still plays and can be added again.
    forget(textId);
    if (auto* map = map_.get()) map->RemoveMapElementForCheats(textId);
    // Remembered for the session, so that another level of the same building added later can be
    // recognised as an upgrade.
    removedBuildingsIdList_.push_back(textId);
    v->Hide(trigger, sound, std::move(callbackComplete));
}

void BuildingsSystem::AddedBuildingToGameStateHandler(const std::string& textId) {
    auto* gs = AppInfo::gameState();
    // An existing row is kept as it is, so adding the same building twice does not create a second
    // one.
    if (!gs || gs->getBuildingByTextID(textId)) return;
    gs->createBuilding(textId);
    if (const auto* b = GetBuildingSO(textId); b && b->cls == Class::MiniGameBuilding)
        CheckStartBuildingRebootTimerOnStart(*b);
}

void BuildingsSystem::DeleteBuildingFromGameStateHandler(const std::string& textId) {
    auto* gs = AppInfo::gameState();
    if (!gs) return;
    // A prop id of 0 means there is no row, and nothing is deleted.
    if (const auto id = GetBuildingPropId(textId)) gs->deleteBuildingByPropID(id);
}

// Applies a task's lasting changes at once, row and view together, without animation or sound.
// Elements not marked ToDB are skipped.
void BuildingsSystem::UpdateTaskBuildings(const db::propSO::Task& task) {
    using Op = db::TaskMapElement::OperationType;
    for (const auto& e : task.MapElements) {
        if (!e.ToDB) continue;
        if (e.Operation == Op::ADDED) {
            AddedBuildingToGameStateHandler(e.TextId);
            AddedBuilding(e.TextId, "", "");
        } else if (e.Operation == Op::REMOVE) {
            DeleteBuildingFromGameStateHandler(e.TextId);
            DeleteBuilding(e.TextId, "", "", nullptr);
        }
    }
}

// Plays one task element with its animation and sound, and changes the view only, not the saved
// row. Every branch either passes the callback on or runs it, so the action behind it can finish.
void BuildingsSystem::ShowTaskMapElement(const db::TaskMapElement& element, Callback done) {
    using Op = db::TaskMapElement::OperationType;
    if (element.Operation == Op::ADDED) {
        if (auto* map = map_.get())
            AddedBuildingToMap(map->MapConfig().GetElementConfig(element.TextId), element.AnimationTextId,
                               element.Sound, std::move(done), true);
        else if (done)
            done();
    } else if (element.Operation == Op::REMOVE) {
        // When the task need not wait, the hide still plays, but the callback runs now instead of
        // at its end.
        if (element.NeedWaitEndAnimation) {
            DeleteBuilding(element.TextId, element.AnimationTextId, element.Sound, std::move(done));
        } else {
            DeleteBuilding(element.TextId, element.AnimationTextId, element.Sound, nullptr);
            if (done) done();
        }
    } else if (done) {
        done();
    }
}

void BuildingsSystem::MetaActionStartHandler(mg::MetaActionType type, const std::any& data) {
    if (type != mg::MetaActionType::ADDED_BUILDING && type != mg::MetaActionType::DELETE_BUILDING) return;
    // The pointer form of any_cast gives null for another payload type instead of throwing, and
    // the handler returns before it takes the action.
    const auto* element = std::any_cast<db::TaskMapElement>(&data);
    if (!element) return;
    // The lease ends the action exactly once, when the show or hide is over.
    auto lease = std::make_shared<mg::MetaActionLease>(mg::MetaActionsSystem::TakeCurrentAction(type));
    // The callback shares ownership of the lease and so keeps it alive until the animation is
    // over, long after this handler has returned.
    ShowTaskMapElement(*element, [lease] { lease->finish(); });
}

// Marks textId as upgraded if another level of its hierarchy was removed this session. If level
// "house_1" was taken down and "house_2" is added, "house_2" goes on the list, once at most.
void BuildingsSystem::TryAddBuildingWasUpgradedWithinSession(const db::HierarchyBuildings& hierarchy,
                                                             const std::string& textId) {
    for (const auto* level : hierarchy.buildings) {
        if (!level || level->textID == textId) continue;
        if (std::ranges::find(removedBuildingsIdList_, level->textID) == removedBuildingsIdList_.end()) continue;
        if (std::ranges::find(updatedBuildingTextIdList_, textId) == updatedBuildingTextIdList_.end())
            updatedBuildingTextIdList_.push_back(textId);
        // One removed level is proof enough, so the remaining ones are not checked.
        return;
    }
}

// ---- the registry

void BuildingsSystem::remember(const std::string& textId, BaseMapElementView* v) {
    // Drops any older entry first, which keeps one entry per id.
    forget(textId);
    mapElements_.emplace_back(textId, eng::Handle<BaseMapElementView>(v));
}

void BuildingsSystem::forget(const std::string& textId) {
    std::erase_if(mapElements_, [&](const auto& e) { return e.first == textId; });
}

BaseMapElementView* BuildingsSystem::view(const std::string& textId) const {
    for (const auto& [id, v] : mapElements_)
        if (id == textId) return v.get();
    return nullptr;
}

std::vector<BaseMapElementView*> BuildingsSystem::MapElements() const {
    std::vector<BaseMapElementView*> out;
    // Views that have gone since they were registered are left out, so the result holds no null
    // pointers.
    for (const auto& [id, v] : mapElements_)
        if (auto* p = v.get()) out.push_back(p);
    return out;
}

// ---- queries

const db::HierarchyBuildings* BuildingsSystem::GetHierarchy(const std::string& textId) const {
    const auto* c = content();
    if (!c) return nullptr;
    // Searches every level of every hierarchy, so the id of any level leads to the whole building.
    for (const auto& h : c->hierarchyBuildings.all())
        for (const auto* b : h->buildings)
            if (b && b->textID == textId) return h.get();
    return nullptr;
}

const db::BaseBuilding* BuildingsSystem::GetBuildingSO(const std::string& textId) const {
    const auto* h = GetHierarchy(textId);
    return h ? h->GetBuilding(textId) : nullptr;
}

const db::IdolBuilding* BuildingsSystem::GetIdolSO(const std::string& textId) const {
    const auto* c = content();
    if (!c) return nullptr;
    for (const auto& cfg : c->idolsConfigs.all())
        for (const auto* idol : cfg->idolsList)
            if (idol && (idol->name == textId || textId.find(idol->name) != std::string::npos)) return idol;
    return nullptr;
}

std::optional<db::orm::BuildingView> BuildingsSystem::GetBuildingORM(const std::string& textId) const {
    auto* gs = AppInfo::gameState();
    return gs ? gs->getBuildingByTextID(textId) : std::nullopt;
}

// Gives 0 when there is no row; callers treat 0 as no building.
std::int32_t BuildingsSystem::GetBuildingPropId(const std::string& textId) const {
    const auto row = GetBuildingORM(textId);
    return row ? row->propID : 0;
}

int BuildingsSystem::GetBuildingLevel(const std::string& textId, bool ignoreNotCompleted) const {
    const auto* h = GetHierarchy(textId);
    if (!h) {
        eng::logError("BuildingsSystem.GetBuildingLevel not find hierarchy for '{}'", textId);
        return 0;
    }
    const auto* b = h->GetBuilding(textId);
    if (!b) return 0;
    // The result is only 1 or 0. A known building counts as 1, but with ignoreNotCompleted set it
    // must also be completed.
    return !ignoreNotCompleted || b->completed ? 1 : 0;
}

const db::StorehouseBuilding* BuildingsSystem::GetStorehouseBuildingOnMap() const {
    return AppInfo::GetBuiltStorehouse();
}

// ---- timers and actions

std::optional<db::orm::QarnTimer> BuildingsSystem::GetBuildingTimer(const std::string& buildingTextId) const {
    const auto propId = GetBuildingPropId(buildingTextId);
    // The time system is checked through the configuration before it is used, so an early call
    // finds no timer instead of reaching for a missing system.
    if (!propId || !AppInfo::conf() || !AppInfo::conf()->timeSystem) return std::nullopt;
    // Only timers of this system's own consumer are searched, so another consumer's timer with the
    // same prop id is not mistaken for a reboot.
    for (const auto& t : AppInfo::timeSystem().getTimersByConsumerTypeName(timeConsumer_.name()))
        if (t.propID == propId) return t;
    return std::nullopt;
}

bool BuildingsSystem::IsAvailableBuildingMiniGame(const db::BaseBuilding& building) const {
    if (building.cls != Class::MiniGameBuilding) return false;
    const auto timer = GetBuildingTimer(building.textID);
    // A timer that has run out but is still listed does not block play, whereas
    // IsAvailableCollectEnergy needs the timer to be gone. At 0 seconds left a mini-game is open
    // and an energy building is not yet.
    return !timer || timer->getRemainingSecs() <= 0;
}

bool BuildingsSystem::IsAvailableCollectEnergy(const db::BaseBuilding& building) const {
    return building.cls == Class::EnergyBuilding && !GetBuildingTimer(building.textID);
}

bool BuildingsSystem::PlayMinigame(const db::MiniGameBuilding& building) {
    auto row = GetBuildingORM(building.textID);
    if (!row || !IsAvailableBuildingMiniGame(building)) return false;
    // An overdue timer the tick has not reached yet completes first, so it cannot later end
    // the new reboot early.
    if (auto old = GetBuildingTimer(building.textID))
        signals::AskToProcessCompletedTimersSignal::dispatch(std::vector<db::orm::QarnTimer>{*old});
    // Read again because completing the old timer can reach BuildingTimerCompleteHandler, which
    // updates this same row.
    row = GetBuildingORM(building.textID);
    if (!row) return false;
    // Marked as played only after the old timer is completed, since that completion clears the
    // mark.
    SetBuildingMinigameWasPlayed(*row, true);
    AppInfo::timeSystem().startTimer(row->propID, timeConsumer_, building.rebootSeconds);
    signals::AskToStartMinigameSignal::dispatch(&building, GetBuildingWasUpgraded(building));
    return true;
}

bool BuildingsSystem::CollectEnergy(const db::EnergyBuilding& building) {
    const auto row = GetBuildingORM(building.textID);
    if (!row || !IsAvailableCollectEnergy(building)) return false;
    // The reboot starts before the energy is requested; from then on a running timer makes a
    // further collect return false.
    AppInfo::timeSystem().startTimer(row->propID, timeConsumer_, building.rebootSeconds);
    db::PlayerProfileDiff diff;
    diff.energy = building.collectEnergyAmount;
    diff.GPS_isShouldLogThisChange = true;
    diff.GPS_changeSource = building.name;
    signals::RequestPlayerProfileChangeSignal::dispatch(diff, false);
    return true;
}

// Takes the row by value, changes the copy and writes it back. The played mark is kept in the
// capacity field: 1 for played, 0 for ready.
void BuildingsSystem::SetBuildingMinigameWasPlayed(db::orm::BuildingView row, bool wasPlayed) {
    row.capacity = wasPlayed ? 1 : 0;
    if (auto* gs = AppInfo::gameState()) gs->updateBuildingCapacity(row);
}

bool BuildingsSystem::GetBuildingWasUpgraded(const db::BaseBuilding& building) {
    auto it = std::ranges::find(updatedBuildingTextIdList_, building.textID);
    if (it == updatedBuildingTextIdList_.end()) return false;
    // Reading the mark uses it up: the first game after an upgrade gets true, the next one false.
    updatedBuildingTextIdList_.erase(it);
    return true;
}

void BuildingsSystem::CheckStartBuildingRebootTimerOnStart(const db::BaseBuilding& building) {
    auto row = GetBuildingORM(building.textID);
    auto* v = view(building.textID);
    // A building whose timer is still running is not available and stays as it is; otherwise its
    // view and its played mark are set to ready.
    if (!row || !v || !IsAvailableBuildingMiniGame(building)) return;
    v->OnTimerComplete();
    SetBuildingMinigameWasPlayed(*row, false);
}

void BuildingsSystem::BuildingTimerCompleteHandler(const db::orm::QarnTimer& timer) {
    auto* gs = AppInfo::gameState();
    if (!gs) return;
    const auto row = gs->getBuildingByPropID(timer.propID);
    // Both the row and its view are needed; a timer whose building has left the save or the map
    // changes nothing here.
    if (!row) return;
    auto* v = view(row->textID);
    if (!v) return;
    v->OnTimerComplete();
    SetBuildingMinigameWasPlayed(*row, false);
}

void BuildingsSystem::SpeedUpBuildingGeneratorHandler(const std::string& buildingTextId, std::int32_t price) {
    auto* gs = AppInfo::gameState();
    // A negative price is refused, because the charge below is its negation and would add gems.
    if (!gs || price < 0) return;
    // With 5 gems and a price of 8 the player is sent to the shop, and the timer and the balance
    // stay untouched.
    if (gs->gems() < price) {
        eng::logInfo("Show shop for buy gems");
        signals::ShowShopWithMessageSignal::dispatch(db::propSO::ShopBlock::BlockType::GEMS, glm::vec3(0),
                                                     shop::InfoMessageType::mergeField);
        services::GamePlayStatistics::ShopOpen(services::ShopOpeningSource::HouseAuto);
        return;
    }
    const auto timer = GetBuildingTimer(buildingTextId);
    // Without a timer there is nothing to speed up, so it returns before any gems are charged.
    if (!timer) return;
    signals::AskToProcessCompletedTimersSignal::dispatch(std::vector<db::orm::QarnTimer>{*timer});
    BuildingTimerCompleteHandler(*timer);
    db::PlayerProfileDiff diff;
    // The change is a difference, not a new balance: a price of 8 is sent as -8.
    diff.gems = -price;
    diff.GPS_isShouldLogThisChange = true;
    diff.GPS_changeSource = buildingTextId;
    diff.GPS_spendAction = db::BalanceSpendAction::card_game_reload;
    signals::RequestPlayerProfileChangeSignal::dispatch(diff, true);
    // Reported by the building, not by its level.
    const auto* hierarchy = GetHierarchy(buildingTextId);
    services::GamePlayStatistics::BuildingRebootSpeedUp(hierarchy ? hierarchy->name : buildingTextId, price);
}

bool BuildingsSystem::ExchangeArtifactsFromIdolSignalHandler(const db::IdolBuilding& idol) {
    auto* gs = AppInfo::gameState();
    // Too few artifacts, say 3 for a price of 5, end it before the chip is handed out or anything
    // is charged.
    if (!gs || gs->artifacts() < idol.artifactPriceCount) return false;
    signals::AskToPutInPocketNewChipWithTextIDSignal::dispatch(idol.rewardChipTextID, true);
    db::PlayerProfileDiff diff;
    diff.artifacts = -idol.artifactPriceCount;
    diff.GPS_changeSource = idol.name;
    signals::RequestPlayerProfileChangeSignal::dispatch(diff, true);
    return true;
}

}  // namespace quorbel::qarn::map
