/*
 * Marks one board cell by placing an animated tile on a tilemap. Select clears the map before it
 * sets the tile, so at most one frame shows, and both methods keep the remembered cell in step
 * with the map. The single tile object is shared by all selections, since its frame and tweens
 * belong to the object made for the cell.
 */
#include "board/view/cursor_mb.hpp"

#include <memory>

#include "engine/anim/tweens.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/tilemap.hpp"
#include "engine/scene/node.hpp"

namespace quorbel::qarn {

namespace {
// The cursor tile gives its cell a frame that breathes while it stays there.
class CursorTile : public eng::Tile {
public:
    void startUp(eng::Tilemap& map, glm::ivec2 cell) override {
        auto& obj = map.createObject(cell, "CursorFrame");
        auto& sprite = obj.addComponent<eng::SpriteRenderer>();
        sprite.setSprite("sprites/ui/board/cursor");
        sprite.setSize({1.08f, 1.08f});
        sprite.sortingOrder = 11;
        obj.setScale(0.9f);
        eng::tween::scale(obj, 1.0f, 0.18f).setEase(eng::Ease::OutBack).link(obj);
        // The delay equals the 0.18 s of the entry, so this endless swing takes over the scale
        // only once the frame has popped in; started together, both tweens would write it.
        eng::tween::scale(obj, 0.94f, 0.6f)
            .setDelay(0.18f)
            .setEase(eng::Ease::InOutSine)
            .setLoops(-1, eng::LoopType::Yoyo)
            .link(obj);
    }
};
}  // namespace

void CursorMB::load(const eng::Props&) { cursorTM_ = node().component<eng::Tilemap>(); }

void CursorMB::Select(glm::ivec3 position) {
    Deselect();
    static const auto tile = std::make_shared<CursorTile>();
    if (cursorTM_) cursorTM_->setTile({position.x, position.y}, tile);
    selectedTile_ = position;
}

void CursorMB::Deselect() {
    if (cursorTM_) cursorTM_->clearAll();
    selectedTile_ = disabledPosition;
}

}  // namespace quorbel::qarn
