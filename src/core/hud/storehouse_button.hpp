#pragma once
// The button that leads to the storehouse, beside the board's chip details. A tap opens the
// storehouse once one is built on the map, after the button's click animation; before that the
// button only plays its hint. It lights up while a carried chip is over it and bursts when a chip
// has gone in; the board says when.

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn {

class StorehouseButton : public eng::Component {
public:
    void load(const eng::Props& props) override;

    /// The highlight under a carried chip.
    void ActivateOnButtonEffect();
    void DeactivateOnButtonEffect();
    bool onButtonEffectShown() const;
    /// A chip has gone into the storehouse.
    void ActivateInventoryEffect();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void onClick();
    eng::Task<> openAfterClick();

    eng::Handle<eng::Button> _inventoryBtn;
    eng::Handle<eng::Animator> _inventoryBtnOSDAnimator;
    eng::Handle<eng::Node> _onButtonEffect;
    eng::Handle<eng::ParticleSystem> _inventoryButtonEffect;
    eng::Connection click_;
};

}  // namespace quorbel::qarn
