/*
 * Raises a bubble with an energy building's name, yield and remaining time, and moves it to where
 * all of it can be seen. Init and onCreate each call FillLabels, which writes only when both the
 * record and the labels exist. Show activates the node, places it through KeepInView and then
 * starts the pop. While enabled, the bubble follows timer signals until a tap or the timer's end
 * hides it.
 */
#include "map/buildings/building_info_bubble.hpp"

#include <fmt/format.h>

#include <glm/common.hpp>

#include <vector>

#include "core/app_info.hpp"
#include "core/util/util.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "map/buildings/buildings_system.hpp"
#include "map/map_signals.hpp"
#include "map/world_label_plate.hpp"
#include "state/config/records.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn::map {
namespace {

BuildingsSystem* system() { return AppInfo::buildingsSystem(); }

}  // namespace

void BuildingInfoBubble::onCreate() {
    _nameLabel = &addWorldLabelPlate(node(), "Name", {0, 0.42f}, {250, 56}, 62, 30);
    _energyAmountLabel = &addWorldLabelPlate(node(), "Energy", {-0.62f, -0.2f}, {120, 56}, 62, 32);
    _timerLabel = &addWorldLabelPlate(node(), "Timer", {0.55f, -0.2f}, {150, 56}, 62, 28);
    auto& bolt = node().createChild("EnergyGlyph");
    bolt.setPosition({-1.02f, -0.2f});
    auto& sr = bolt.addComponent<eng::SpriteRenderer>();
    sr.setSprite("sprites/ui/icons/energy");
    sr.setSize({0.42f, 0.42f});
    sr.sortingOrder = 63;
    FillLabels();
}

void BuildingInfoBubble::Init(const db::EnergyBuilding& energyBuilding) {
    // The record is not copied here, so it has to stay alive as long as the bubble may read it.
    _energyBuilding = &energyBuilding;
    FillLabels();
}

void BuildingInfoBubble::FillLabels() {
    // A stand raised while the map is hidden gets its bubble before the bubble is made: the labels
    // are filled when they exist, whichever comes first.
    auto* name = _nameLabel.get();
    auto* amount = _energyAmountLabel.get();
    if (!_energyBuilding || !name || !amount) return;
    name->setText(util::getItemNameByTextId(_energyBuilding->textID));
    amount->setText(fmt::format("+{}", _energyBuilding->collectEnergyAmount));
}

void BuildingInfoBubble::Show() {
    if (!node().activeSelf()) {
        node().setActive(true);
        // Placed before the shrink to 0.3, because the box has to be measured at the size the pop
        // ends at.
        KeepInView();
        node().setScale(0.3f);
        eng::tween::scale(node(), 1.0f, 0.3f).setEase(eng::Ease::OutBack).link(node());
    }
}

void BuildingInfoBubble::KeepInView() {
    // The first position is remembered and restored on each later show, so shifts from earlier
    // views don't add up.
    if (!home_) home_ = node().position();
    node().setPosition(*home_);
    // An interrupted pop may have left a smaller scale, which would make the box too small.
    node().setScale(1.f);
    auto* camera = AppInfo::cameraMeta();
    // With no camera the bubble stays at its home position, unshifted.
    if (!camera) return;
    // Its plates are small world canvases, its bolt a sprite.
    std::optional<eng::Rect> box;
    const auto take = [&box](const eng::Rect& b) {
        // Grows the box to cover the new rectangle; the first one taken becomes the box itself.
        box = box ? eng::Rect{glm::min(box->min, b.min), glm::max(box->max, b.max)} : b;
    };
    std::vector<eng::RectTransform*> plates;
    node().componentsInChildren(plates);
    for (const auto* plate : plates) take(plate->worldRect());
    std::vector<eng::Drawable*> sprites;
    node().componentsInChildren(sprites);
    for (const auto* sprite : sprites)
        if (const auto b = sprite->bounds()) take(*b);
    if (!box) return;
    const auto view = camera->visibleWorld();
    // All margins are shares of the view's height, the side ones too: a view 10 high keeps 0.1
    // free at each side, 1.4 below and 2.1 above.
    const float h = view.size().y;
    // The top bar with the shop's cart and the event icons under it, and the bottom bar, lie over
    // the map's edges: the bubble rises between them.
    const eng::Rect clear{{view.min.x + h * 0.01f, view.min.y + h * 0.14f},
                          {view.max.x - h * 0.01f, view.max.y - h * 0.21f}};
    // Gives the shift for one axis. With a clear range of -4.9 to 4.9, a box from 3.5 to 5.5 moves
    // by -0.6, and one already inside by 0. The high edge is tested first, so a box overhanging
    // both ends is aligned to the right or top.
    const auto into = [](float lo, float hi, float clearLo, float clearHi) {
        if (hi > clearHi) return clearHi - hi;
        if (lo < clearLo) return clearLo - lo;
        return 0.f;
    };
    const glm::vec2 shift{into(box->min.x, box->max.x, clear.min.x, clear.max.x),
                          into(box->min.y, box->max.y, clear.min.y, clear.max.y)};
    // The box and the view are in world units, so the shift is added to the world position, not
    // the local one.
    node().setWorldPosition(node().worldPosition() + shift);
}

void BuildingInfoBubble::Hide() {
    if (node().activeSelf()) node().setActive(false);
}

void BuildingInfoBubble::onEnable() {
    auto* s = system();
    if (!_energyBuilding || !s) return;
    // Read again at each enabling, and set before the listeners below compare against it.
    buildingPropId = s->GetBuildingPropId(_energyBuilding->textID);
    if (const auto timer = s->GetBuildingTimer(_energyBuilding->textID)) RefreshTimer(timer->getRemainingSecs());
    // Any tap on the map sends the bubble away.
    listen<signals::TapToMap>([this](glm::vec2) { Hide(); });
    listen<signals::BuildingTimerTickSignal>([this](const db::orm::QarnTimer& t) {
        if (t.propID == buildingPropId) RefreshTimer(t.getRemainingSecs());
    });
    // Once the rest is over there is no time left to show, so the bubble goes; other buildings'
    // timers are ignored.
    listen<signals::BuildingTimerCompleteSignal>([this](const db::orm::QarnTimer& t) {
        if (t.propID == buildingPropId) Hide();
    });
}

void BuildingInfoBubble::RefreshTimer(std::int32_t remaining) {
    // The clamp keeps a timer that has run past its end from showing a negative time.
    if (auto* timer = _timerLabel.get()) timer->setText(util::fmtTimeInMinutes(std::max(0, remaining)));
}

}  // namespace quorbel::qarn::map
