#pragma once
// A tagged rectangle in the world that point queries can find (what lies under a finger on
// the map, which button a dragged chip is over). Only live colliders are found; the newest
// enabled comes first among those that overlap equally.

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_target.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class Camera;
class Props;

class BoxCollider : public Component {
public:
    glm::vec2 size{1, 1};
    glm::vec2 offset{0, 0};  // centre of the box in the node's space
    std::string tag;

    /// Whether a world point lies inside the box (the node's rotation and scale honoured).
    bool containsWorld(glm::vec2 world) const;
    Rect localRect() const { return {offset - size * 0.5f, offset + size * 0.5f}; }

    /// Live colliders containing `world`, highest depth first, then the newest; an empty tag
    /// matches every collider.
    static std::vector<BoxCollider*> at(glm::vec2 world, std::string_view tag = {});
    static BoxCollider* firstAt(glm::vec2 world, std::string_view tag = {});
    /// The same for a screen point (pixels, y up) seen through `camera`.
    static BoxCollider* firstUnder(const Camera& camera, glm::vec2 screen, std::string_view tag = {});

    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace eng
