/*
 * Opens the chip hierarchy popup on a tap, provided a chip type is set and the button is on. The
 * click connection lives from onEnable to onDisable, while the type and the switch come from the
 * owning view.
 */
#include "board/view/show_chip_info_on_click.hpp"

#include "board/view/chip_hierarchy_popup.hpp"
#include "core/sound_system.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"

namespace quorbel::qarn {

void ShowChipInfoOnClick::load(const eng::Props& props) {
    showFromActivePopup = props.get("showFromActivePopup", showFromActivePopup);
}

void ShowChipInfoOnClick::onEnable() {
    if (!button) button = node().component<eng::Button>();
    if (button) click_ = button->onClick.connect([this] { OnClick(); });
}

void ShowChipInfoOnClick::onDisable() { click_ = {}; }

void ShowChipInfoOnClick::SetButtonInteractable(bool interactable) {
    // The owner may switch the button before the first enable, so the lookup is done here too.
    if (!button) button = node().component<eng::Button>();
    if (button) button->interactable = interactable;
    // A switched-off slot takes no touches, so a tap reaches the view beneath it.
    if (auto* graphic = node().component<eng::Graphic>()) graphic->raycastTarget = interactable;
}

// With no button found yet, this counts as off.
bool ShowChipInfoOnClick::isInteractable() const { return button && button->interactable; }

void ShowChipInfoOnClick::OnClick() {
    if (propTypeTextID.empty() || !isInteractable()) return;
    SoundSystem::PlaySound("common_Click_Sound");
    if (auto* popup = ChipHierarchyPopup::Show()) popup->Init(propTypeTextID);
}

}  // namespace quorbel::qarn
