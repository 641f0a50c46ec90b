/*
 * Reads both values afresh on every call: a size set by hand wins over the renderer's output, and
 * a set safe area is clipped to it.
 */
#include "engine/ui/screen.hpp"

#include "engine/core/context.hpp"
#include "engine/render/renderer.hpp"

namespace eng {

glm::vec2 Screen::size() const {
    if (size_) return *size_;
    return glm::vec2(renderer().outputSize());
}

Rect Screen::safeArea() const {
    const glm::vec2 s = size();
    if (!safeArea_) return {{0, 0}, s};
    return {glm::max(safeArea_->min, glm::vec2(0)), glm::min(safeArea_->max, s)};
}

Screen& screen() { return Context::current().service<Screen>(); }

}  // namespace eng
