/*
 * Adds up frames and their unscaled time, and once half a second has gathered, writes the averages
 * to the label and starts over.
 */
#include "devtools/panel/fps_monitor.hpp"

#include <fmt/format.h>

#include "engine/core/clock.hpp"
#include "engine/scene/bind.hpp"
#include "engine/ui/label.hpp"

namespace quorbel::qarn::devtools {

void FpsMonitor::load(const eng::Props&) { label_ = &eng::bindChild<eng::Label>(node(), "Text"); }

void FpsMonitor::onUpdate(float) {
    elapsed_ += eng::clock().unscaledDeltaTime();
    ++frames_;
    // Past this line elapsed_ is at least 0.5, so both divisions are defined: 30 frames in 0.5 s
    // give 60 fps and 16.7 ms.
    if (elapsed_ < 0.5f) return;
    if (auto* l = label_.get())
        l->setText(fmt::format("{:.0f} fps  {:.1f} ms", frames_ / elapsed_, 1000.f * elapsed_ / frames_));
    elapsed_ = 0;
    frames_ = 0;
}

}  // namespace quorbel::qarn::devtools
