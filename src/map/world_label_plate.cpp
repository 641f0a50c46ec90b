#include "map/world_label_plate.hpp"

#include "engine/scene/node.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"

namespace quorbel::qarn::map {

eng::Label& addWorldLabelPlate(eng::Node& parent, std::string_view name, glm::vec2 position, glm::vec2 size,
                               int sortingOrder, float fontSize) {
    auto& plate = parent.createChild(std::string(name));
    plate.setPosition(position);
    plate.setScale(0.01f);
    auto& canvas = plate.addComponent<eng::Canvas>();
    canvas.mode = eng::Canvas::Mode::World;
    canvas.sortingOrder = sortingOrder;
    // The rectangle is made here rather than left to the canvas: under a hidden parent (a marker
    // added while the board is open) the canvas is set up only later, and the size would be lost.
    eng::rectOf(plate).setSizeDelta(size);
    auto& back = plate.createChild("Plate");
    back.addComponent<eng::RectTransform>().stretch();
    auto& image = back.addComponent<eng::Image>();
    image.setSprite("sprites/ui/panels/inset");
    image.type = eng::Image::Type::Sliced;
    auto& text = plate.createChild("Label");
    text.addComponent<eng::RectTransform>().stretch();
    auto& label = text.addComponent<eng::Label>();
    label.style.size = fontSize;
    label.style.align = eng::TextStyle::Align::Center;
    label.style.valign = eng::TextStyle::VAlign::Middle;
    label.color = eng::Color{0.35f, 0.23f, 0.12f, 1};
    return label;
}

}  // namespace quorbel::qarn::map
