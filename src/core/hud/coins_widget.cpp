/*
 * Gives the coins and gems counters their own flights, sounds and shop blocks. A sale sounds at
 * once, while popup and order coins sound 1 s and 0.5 s after their flights are started. Both
 * dialogs stay shut until the shop tutorial step is completed, then ask for the shop and record
 * where it was opened from.
 */
#include "core/hud/coins_widget.hpp"

#include "core/app_info.hpp"
#include "core/game_play_statistics.hpp"
#include "core/hud/hud_signals.hpp"
#include "core/sound_system.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"

namespace quorbel::qarn {

void CoinsWidget::load(const eng::Props& props) {
    // Runs first, because both fallbacks below read the base's resourceParticles.
    AIndicatorWidget::load(props);
    resourceSellParticles = props.get<std::string>("resourceSellParticles", resourceParticles);
    orderCompleteResParticles = props.get<std::string>("orderCompleteResParticles", resourceParticles);
}

namespace {
// Sounds that follow a flight; they play even if the counter went meanwhile.
void soundLater(float seconds, const char* clip) {
    // Copies the bare pointer and not the text, so clip must outlive the delay; the callers pass
    // string literals.
    eng::tween::delayedCall(seconds, [clip] { SoundSystem::PlaySound(clip); });
}
}  // namespace

void CoinsWidget::PlayPopupParticles(const Info& info, const db::PlayerProfileDiff& diff) {
    AIndicatorWidget::PlayPopupParticles(info, diff);
    soundLater(1.f, "common_AddingCoins_Sound");
}

void CoinsWidget::PlaySellParticles(const Info& info) {
    const auto [start, level] = GetVisualizationValues(info);
    levelFlight(resourceSellParticles, start, level, false);
    PlaySfx();
}

void CoinsWidget::PlayOrderCompleteParticles(const Info& info, const db::PlayerProfileDiff& diff) {
    // Here worldPos is taken as the screen point directly, whereas a sale gets its start from
    // GetVisualizationValues.
    amountFlight(orderCompleteResParticles, {info.worldPos.x, info.worldPos.y}, diff.coins);
    soundLater(0.5f, "common_AddingCoins_Sound");
}

void CoinsWidget::ShowDialog() {
    if (!AppInfo::GetIsShopTutorialStepCompleted()) return;
    signals::ShowShopSignal::dispatch(shop::BlockType::COINS);
    services::GamePlayStatistics::ShopOpen(services::ShopOpeningSource::TopHudCoins);
}

void CoinsWidget::PlaySfx() { SoundSystem::PlaySound("common_AddingCoins_Sound"); }

void GemsWidget::ShowDialog() {
    if (!AppInfo::GetIsShopTutorialStepCompleted()) return;
    signals::ShowShopSignal::dispatch(shop::BlockType::GEMS);
    services::GamePlayStatistics::ShopOpen(services::ShopOpeningSource::TopHudGems);
}

void GemsWidget::PlaySfx() { SoundSystem::PlaySound("common_AddingGems_Sound"); }

}  // namespace quorbel::qarn
