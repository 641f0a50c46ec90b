/*
 * Fills one reward's picture and labels, and on collection flies a copy of the picture to a target
 * node. Init must come before AnimateRewardCollect, because the flight copies the sprite that Init
 * set. The target comes from GetTargetTransform, which prefers a pocket node shared by every
 * widget through a static handle and otherwise asks the bottom panel.
 */
#include "core/hud/reward_widget.hpp"

#include "core/app_info.hpp"
#include "core/assets/sprite_manager.hpp"
#include "core/const.hpp"
#include "core/game_mode_selector.hpp"
#include "core/hud/bottom_panel_mb.hpp"
#include "core/util/util.hpp"
#include "engine/anim/sequence.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"

namespace quorbel::qarn::ui {

void RewardWidget::load(const eng::Props& props) {
    rewardImage = &eng::bindChild<eng::Image>(node(), "Image");
    rewardNameLabel = &eng::bindChild<eng::Label>(node(), "Name");
    rewardCountLabel = &eng::bindChild<eng::Label>(node(), "Count");
    flightAnimationDuration = props.get<float>("flightAnimationDuration", flightAnimationDuration);
}

std::string RewardWidget::pictureOf(const std::string& textId) const {
    return app::SpriteManager::getTileSprite(textId);
}

// Init calls this through the virtual pictureOf, so a resource reward changes only where its
// sprite comes from.
std::string RewardResourceWidget::pictureOf(const std::string& textId) const {
    return app::SpriteManager::getShopOfferSprite(textId);
}

// Without a count the count label keeps the text it had. The name is looked up under the id plus
// "_name", so "offer_energy_pack" reads "offer_energy_pack_name".
void RewardWidget::Init(const std::string& textId, std::optional<int> count) {
    rewardTextId = textId;
    if (count) rewardCountLabel->setText(std::to_string(*count));
    rewardImage->setSprite(pictureOf(textId));
    rewardNameLabel->setText(util::localizeOrSrc(textId + "_name"));
}

bool RewardWidget::IsDayString() const { return rewardTextId == app::Const::DAY_REWARD_ICON_SPRITE_NAME; }
bool RewardWidget::IsResourceReward() const { return rewardTextId == "offer_energy_pack"; }

namespace {
eng::Handle<eng::Node>& boardPocket() {
    static eng::Handle<eng::Node> pocket;
    return pocket;
}
}  // namespace

void RewardWidget::SetBoardPocket(eng::Node* pocket) { boardPocket() = eng::Handle<eng::Node>(pocket); }

// Only the registered pocket can withdraw itself: if A is set, then B, forgetting A leaves B in
// place.
void RewardWidget::ForgetBoardPocket(eng::Node* pocket) {
    if (boardPocket().get() == pocket) boardPocket() = {};
}

eng::Node* RewardWidget::GetTargetTransform() {
    const bool onMap = GameModeSelector::IsShowMeta();
    // On the board the reward is seen going into the pocket of the board's own panel.
    if (auto* pocket = boardPocket().get(); !onMap && pocket && pocket->activeInHierarchy()) return pocket;
    // Reached on the map, and on the board when no pocket is registered or the registered one is
    // not active in the hierarchy.
    auto* panel = AppInfo::bottomPanelMB();
    if (!panel) return nullptr;
    auto* target = onMap ? panel->PlayButton() : panel->PocketButton();
    return target ? &target->node() : nullptr;
}

void RewardWidget::onDisable() { flightTween.kill(); }

// Without a target it returns before anything is hidden, so the picture and name stay visible.
void RewardWidget::AnimateRewardCollect() {
    auto* target = GetTargetTransform();
    if (!target) return;  // no panel to fly to
    auto& copy = node().createChild("Flight");
    auto& rect = copy.addComponent<eng::RectTransform>();
    auto* picture = rewardImage->node().component<eng::RectTransform>();
    if (picture) rect.setSizeDelta(picture->rect().size());
    auto& image = copy.addComponent<eng::Image>();
    image.setSprite(rewardImage->spriteName());
    image.preserveAspect = true;
    // The copy starts where the picture stands, with the picture's size and sprite taken over
    // above; only then is the original hidden, so the copy takes its place.
    copy.setWorldPosition(rewardImage->node().worldPosition());
    flightObject = &copy;
    rewardImage->node().setActive(false);
    rewardNameLabel->node().setActive(false);
    const float d = flightAnimationDuration;
    auto seq = eng::tween::sequence();
    // The target's position is read once, here; a target that moves during the flight is not
    // followed.
    seq.insert(0, eng::tween::moveWorld(copy, target->worldPosition(), d).setEase(eng::Ease::OutQuart));
    // The two scalings run one after the other beside the move. With d = 0.7 the copy grows to 1.3
    // until about 0.23 s, then shrinks to 0.5 by 0.7 s.
    seq.insert(0, eng::tween::scale(copy, 1.3f, d / 3));
    seq.insert(d / 3, eng::tween::scale(copy, 0.5f, 2 * d / 3));
    // The callback holds a handle, not this, because the widget may be gone when the flight ends.
    eng::Handle<RewardWidget> self(this);
    seq.onComplete([self] {
        if (auto* w = self.get()) w->RewardAnimationFinishedHandler();
    });
    objectFlightSequence = seq;
}

void RewardWidget::RewardAnimationFinishedHandler() {
    if (auto* f = flightObject.get()) f->destroy();
}

}  // namespace quorbel::qarn::ui
