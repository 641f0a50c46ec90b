#include "core/ui/safe_area_pinner.hpp"

#include "engine/scene/node.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"

namespace quorbel::qarn::ui {

void SafeAreaPinner::ApplySafeArea() {
    auto* rect = node().component<eng::RectTransform>();
    if (!rect) return;
    const auto screen = eng::screen().size();
    if (screen.x <= 0 || screen.y <= 0) return;
    const auto safe = eng::screen().safeArea();
    // One factor for both axes: the canvas scales uniformly.
    const float k = rect->rect().size().x / screen.x;
    rect->setOffsets({safe.min.x * k, safe.min.y * k}, {(safe.max.x - screen.x) * k, (safe.max.y - screen.y) * k});
    OnApplySafeAreaDone.dispatch();
}

}  // namespace quorbel::qarn::ui
