#pragma once
// What the map tells the tutorial: its camera controller is there for the steps that move it,
// every element of the map exists, the idol popup has hidden.

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::map {
class MapCameraController;
}  // namespace quorbel::qarn::map

namespace quorbel::qarn::signals {

struct MapCameraControllerSetSignal : eng::Signal<MapCameraControllerSetSignal, map::MapCameraController*> {};
/// Every element of the map exists (fresh or from the saved rows).
struct MapLoadedSignal : eng::Signal<MapLoadedSignal> {};
/// The idol popup finished hiding.
struct IdolPopupCloseTutorialSignal : eng::Signal<IdolPopupCloseTutorialSignal> {};

}  // namespace quorbel::qarn::signals
