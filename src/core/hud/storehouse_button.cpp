/*
 * Turns a tap into either a request to open the storehouse or a hint animation, and drives two
 * separate effects on the same button. The click connection lives from onEnable to onDisable,
 * which also switches the highlight off so that it is not still lit at the next enable.
 */
#include "core/hud/storehouse_button.hpp"

#include "core/app_info.hpp"
#include "core/hud/hud_signals.hpp"
#include "core/sound_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"

namespace quorbel::qarn {

void StorehouseButton::load(const eng::Props&) {
    _inventoryBtn = node().component<eng::Button>();
    _inventoryBtnOSDAnimator = node().component<eng::Animator>();
    _onButtonEffect = &eng::bindNode(node(), "Glow");
    _inventoryButtonEffect = &eng::bindChild<eng::ParticleSystem>(node(), "InventoryEffect");
}

void StorehouseButton::onEnable() {
    if (auto* b = _inventoryBtn.get()) click_ = b->onClick.connect([this] { onClick(); });
}

void StorehouseButton::onDisable() {
    click_ = {};
    DeactivateOnButtonEffect();
}

// The hint also plays while there is no configuration yet. The trigger is set only if the animator
// has a "show" parameter.
void StorehouseButton::onClick() {
    if (AppInfo::conf() && AppInfo::GetBuiltStorehouse()) {
        SoundSystem::PlaySound("common_Click_Sound");
        startRoutine(openAfterClick());
    } else if (auto* a = _inventoryBtnOSDAnimator.get(); a && a->hasParameter("show")) {
        a->setTrigger("show");
    }
}

eng::Task<> StorehouseButton::openAfterClick() {
    // The signal goes out 40% into the click animation: for one of 0.5 s, after 0.2 s. Without a
    // button it goes out at once.
    if (auto* b = _inventoryBtn.get()) co_await eng::delay(b->clickAnimationSeconds() * 0.4f);
    signals::ShowStorehouseSignal::dispatch(true);
}

void StorehouseButton::ActivateOnButtonEffect() {
    if (auto* n = _onButtonEffect.get()) {
        n->setActive(true);
        if (auto* ps = n->component<eng::ParticleSystem>()) ps->play();
    }
}

void StorehouseButton::DeactivateOnButtonEffect() {
    if (auto* n = _onButtonEffect.get()) n->setActive(false);
}

bool StorehouseButton::onButtonEffectShown() const {
    auto* n = _onButtonEffect.get();
    return n && n->activeSelf();
}

// The highlight goes off first, so the burst replaces it. The punch is linked to the node it
// scales, tying the tween to that node's life.
void StorehouseButton::ActivateInventoryEffect() {
    DeactivateOnButtonEffect();
    eng::tween::punchScale(node(), {0.1f, 0.1f}, 0.5f, 3, 1.f).link(node());
    if (auto* ps = _inventoryButtonEffect.get()) ps->play();
}

}  // namespace quorbel::qarn
