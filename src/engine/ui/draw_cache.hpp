#pragma once
// Draws its node's subtree on a canvas from a picture made once, and makes it again only when
// something in the subtree looks different: a text, a sprite, a colour, a group's alpha, the
// place or size of a node under it. Moving the node itself (scrolling it) reuses the picture.
// A subtree that changes every frame (a running tween) is drawn as usual until it settles, and
// one holding a graphic that cannot tell how it looks (see Graphic::drawKey) is never cached.

#include <functional>
#include <optional>

#include "engine/render/draw_target.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class DrawCache : public Component {
public:
    /// Draws the subtree from the picture, making it first through `drawSubtree` when needed;
    /// false when the subtree must be drawn as usual this frame.
    bool draw(DrawTarget& target, const std::function<void(DrawTarget&)>& drawSubtree);
    /// Pictures made so far.
    int remakes() const { return remakes_; }
    bool holdsPicture() const { return picture_ != nullptr; }

private:
    struct Look {
        std::size_t key = 0;
        glm::vec2 scale{1, 1};  // the node's world scale
        Rect area;              // world rectangle of the subtree's graphics, from the node's world position
    };
    std::optional<Look> look() const;

    TextureRef picture_;
    glm::ivec2 pixels_{0, 0};
    Look drawn_;
    std::size_t lastKey_ = 0;
    glm::vec2 lastScale_{1, 1};
    int changingFrames_ = 0;
    int remakes_ = 0;
};

}  // namespace eng
