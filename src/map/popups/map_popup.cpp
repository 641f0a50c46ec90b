/*
 * Finds the header parts of a building popup once, in bind(), and fills those it found at each
 * show().
 */
#include "map/popups/map_popup.hpp"

#include "core/util/util.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "map/map_sprites.hpp"
#include "map/popups/building_level_text.hpp"

namespace quorbel::qarn::map {
namespace {

// Gives null both when the child is absent and when it lacks the component, so a template may
// leave out header parts.
template <class T>
T* optionalChild(eng::Node& under, std::string_view name) {
    auto* n = under.find(name);
    return n ? n->component<T>() : nullptr;
}

}  // namespace

void BuildingPopupHeader::bind(eng::Node& popup, std::string_view container) {
    // An empty container name means the parts lie directly under the popup's own node.
    auto& under = container.empty() ? popup : eng::bindNode(popup, container);
    title_ = optionalChild<eng::Label>(under, "Title");
    level_ = optionalChild<eng::Label>(under, "Level");
    image_ = optionalChild<eng::Image>(under, "BuildingImage");
}

void BuildingPopupHeader::show(const std::string& textId) {
    // Each part is tested by itself, so a missing one does not keep the others from being filled.
    if (auto* title = title_.get()) title->setText(util::getItemNameByTextId(textId));
    if (auto* level = level_.get()) level->setText(BuildingLevelText(textId));
    if (auto* image = image_.get()) image->setSprite(MapSprites::buildingPicture(textId));
}

}  // namespace quorbel::qarn::map
