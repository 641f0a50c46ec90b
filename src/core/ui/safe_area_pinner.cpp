#include "core/ui/safe_area_pinner.hpp"

#include "engine/core/clock.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "platform/services.hpp"

namespace quorbel::qarn::ui {

namespace {
// The device's switches are a file on the stand-in: looked at twice a second, not every frame.
constexpr double DEVICE_READ_PERIOD = 0.5;

bool sameRect(const eng::Rect& a, const eng::Rect& b) { return a.min == b.min && a.max == b.max; }
}  // namespace

bool SafeAreaPinner::SyncScreenWithDevice() {
    auto& services = platform::services();
    if (!services.device_) return false;
    auto& screen = eng::screen();
    const auto before = screen.safeArea();
    const auto size = screen.size();
    const auto insets = services.device().safeArea();
    screen.setSafeArea(eng::Rect{{insets.left, insets.bottom}, {size.x - insets.right, size.y - insets.top}});
    return !sameRect(before, screen.safeArea());
}

void SafeAreaPinner::onLateUpdate(float) {
    const double now = eng::clock().unscaledTime();
    const bool resized = eng::screen().size() != appliedScreen_;
    if (resized || now >= nextDeviceRead_) {
        nextDeviceRead_ = now + DEVICE_READ_PERIOD;
        SyncScreenWithDevice();
    }
    // The parent's span follows a resize once the canvas has laid itself out again.
    if (resized || parentSpan() != appliedSpan_ || !sameRect(eng::screen().safeArea(), appliedArea_)) ApplySafeArea();
}

float SafeAreaPinner::parentSpan() const {
    auto* rect = node().component<eng::RectTransform>();
    return rect ? rect->parentRect().size().x : 0.f;
}

void SafeAreaPinner::ApplySafeArea() {
    auto* rect = node().component<eng::RectTransform>();
    if (!rect) return;
    appliedSpan_ = parentSpan();
    const auto screen = eng::screen().size();
    appliedScreen_ = screen;
    appliedArea_ = eng::screen().safeArea();
    if (screen.x <= 0 || screen.y <= 0) return;
    const auto& safe = appliedArea_;
    // One factor for both axes: the canvas scales uniformly. The parent's width, since our own
    // shrinks once the insets are in.
    const float span = appliedSpan_ > 0 ? appliedSpan_ : rect->rect().size().x;
    const float k = span / screen.x;
    rect->setOffsets({safe.min.x * k, safe.min.y * k}, {(safe.max.x - screen.x) * k, (safe.max.y - screen.y) * k});
    OnApplySafeAreaDone.dispatch();
}

}  // namespace quorbel::qarn::ui
