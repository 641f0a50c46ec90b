#pragma once
// The shop button's new-item badge: shown with a little pop when the daily deals are new, hidden
// whenever the shop is opened or re-aimed.

#include "engine/anim/tween.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn {

class ShopCartButton : public eng::Component {
public:
    void load(const eng::Props& props) override;
    void ShowBadge();
    void HideBadge();
    bool badgeShown() const;

private:
    eng::Handle<eng::Node> newItemBadge;
    eng::Tween pop_;
};

}  // namespace quorbel::qarn
