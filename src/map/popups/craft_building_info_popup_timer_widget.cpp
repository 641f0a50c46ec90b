/*
 * Draws one timer as a line of text and a ring, both worked out afresh from the timer at each
 * render and with nothing counted in between.
 */
#include "map/popups/craft_building_info_popup_timer_widget.hpp"

#include <algorithm>

#include "core/util/util.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn::map {

void CraftBuildingInfoPopupTimerWidget::load(const eng::Props&) {
    rewardTimeHintLabel_ = &eng::bindChild<eng::Label>(node(), "Hint");
    _timerImage = &eng::bindChild<eng::Image>(node(), "Ring");
}

void CraftBuildingInfoPopupTimerWidget::render(const db::orm::QarnTimer& timer) {
    node().setActive(true);
    // The localised hint is looked up at the first render and kept for the later ones.
    if (rewardTimeHintString.empty()) rewardTimeHintString = util::localizeOrSrc(TIME_HINT_LOC_ID);
    const int remaining = std::max(0, timer.getRemainingSecs());
    rewardTimeHintLabel_->setText(rewardTimeHintString + " " + util::ConvenientTimeDisplay(remaining));
    // With 30 of 120 seconds left the ring stands at 1 - 0.25 = 0.75. A timer without a length
    // shows a full ring, which also avoids a division by zero.
    _timerImage->fillAmount =
        timer.durationSecs > 0
            ? std::clamp(1.0f - static_cast<float>(remaining) / static_cast<float>(timer.durationSecs), 0.0f, 1.0f)
            : 1.0f;
}

float CraftBuildingInfoPopupTimerWidget::fill() const { return _timerImage ? _timerImage->fillAmount : 0; }

}  // namespace quorbel::qarn::map
