#pragma once
// Keeps a full-screen interface rectangle inside the device's safe area (notches, rounded
// corners, the home bar). It applies when it starts and raises OnApplySafeAreaDone after.

#include "engine/scene/component.hpp"
#include "engine/signals/event.hpp"

namespace quorbel::qarn::ui {

class SafeAreaPinner : public eng::Component {
public:
    eng::Event<> OnApplySafeAreaDone;
    void ApplySafeArea();

protected:
    void onStart() override { ApplySafeArea(); }
};

}  // namespace quorbel::qarn::ui
