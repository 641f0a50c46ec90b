/*
 * Makes the icon that stands over an idol and turns a click on it into a tap on the building.
 * Build creates the one part its kind needs, the price plate or the reward chip; Init then ties
 * the icon to an idol and its building and fills that part in. The parts and the building are held
 * by handles and looked up at each use, so one that is absent is skipped.
 */
#include "map/idols/idol_icon_view.hpp"

#include <fmt/format.h>

#include "core/app_info.hpp"
#include "core/popups/curtain_popup.hpp"
#include "core/ui/tutorial_marked_ui_element.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/label.hpp"
#include "map/buildings/building_view.hpp"
#include "map/map_sprites.hpp"
#include "map/touch_lock.hpp"
#include "map/world_label_plate.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::map {

void IdolIconView::Build(Kind kind) {
    kind_ = kind;
    // The icon hides and comes back with its idol's state: it is switched off, never destroyed.
    destroyAfterHide = false;
    UseDefaultAnimator();
    // The null checks here and below let Build run again without adding a second plate or chip.
    if (kind == Kind::Price && !_priceText)
        _priceText = &addWorldLabelPlate(node(), "Price", {0, -0.62f}, {120, 46}, 62, 30);
    if (kind == Kind::Exchange && !_rewardCollectImage) {
        auto& chip = node().createChild("Reward");
        chip.setPosition({0.02f, 0.08f});
        auto& sr = chip.addComponent<eng::SpriteRenderer>();
        sr.setSize({0.6f, 0.6f});
        sr.sortingOrder = 41;
        _rewardCollectImage = &sr;
    }
}

void IdolIconView::Init(const db::IdolBuilding& idol, BuildingView& buildingView) {
    _idolBuilding = &idol;
    _buildingView = &buildingView;
    // The price icon has no chip image and skips this, as RefreshPrice skips the exchange icon,
    // which has no label.
    if (auto* image = _rewardCollectImage.get()) image->setSprite(MapSprites::chip(idol.rewardChipTextID));
    RefreshPrice();
    if (auto* mark = node().component<tutorial::TutorialMarkedUIElement>()) mark->SetTextID("idolIcon_" + idol.name);
}

void IdolIconView::RefreshPrice() {
    auto* label = _priceText.get();
    auto* gs = AppInfo::gameState();
    if (!label || !_idolBuilding || !gs) return;
    // The count is not capped at the price: 7 artifacts against a price of 5 read "7/5".
    label->setText(fmt::format("{}/{}", gs->artifacts(), _idolBuilding->artifactPriceCount));
}

eng::Rect IdolIconView::CalculateRect() const {
    const glm::vec2 half = ICON_SIZE * node().worldScale() * 0.5f;
    const glm::vec2 at = node().worldPosition();
    return eng::Rect{at - half, at + half};
}

void IdolIconView::Click(bool withDelay) {
    if (!withDelay) {
        DoClick();
        return;
    }
    startRoutine(DelayedClick());
}

void IdolIconView::DoClick() {
    if (auto* view = _buildingView.get()) view->TakeTap();
}

eng::Task<> IdolIconView::DelayedClick() {
    while (!ui::CurtainPopup::IsHidden()) co_await eng::nextFrame();
    // Taken only after the curtain has gone, and as a local of the coroutine it is still held
    // while DoClick runs.
    TouchLock lock;
    co_await eng::delay(openPopupDelay);
    DoClick();
}

}  // namespace quorbel::qarn::map
