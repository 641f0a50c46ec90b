/*
 * Runs the shared steps of a building popup: clearing the screen, filling the header, wiring the
 * close button and hiding again. The opener takes the stage, fills the popup's component and then
 * presents it, so the contents are in place before it shows. The header handles come from
 * bindHeader; showHeader and onEnable work with whatever it found.
 */
#include "map/map_popup.hpp"

#include "core/util/util.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "map/building_level_text.hpp"
#include "map/map_sprites.hpp"

namespace quorbel::qarn::map {
namespace {

// A missing child and a child without a T component both come back as nullptr.
template <class T>
T* optionalChild(eng::Node& under, std::string_view name) {
    auto* n = under.find(name);
    return n ? n->component<T>() : nullptr;
}

}  // namespace

eng::Node* MapPopup::takeStage(std::string_view name, bool instant) {
    auto* popup = eng::popups().get(name);
    if (!popup) return nullptr;
    // The lookup comes first, so an unknown name returns before the popup on screen is hidden.
    eng::popups().hideCurrent(instant);
    return &popup->node();
}

void MapPopup::present(eng::Node& node, bool instant) {
    auto* popup = node.component<eng::Popup>();
    if (!popup) return;
    eng::popups().show(*popup, instant);
    eng::popups().setCurrent(*popup);
}

void MapPopup::bindHeader(std::string_view container) {
    // An empty container name means the header parts sit directly under this popup's own node.
    auto& under = container.empty() ? node() : eng::bindNode(node(), container);
    headerTitle_ = optionalChild<eng::Label>(under, "Title");
    headerLevel_ = optionalChild<eng::Label>(under, "Level");
    headerImage_ = optionalChild<eng::Image>(under, "BuildingImage");
    closeButton_ = &eng::bindChild<eng::Button>(under, "CloseButton");
}

// Each part is tested on its own, so a popup with a title but no picture still gets its title.
void MapPopup::showHeader(const std::string& textId) {
    if (auto* title = headerTitle_.get()) title->setText(util::getItemNameByTextId(textId));
    if (auto* level = headerLevel_.get()) level->setText(BuildingLevelText(textId));
    if (auto* image = headerImage_.get()) image->setSprite(MapSprites::buildingPicture(textId));
}

void MapPopup::close(bool instant) {
    if (auto* p = node().component<eng::Popup>(); p && p->visible()) eng::popups().hide(*p, instant);
}

void MapPopup::onEnable() {
    if (auto* button = closeButton_.get()) closeClick_ = button->onClick.connect([this] { close(); });
}

void MapPopup::onDisable() { closeClick_.reset(); }

}  // namespace quorbel::qarn::map
