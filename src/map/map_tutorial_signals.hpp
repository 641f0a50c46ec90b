#pragma once
// What the map tells the tutorial: its camera controller is there for the steps that move it.

#include "engine/signals/signal.hpp"

namespace quorbel::qarn::map {
class MapCameraController;
}  // namespace quorbel::qarn::map

namespace quorbel::qarn::signals {

struct MapCameraControllerSetSignal : eng::Signal<MapCameraControllerSetSignal, map::MapCameraController*> {};

}  // namespace quorbel::qarn::signals
