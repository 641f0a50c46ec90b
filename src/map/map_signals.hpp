#pragma once
// Signals the story map owns: its start-up, its buildings' timers and actions, and the card game.

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

#include "engine/signals/signal.hpp"
#include "map/map_tutorial_signals.hpp"
#include "meta/meta_signals.hpp"
#include "meta/story_map_port.hpp"  // InitMap
#include "state/config/records.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn::map {
class Map;
class MapIcon;
}  // namespace quorbel::qarn::map

namespace quorbel::qarn::signals {

/// A tap on the map, in world units.
struct TapToMap : eng::Signal<TapToMap, glm::vec2> {};
/// A tappable map icon was enabled (registered) or disabled (unregistered).
struct RegisterMapIconSignal : eng::Signal<RegisterMapIconSignal, map::MapIcon*> {};
struct UnregisterMapIconSignal : eng::Signal<UnregisterMapIconSignal, map::MapIcon*> {};
/// Task markers fade back in (true) or vanish at once (false), as the meta queue asks.
struct VisibleMapIconsSignal : eng::Signal<VisibleMapIconsSignal, bool> {};
/// A building's reboot timer ticked or completed.
struct BuildingTimerTickSignal : eng::Signal<BuildingTimerTickSignal, db::orm::QarnTimer> {};
struct BuildingTimerCompleteSignal : eng::Signal<BuildingTimerCompleteSignal, db::orm::QarnTimer> {};
/// A building capacity timer ran out.
struct BuildingCapacityTimerCompleteSignal : eng::Signal<BuildingCapacityTimerCompleteSignal, db::orm::QarnTimer> {};
/// The recharge popup asks to skip a reboot for gems (building text id, price).
struct SpeedUpBuildingSignal : eng::Signal<SpeedUpBuildingSignal, std::string, std::int32_t> {};
/// A mini-game building was played (building, first game after an upgrade in this run).
struct AskToStartMinigameSignal : eng::Signal<AskToStartMinigameSignal, const db::MiniGameBuilding*, bool> {};
struct MinigameWasClosedSignal : eng::Signal<MinigameWasClosedSignal, const db::MiniGameBuilding*, bool> {};
/// The idol popup exchanges artifacts for the idol's reward chip.
struct ExchangeArtifactsFromIdolSignal : eng::Signal<ExchangeArtifactsFromIdolSignal, const db::IdolBuilding*> {};
}  // namespace quorbel::qarn::signals
