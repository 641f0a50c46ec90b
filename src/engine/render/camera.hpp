#pragma once
// An orthographic camera, y up. It shows `size` world units above and below its node's world
// position, over its viewport (0..1 of the screen from the bottom left). Live cameras draw in
// `depth` order (lower first; ties in the order they were enabled), each clearing its viewport
// first when it has a clear colour. A camera draws the subtrees it was given with addRoot (by
// default its own parent's subtree): the live drawables there, sorted by sorting layer, order,
// depth (lower first), then tree order, skipping those whose bounds it can't see.
// Screen positions are output pixels with the origin at the bottom left and y up, as Input
// and Screen give them; only the drawing matrix maps to rows from the top.

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/render/color.hpp"
#include "engine/render/draw_target.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class Drawable;
class Node;

class Camera : public Component {
public:
    /// One drawable as a camera will draw it, with what its groups impose.
    struct Item {
        Drawable* drawable;
        float alpha = 1;
        std::optional<Rect> clip;
        std::optional<Rect> hole;
    };

    float size = 5;  // half the visible height, in world units
    int depth = 0;
    std::optional<Color> clearColor;
    /// Set, for the coming frame, by what the camera shows when its opaque pictures are known to
    /// cover its whole view: the clear would be drawn over at once, so it is skipped.
    bool covered = false;
    Rect viewport{{0, 0}, {1, 1}};
    bool lit = false;  // multiplied by the global light tint

    void addRoot(Node& root);
    void clearRoots();

    // ---- conversions (against the current renderer's output, or the size given)
    glm::vec2 worldToScreen(glm::vec2 world) const;
    glm::vec2 screenToWorld(glm::vec2 screen) const;
    glm::vec2 worldToScreen(glm::vec2 world, glm::ivec2 output) const;
    glm::vec2 screenToWorld(glm::vec2 screen, glm::ivec2 output) const;
    /// A world point seen by `from` as the world point under it seen by `to` (a coin flying
    /// from the board to the interface).
    static glm::vec2 carry(glm::vec2 world, const Camera& from, const Camera& to);
    /// Maps world units to output pixels as drawn: origin top left, y down.
    glm::mat3 worldToOutputMatrix(glm::ivec2 output) const;
    /// The world rectangle in view.
    Rect visibleWorld(glm::ivec2 output) const;
    Rect visibleWorld() const;
    float worldUnitsPerPixel(glm::ivec2 output) const;
    /// The viewport in screen pixels (y up).
    Rect screenRect(glm::ivec2 output) const;
    bool seesScreenPoint(glm::vec2 screen) const;

    /// What the camera draws this frame, in drawing order (also the reverse of hit order).
    std::vector<Item> collect(glm::ivec2 output) const;
    /// Draws the collected items into `target`.
    void draw(DrawTarget& target, glm::ivec2 output) const;

    /// Live cameras in drawing order.
    static std::vector<Camera*> all();
    /// The last-drawn (topmost) live camera whose subtrees hold `node`; nullptr if none.
    static Camera* drawing(const Node& node);
    /// Whether `node` is in one of the subtrees this camera draws.
    bool draws(const Node& node) const;

    /// The overlays under `root` (see Drawable::overlay), in drawing order, and drawing them
    /// into a target whose world units are screen pixels.
    static std::vector<Item> collectOverlays(Node& root, glm::ivec2 output);
    static void drawOverlays(Node& root, DrawTarget& target, glm::ivec2 output);
    /// Maps screen pixels (y up) to output pixels as drawn.
    static glm::mat3 screenToOutputMatrix(glm::ivec2 output);

    void load(const Props& props) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    static void drawItems(const std::vector<Item>& items, DrawTarget& target, const Rect& visible);
    std::vector<Node*> roots() const;

    mutable std::vector<Handle<Node>> roots_;
    mutable std::vector<std::string> rootNames_;  // from the template, found when first drawn
    std::uint64_t enableSerial_ = 0;
};

}  // namespace eng
