#pragma once
// Keeps a full-screen interface rectangle inside the device's safe area (notches, rounded
// corners, the home bar). It applies when it starts and again whenever the screen's size or the
// device's safe area changes, and raises OnApplySafeAreaDone after each application.

#include <glm/vec2.hpp>

#include "engine/render/draw_target.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/event.hpp"

namespace quorbel::qarn::ui {

class SafeAreaPinner : public eng::Component {
public:
    eng::Event<> OnApplySafeAreaDone;
    void ApplySafeArea();

    /// Hands the device's safe area, for the screen's current size, to the interface's screen.
    /// True when that changed what the screen reports.
    static bool SyncScreenWithDevice();

protected:
    void onStart() override { ApplySafeArea(); }
    void onLateUpdate(float) override;

private:
    float parentSpan() const;
    glm::vec2 appliedScreen_{0, 0};
    float appliedSpan_ = 0;
    eng::Rect appliedArea_{};
    double nextDeviceRead_ = 0;
};

}  // namespace quorbel::qarn::ui
