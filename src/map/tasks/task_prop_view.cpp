#include "map/tasks/task_prop_view.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "map/map_sprites.hpp"

namespace quorbel::qarn::map {

void TaskPropView::Init(const std::string& propTextID) {
    node().setName("TaskPropView_" + propTextID);
    // Its show clip pops the chip in and holds it there for a look before it ends.
    UseAnimator(ANIMATOR);
    auto& plate = node().createChild("Plate");
    auto& back = plate.addComponent<eng::SpriteRenderer>();
    back.setSprite("sprites/ui/fx/glow");
    back.setSize({SIZE * 1.5f, SIZE * 1.5f});
    back.sortingOrder = 44;
    auto& image = node().createChild("Image");
    auto& chip = image.addComponent<eng::SpriteRenderer>();
    chip.setSprite(MapSprites::chip(propTextID));
    chip.setSize({SIZE, SIZE});
    chip.sortingOrder = 45;
}

}  // namespace quorbel::qarn::map
