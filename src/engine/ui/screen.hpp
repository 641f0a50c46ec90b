#pragma once
// What interface canvases fit to: the output size in pixels (the renderer's, unless a test
// sets one), the device's safe area and its density. The device service sets the safe area;
// until then it is the whole screen.

#include <glm/vec2.hpp>

#include <optional>

#include "engine/render/draw_target.hpp"

namespace eng {

/// The screen as the interface sees it. Pixels, origin at the bottom left, y up.
class Screen {
public:
    glm::vec2 size() const;
    void setSize(glm::vec2 pixels) { size_ = pixels; }
    /// The part of the screen clear of notches and rounded corners.
    Rect safeArea() const;
    void setSafeArea(std::optional<Rect> pixels) { safeArea_ = pixels; }
    /// Dots per inch; the finger thresholds scale by it.
    float dpi() const { return dpi_; }
    void setDpi(float dpi) { dpi_ = dpi; }

private:
    std::optional<glm::vec2> size_;
    std::optional<Rect> safeArea_;
    float dpi_ = 200;
};

Screen& screen();  // the current context's screen

}  // namespace eng
