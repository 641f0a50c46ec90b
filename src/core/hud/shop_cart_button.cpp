/*
 * Toggles a badge node and plays a short scale punch each time it goes from hidden to shown.
 */
#include "core/hud/shop_cart_button.hpp"

#include "engine/anim/tweens.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace quorbel::qarn {

void ShopCartButton::load(const eng::Props& props) {
    newItemBadge = &eng::bindNode(node(), props.get<std::string>("badge", "Badge"));
}

void ShopCartButton::ShowBadge() {
    auto* badge = newItemBadge.get();
    // A badge already shown is left alone, so repeated calls do not replay the pop.
    if (!badge || badge->activeSelf()) return;
    badge->setActive(true);
    // A pop cut short by HideBadge may have left another scale.
    badge->setScale(1.f);
    pop_.kill();
    pop_ = eng::tween::punchScale(*badge, {0.35f, 0.35f}, 0.4f, 6, 1.f);
}

void ShopCartButton::HideBadge() {
    pop_.kill();
    if (auto* badge = newItemBadge.get()) badge->setActive(false);
}

bool ShopCartButton::badgeShown() const { return newItemBadge && newItemBadge->activeSelf(); }

}  // namespace quorbel::qarn
