/*
 * Sets up a building's node from its layout entry and turns taps into actions. Init prepares the
 * sprite, the icons parent, the tutorial mark and the tap rectangle that the other methods rely
 * on. A tap goes from TryClick through TakeTap to the virtual OnBuildingClicked, so a subclass can
 * change the action and keep the hit test. Icons are children of one parent node; the hit test,
 * the marker row and the icon helpers all work on that parent, so Init has to come before them.
 */
#include "map/buildings/building_view.hpp"

#include <algorithm>
#include <vector>

#include "core/app_info.hpp"
#include "core/sound_system.hpp"
#include "core/ui/tutorial_marked_ui_element.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "map/buildings/building_icon.hpp"
#include "map/map_sprites.hpp"
#include "map/popups/home_info_popup.hpp"
#include "map/tasks/task_icon.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::map {

// Can run again on the same node: the renderer, the icons parent and the tutorial mark are looked
// up first and added only when absent.
void BuildingView::Init(const MapElementConfig& config, const db::BaseBuilding* building) {
    BaseMapElementView::Init(config, building);
    building_ = building;
    auto* sr = node().component<eng::SpriteRenderer>();
    if (!sr) sr = &node().addComponent<eng::SpriteRenderer>();
    sprite_ = sr;
    // A sprite named by the layout wins over the one found by the building's id; with neither, the
    // renderer keeps what it has.
    if (!config.SpriteFilename.empty())
        sr->setSprite(MapSprites::layoutSprite(config.SpriteFilename));
    else if (building)
        sr->setSprite(MapSprites::building(building->textID));
    if (config.Size.x > 0) sr->setSize(config.Size);
    sr->sortingOrder = config.SortingOrder;
    if (!iconsParent_) {
        auto& icons = node().createChild("Icons");
        iconsParent_ = &icons;
    }
    // The tutorial knows the building by its name and hears its taps.
    auto* mark = node().component<tutorial::TutorialMarkedUIElement>();
    if (!mark) mark = &node().addComponent<tutorial::TutorialMarkedUIElement>();
    mark->SetTextID(building ? building->textID : node().name());
    // Icons stand where the layout puts them, above the building and in front of it.
    iconsParent_->setWorldPosition(config.IconPosition);
    iconsParent_->setDepth(-1);
    if (config.useClickAreaRect) {
        rect_ = config.clickAreaRect;
    } else {
        // Uses the renderer's size, so it must follow the sprite and size set above. A 2 by 3
        // sprite at (10, 4) gives the rectangle from (9, 2.5) to (11, 5.5).
        const glm::vec2 half = sr->size() * 0.5f;
        rect_ = eng::Rect{config.Position - half, config.Position + half};
    }
}

bool BuildingView::TryClick(glm::vec2 world) {
    if (!rect_.contains(world) && !IconContains(world)) return false;
    TakeTap();
    return true;
}

void BuildingView::TakeTap() {
    if (auto* mark = node().component<tutorial::TutorialMarkedUIElement>(); mark && ReportsTapsToTutorial())
        mark->OnButtonClickHandler();
    OnBuildingClicked();
}

bool BuildingView::IconContains(glm::vec2 world) const {
    // An icon over the building (cards, timer, energy, exchange) is tapped as the building.
    auto* icons = iconsParent_.get();
    if (!icons || !icons->activeInHierarchy()) return false;
    return std::ranges::any_of(icons->children(), [world](const auto& icon) { return IconAt(*icon, world); });
}

bool BuildingView::IconAt(const eng::Node& icon, glm::vec2 world) {
    auto* sr = icon.activeInHierarchy() ? icon.component<eng::SpriteRenderer>() : nullptr;
    if (!sr) return false;
    // World scale counts, so an icon still popping in is tappable only where its picture is: a 2
    // by 2 icon at scale 0.5 reaches 0.5 each way from its centre.
    const glm::vec2 half = sr->size() * icon.worldScale() * 0.5f;
    const glm::vec2 at = icon.worldPosition();
    return eng::Rect{at - half, at + half}.contains(world);
}

void BuildingView::OnBuildingClicked() {
    // The class test also guards the static_cast below, which is valid only for a RegularBuilding.
    if (!building_ || building_->cls != db::BaseBuilding::Class::RegularBuilding) return;
    if (eng::popups().current() || AppInfo::getIsMarkedElementInteractionBlocked(building_->name)) return;
    PlayTapSound();
    HomeInfoPopup::open(static_cast<const db::RegularBuilding&>(*building_));
}

void BuildingView::PlayTapSound() { SoundSystem::PlaySound("common_Click_Sound"); }

void BuildingView::onEnable() { RefreshIcons(); }

void BuildingView::OnChildIconAdded() {
    auto* icons = iconsParent_.get();
    if (!icons) return;
    std::vector<eng::Node*> children;
    for (const auto& child : icons->children()) children.push_back(child.get());
    // A building without icons of its own has its first marker where its icons would stand.
    const bool ownIcons = std::ranges::any_of(children, [](eng::Node* c) { return !c->component<TaskIcon>(); });
    // Place 0 is the icons' own spot and each further place is one step left. With own icons, two
    // markers stand at -1.25 and -2.5; without, at 0 and -1.25.
    int place = ownIcons ? 1 : 0;
    for (auto* child : children) {
        auto* marker = child->component<TaskIcon>();
        if (!marker || child->destroyed()) continue;
        child->setPosition(ATTACHED_MARKER_STEP * static_cast<float>(place++));
        marker->ResetAnimation();
    }
}

eng::Node& BuildingView::addIcon(const std::string& name, const std::string& sprite, glm::vec2 size, glm::vec2 offset) {
    auto& icon = iconsParent_->createChild(name);
    icon.setPosition(offset);
    auto& sr = icon.addComponent<eng::SpriteRenderer>();
    sr.setSprite(sprite);
    sr.setSize(size);
    sr.sortingOrder = 40;
    icon.setActive(false);
    return icon;
}

BuildingIcon& BuildingView::addBuildingIcon(const std::string& name, const std::string& sprite, glm::vec2 size) {
    auto& icon = addIcon(name, sprite, size).addComponent<BuildingIcon>();
    icon.Init(*this);
    return icon;
}

void BuildingView::showIcon(eng::Node* icon, bool shown, bool animated) {
    // An icon already in the wanted state is left alone, so repeated refreshes do not restart its
    // pop-in.
    if (!icon || icon->activeSelf() == shown) return;
    icon->setActive(shown);
    if (shown && animated) {
        // Starts small so that the tween has something to grow from; without animation the scale
        // is not touched.
        icon->setScale(0.2f);
        eng::tween::scale(*icon, 1.0f, 0.3f).setEase(eng::Ease::OutBack).link(*icon);
    }
}

}  // namespace quorbel::qarn::map
