#pragma once
// While enabled, draws its node's subtree from one picture, made the first time the node is
// drawn with the node at `settledScale`, and stretched to the node's scale of the moment. A
// popup growing in or shrinking out so costs one stretched copy a frame instead of every sprite
// and letter of it drawn stretched (and rasterised anew at each size it passes). What changes
// under the node meanwhile is not seen until the component is disabled; the subtree is then
// drawn as usual, at the size its sprites were already rasterised for. Before the first picture
// every sprite in the subtree is asked for at the size it is drawn at; while any is still being
// drawn aside the subtree is not shown (for half a second at most), so that the one picture made
// is complete. Past that, a picture holding stand-ins is made again each frame until they are in.

#include <cstdint>
#include <functional>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/render/draw_target.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class ScalingPicture : public Component {
public:
    /// The node's own scale the picture is made at: the one the tween ends at, or starts from.
    glm::vec2 settledScale{1, 1};

    /// Draws the subtree from the picture, making it first through `drawSubtree` when needed;
    /// false when the subtree must be drawn as usual this frame.
    bool draw(DrawTarget& target, const std::function<void(DrawTarget&)>& drawSubtree);
    bool holdsPicture() const { return picture_ != nullptr; }
    /// Whether the subtree was held back in the frame before this one (its sprites still being
    /// drawn aside): a growth waits for it to be shown.
    bool heldBackLastFrame() const;
    /// Pictures made so far.
    int pictures() const { return pictures_; }

protected:
    void onDisable() override {
        picture_.reset();
        framesHeld_ = 0;
    }

private:
    /// Asks for every sprite of the subtree as the picture would draw it; true while one is
    /// still being drawn aside (and the subtree is held back this frame).
    bool awaitsSprites(DrawTarget& target, const std::function<void(DrawTarget&)>& drawSubtree);
    bool make(DrawTarget& target, const std::function<void(DrawTarget&)>& drawSubtree);

    TextureRef picture_;
    Rect area_;                    // the picture's world rectangle, from the node's world position
    glm::vec2 madeAtScale_{1, 1};  // the node's world scale when it was made
    float unitsPerPixel_ = 0;
    bool complete_ = false;  // no sprite in it stood in for one still being rasterised
    int pictures_ = 0;
    int framesHeld_ = 0;
    std::optional<std::uint64_t> heldAtFrame_;
};

}  // namespace eng
