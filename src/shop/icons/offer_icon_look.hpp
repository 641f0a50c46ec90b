#pragma once
// One look of an icon outside the shop (the piggy bank's, the offers'): its picture, the child
// "Icon", fades in over a second on Show; Hide shrinks it, then fades it out, and at the end
// puts the look, the picture and the icon's place away. A Show during the hide takes over, so
// the hide's end never puts a shown icon away.

#include <vector>

#include "core/ui/toolkit.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::shop {

class OfferIconLook : public ui::BaseIcon {
public:
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;
    /// Its hide animation is playing.
    bool hiding() const { return hiding_.active(); }

protected:
    /// Binds the picture; call from `load`.
    void bindPicture();
    /// The place that is put away with the look.
    void setPlace(eng::Component* place);

    eng::Handle<eng::Node> iconGO_;
    std::vector<eng::Connection> connections_;

private:
    eng::Tween hiding_;
    eng::Handle<eng::Component> place_;
};

}  // namespace quorbel::qarn::shop
