/*
 * Connects two buttons and a label to the tick period: a tap passes a signed step to the time
 * system, and the label is then drawn from the period held there, not from a copy kept here.
 */
#include "devtools/panel/main_timer_control.hpp"

#include <fmt/format.h>

#include "core/app_info.hpp"
#include "core/time_system.hpp"
#include "engine/scene/bind.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"

namespace quorbel::qarn::devtools {

void MainTimerControl::load(const eng::Props& props) {
    MockControl::load(props);
    speedUpButton_ = &eng::bindChild<eng::Button>(node(), "SpeedUp");
    speedDownButton_ = &eng::bindChild<eng::Button>(node(), "SpeedDown");
    tickLengthLabel_ = &eng::bindChild<eng::Label>(node(), "TickLength");
}

void MainTimerControl::onCreate() {
    // Faster means a shorter period, so speeding up passes -100 and slowing down passes +100. Both
    // handles must already be bound by load.
    onClickWhileEnabled(*speedUpButton_, [this] { tune(-STEP_MILLISECONDS); });
    onClickWhileEnabled(*speedDownButton_, [this] { tune(STEP_MILLISECONDS); });
}

void MainTimerControl::tune(int milliseconds) {
    if (!AppInfo::conf()) return;
    AppInfo::timeSystem().mainTimerTune(milliseconds);
    drawPeriod();
}

void MainTimerControl::drawPeriod() {
    if (!AppInfo::conf()) return;
    tickLengthLabel_->setText(fmt::format("tick {} ms", AppInfo::timeSystem().tickDelayMilliseconds));
}

}  // namespace quorbel::qarn::devtools
