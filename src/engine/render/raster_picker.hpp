#pragma once
// Chooses how a picture whose size on screen may be animating is rasterised: to the pixel
// when it is at rest (from its first frame, and again after it has held one size for a
// moment), in the asset cache's coarse steps while its size keeps changing, so that a scale
// tween or a zoom reuses a few textures instead of making one per frame.

#include <glm/vec2.hpp>

#include "engine/assets/assets.hpp"

namespace eng {

class RasterPicker {
public:
    static constexpr int kRestFrames = 10;

    /// The fit for a picture covering `pixels` (rounded) this frame.
    RasterFit pick(glm::vec2 pixels) {
        if (pixels != last_) {
            if (last_.x >= 0) moving_ = true;
            last_ = pixels;
            still_ = 0;
        } else if (moving_ && ++still_ >= kRestFrames) {
            moving_ = false;
        }
        return moving_ ? RasterFit::Stepped : RasterFit::Exact;
    }

private:
    glm::vec2 last_{-1, -1};
    int still_ = 0;
    bool moving_ = false;
};

}  // namespace eng
