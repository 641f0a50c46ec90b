/*
 * Ties the names used in templates to the component classes they create. Most entries register a
 * class directly, while a factory is used where the constructor needs an argument. The names are a
 * contract with the data: they need not match the class, and renaming one here breaks templates
 * that still use the old name. Registration has to come before the first template that uses these
 * names is built.
 */
#include "engine/ui/register_ui.hpp"

#include "engine/input/box_collider.hpp"
#include "engine/scene/component_registry.hpp"
#include "engine/ui/box_layout.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/click_area.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/cutout_mask.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/recycling_list.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_field.hpp"
#include "engine/ui/toggle.hpp"

namespace eng {

void registerUiComponents() {
    ComponentRegistry::add<RectTransform>("RectTransform");
    ComponentRegistry::add<Canvas>("Canvas");
    ComponentRegistry::add<CanvasGroup>("CanvasGroup");
    ComponentRegistry::add<LayoutElement>("LayoutElement");
    ComponentRegistry::add<ContentSizeFitter>("ContentSizeFitter");
    // BoxLayout takes its axis at construction, so one class serves two names, with the factory
    // choosing the axis.
    ComponentRegistry::addFactory("HorizontalLayoutGroup", [](Node& n) -> Component& {
        return n.addComponent<BoxLayout>(BoxLayout::Axis::Horizontal);
    });
    ComponentRegistry::addFactory("VerticalLayoutGroup", [](Node& n) -> Component& {
        return n.addComponent<BoxLayout>(BoxLayout::Axis::Vertical);
    });
    // The template name differs from the class name here.
    ComponentRegistry::add<GridLayout>("GridLayoutGroup");
    ComponentRegistry::add<Image>("Image");
    ComponentRegistry::add<Label>("Label");
    ComponentRegistry::add<Button>("Button");
    ComponentRegistry::add<Toggle>("Toggle");
    ComponentRegistry::add<ClickArea>("ClickArea");
    ComponentRegistry::add<Slider>("Slider");
    // A second name for the same class: ProgressBar creates a Slider, so changes to Slider affect
    // both.
    ComponentRegistry::add<Slider>("ProgressBar");
    ComponentRegistry::add<RectMask>("RectMask");
    ComponentRegistry::add<CutoutMask>("CutoutMask");
    ComponentRegistry::add<ScrollView>("ScrollView");
    ComponentRegistry::add<RecyclingList>("RecyclingList");
    ComponentRegistry::add<TextField>("TextField");
    ComponentRegistry::add<BoxCollider>("BoxCollider");
}

}  // namespace eng
