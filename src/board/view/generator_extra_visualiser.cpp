/*
 * Chooses one of three glows for a generator and keeps the chosen one turning and sorted with its
 * chip. configure() tests the boost first and the charges second, then switches child nodes and
 * finally this node on or off. Endless spins are started only when none is active, so it can be
 * called repeatedly without a jump. Disabling the node ends the spins and sparks, and a later
 * configure() starts them afresh.
 */
#include "board/view/generator_extra_visualiser.hpp"

#include "core/app_info.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn {

void GeneratorExtraVisualiser::load(const eng::Props&) {
    circleEffect_ = &eng::bindNode(node(), "Circle");
    generatorEffect_ = &eng::bindNode(node(), "Rays");
    generatorBoostEffect_ = &eng::bindNode(node(), "Boost");
    rays_ = &eng::bindChild<eng::SpriteRenderer>(node(), "Rays");
    ring_ = &eng::bindChild<eng::SpriteRenderer>(node(), "Circle");
    boostGlow_ = &eng::bindChild<eng::SpriteRenderer>(node(), "Boost/Glow");
    boostSparks_ = &eng::bindChild<eng::ParticleSystem>(node(), "Boost/Sparks");
}

void GeneratorExtraVisualiser::configure(const std::string& generatorTextID, std::int32_t propID,
                                         std::int32_t capacity) {
    // Stays null when the text ID has no hierarchy or no generator in it bears that name; the
    // boost then counts as absent.
    const db::propSO::Generator* conf = nullptr;
    if (const auto* h = AppInfo::getHierarchyByChipTextId(generatorTextID))
        for (const auto* g : h->generators)
            if (g && g->name == generatorTextID) {
                conf = g;
                break;
            }
    if (conf && conf->adsBoost > 0) {
        const bool boosted = AppInfo::IsGeneratorBoosted(propID);
        generatorBoostEffect_->setActive(boosted);
        // A boost outranks the charges: this branch returns before capacity is read, so a boosted
        // generator glows even at 0.
        if (boosted) {
            circleEffect_->setActive(false);
            generatorEffect_->setActive(false);
            node().setActive(true);
            // Sparks already flying are left alone, or each refresh would start them over.
            if (!boostSparks_->emitting()) boostSparks_->play();
            if (!boostSpin_.active())
                boostSpin_ = eng::tween::rotate(*generatorBoostEffect_, -360, 6.0f)
                                 .setEase(eng::Ease::Linear)
                                 .setRelative()
                                 .setLoops(-1)
                                 .link(*this);
            return;
        }
    } else {
        generatorBoostEffect_->setActive(false);
    }
    if (capacity <= 0) {
        generatorEffect_->setActive(false);
        circleEffect_->setActive(false);
    } else if (conf) {
        // With 3 charges, effect 2 shows the circle and hides the rays, and effect 1 does the
        // reverse. Another value leaves both children as they were.
        if (conf->generatorEffect == 2) {
            generatorEffect_->setActive(false);
            circleEffect_->setActive(true);
        } else if (conf->generatorEffect == 1) {
            circleEffect_->setActive(false);
            generatorEffect_->setActive(true);
            if (!spin_.active())
                spin_ = eng::tween::rotate(*generatorEffect_, 360, 12.0f)
                            .setEase(eng::Ease::Linear)
                            .setRelative()
                            .setLoops(-1)
                            .link(*this);
        }
    } else {
        // Charges but no config: there is no glow to choose, so this node keeps the state it had.
        return;
    }
    node().setActive(capacity > 0);
}

// Switching the node off also runs onDisable, which ends both spins and the sparks.
void GeneratorExtraVisualiser::Off() { node().setActive(false); }

void GeneratorExtraVisualiser::OnDrag(bool dragged) {
    lifted_ = dragged;
    applySortingOrders(dragged);
}

void GeneratorExtraVisualiser::applySortingOrders(bool lifted) {
    // The lights (the turning rays, the boost's sparks) stay one step above the glows under them.
    const int glow = lifted ? ON_DRAG_EFFECT_SORT_ORDER : DEFAULT_SORT_ORDER;
    const int lightning = lifted ? ON_DRAG_LIGHTNING_EFFECT_SORT_ORDER : DEFAULT_LIGHTNING_SORT_ORDER;
    for (auto* r : {ring_, boostGlow_}) r->sortingOrder = glow;
    rays_->sortingOrder = lightning;
    boostSparks_->sortingOrder = lightning;
}

// onDisable lays the orders back but leaves lifted_ alone, so a glow that returns during a drag is
// raised again here.
void GeneratorExtraVisualiser::onEnable() { applySortingOrders(lifted_); }

void GeneratorExtraVisualiser::onDisable() {
    // Dropping the handles makes active() false, which is what lets configure() start new spins
    // later.
    spin_.reset();
    boostSpin_.reset();
    boostSparks_->stop(true);
    applySortingOrders(false);
}

}  // namespace quorbel::qarn
