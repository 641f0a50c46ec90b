#pragma once
// While enabled, draws its node's subtree from one picture, made the first time the node is
// drawn with the node at `settledScale`, and stretched to the node's scale of the moment. A
// popup growing in or shrinking out so costs one stretched copy a frame instead of every sprite
// and letter of it drawn stretched (and rasterised anew at each size it passes). What changes
// under the node meanwhile is not seen until the component is disabled; the subtree is then
// drawn as usual, at the size its sprites were already rasterised for. Until its first picture
// is shown, a picture holding a stand-in for a sprite still being drawn aside is dropped unseen
// and the subtree held back (for half a second at most), its sprites only asked for, so that
// it never grows in bare or half drawn; past that, such a picture is made again each frame.
// A large first picture of a subtree appearing is made band by band, one band a frame, the
// subtree held back meanwhile, so that no single frame pays for all of it.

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
    /// Whether the subtree is coming into view (a popup growing in): only then may its first
    /// picture be made band by band, the subtree unseen until it is whole.
    bool appearing = true;

    /// Draws the subtree from the picture, making it first through `drawSubtree` when needed;
    /// false when the subtree must be drawn as usual this frame.
    bool draw(DrawTarget& target, const std::function<void(DrawTarget&)>& drawSubtree);
    bool holdsPicture() const { return picture_ != nullptr; }
    /// Whether the subtree has been drawn, from its picture, since the component was enabled.
    bool shown() const { return shown_; }
    /// Whether the subtree was held back in the frame before this one (its sprites still being
    /// drawn aside): a growth waits for it to be shown.
    bool heldBackLastFrame() const;
    /// Pictures made so far.
    int pictures() const { return pictures_; }

protected:
    void onDisable() override {
        picture_.reset();
        making_.reset();
        shown_ = false;
        framesHeld_ = 0;
    }

private:
    /// Asks for every sprite of the subtree as the picture would draw it, drawing nothing; true
    /// while one is still being drawn aside.
    bool awaitsSprites(DrawTarget& target, const std::function<void(DrawTarget&)>& drawSubtree);
    /// Shows nothing of the subtree this frame.
    void holdBack();
    /// Makes the picture, or, while one is made band by band, its next band; false when none
    /// can be made.
    bool make(DrawTarget& target, const std::function<void(DrawTarget&)>& drawSubtree);

    /// A picture being made band by band: where it stands and what it is made with.
    struct Making {
        glm::ivec2 pixels{0, 0};
        Rect world;
        int nextRow = 0;
        int rowsPerBand = 0;
        bool awaited = false;  // an earlier band drew a stand-in
    };

    TextureRef picture_;
    Rect area_;                    // the picture's world rectangle, from the node's world position
    glm::vec2 madeAtScale_{1, 1};  // the node's world scale when it was made
    float unitsPerPixel_ = 0;
    bool complete_ = false;  // no sprite in it stood in for one still being rasterised
    int pictures_ = 0;
    bool shown_ = false;  // a picture was drawn since it was enabled
    int framesHeld_ = 0;
    std::optional<std::uint64_t> heldAtFrame_;
    std::optional<Making> making_;
};

}  // namespace eng
