/*
 * Animates one icon look in and out, keeping at most one hide sequence in hiding_. Showing first
 * cancels that sequence and then restores what it changed, the scale and the alpha.
 */
#include "shop/icons/offer_icon_look.hpp"

#include "engine/anim/tweens.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/canvas_group.hpp"

namespace quorbel::qarn::shop {

void OfferIconLook::bindPicture() { iconGO_ = node().find("Icon"); }

void OfferIconLook::setPlace(eng::Component* place) { place_ = place; }

void OfferIconLook::PlayShowAnimation() {
    // A show during the hide takes over, so the hide's end never puts the shown icon away.
    hiding_.kill();
    if (!iconGO_) return;
    eng::tweens().killTweensOf(iconGO_.get());
    iconGO_->setScale({1.f, 1.f});
    auto* group = iconGO_->component<eng::CanvasGroup>();
    if (group) {
        eng::tweens().killTweensOf(group);
        // Set before the picture is activated, so it does not appear at full strength for a moment
        // before the fade.
        group->alpha = 0.f;
    }
    iconGO_->setActive(true);
    if (group) eng::tween::fade(*group, 1.f, 1.f);
}

void OfferIconLook::PlayHideAnimation() {
    eng::Handle<OfferIconLook> self(this);
    auto finish = [self] {
        if (!self) return;
        if (self->iconGO_) self->iconGO_->setScale({1.f, 1.f});
        self->node().setActive(false);
        if (self->iconGO_) self->iconGO_->setActive(false);
        if (self->place_) self->place_->node().setActive(false);
    };
    auto* group = iconGO_ ? iconGO_->component<eng::CanvasGroup>() : nullptr;
    // With nothing visible to animate, the look and its place are put away at once.
    if (!iconGO_ || !iconGO_->activeInHierarchy() || !group) {
        finish();
        return;
    }
    // Stops a fade-in still running, which would otherwise pull the alpha back up during the hide.
    eng::tweens().killTweensOf(group);
    hiding_.kill();
    auto hide = eng::tween::sequence();
    hide.append(eng::tween::scale(*iconGO_, 0.9f, 0.3f))
        .append(eng::tween::fade(*group, 0.f, 0.3f))
        .appendCallback(finish);
    hide.link(*iconGO_);
    hiding_ = hide;
}

}  // namespace quorbel::qarn::shop
