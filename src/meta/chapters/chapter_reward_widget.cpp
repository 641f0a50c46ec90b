/*
 * Shows a reward as a bare chip picture on top of the general reward widget. The base class does
 * the loading and the collect animation; the overrides add their own step before or after the base
 * call, and the pocket signal goes out once the base's finish handler has run.
 */
#include "meta/chapters/chapter_reward_widget.hpp"

#include "core/assets/sprite_manager.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::mg {

void ChapterRewardWidget::load(const eng::Props& props) {
    RewardWidget::load(props);
    if (auto* n = node().find("Particles")) particlesEffect = n->component<eng::ParticleSystem>();
}

void ChapterRewardWidget::Init(const std::string& textId, std::optional<int>) {
    rewardTextId = textId;
    // The text id doubles as the tile sprite's key.
    if (auto* image = rewardImage.get()) image->setSprite(app::SpriteManager::getTileSprite(textId));
    if (auto* name = rewardNameLabel.get()) name->node().setActive(false);
    if (auto* count = rewardCountLabel.get()) count->node().setActive(false);
}

void ChapterRewardWidget::AnimateRewardCollect() {
    // Stopped before the base animation begins.
    if (auto* ps = particlesEffect.get()) ps->stop(true);
    RewardWidget::AnimateRewardCollect();
}

void ChapterRewardWidget::RewardAnimationFinishedHandler() {
    RewardWidget::RewardAnimationFinishedHandler();
    signals::PocketWasChangedSignal::dispatch();
}

}  // namespace quorbel::qarn::mg
