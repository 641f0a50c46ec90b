/*
 * Adds to the counter a capacity bar, a delayed way to set the number and an infinite look while a
 * totem runs. The bar is derived from the displayed number at every update, so it follows the
 * count. For totems, a start signal or a lookup sets activeTotemTimerID, the ticks of that timer
 * switch the look on, and completion or a swapped save resets both. SetProgressValue sets the
 * number at once or leaves it to valueRoutine, which waits and then reads the profile again.
 */
#include "core/hud/energy_widget.hpp"

#include <algorithm>

#include "core/app_info.hpp"
#include "core/game_play_statistics.hpp"
#include "core/hud/hud_signals.hpp"
#include "core/restore_energy_timer_visualiser.hpp"
#include "core/signals/board_signals.hpp"
#include "core/sound_system.hpp"
#include "core/util/util.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn {

using signals::gamestate::VisInfoType;

void EnergyWidget::load(const eng::Props& props) {
    AIndicatorWidget::load(props);
    // The field's own initial value is the fallback when the prop is absent.
    flightAnimationDelay = props.get<float>("flightAnimationDelay", flightAnimationDelay);
    bar_ = &eng::bindChild<eng::Image>(node(), "Bar/Fill");
    infiniteEnergyImage = &eng::bindNode(node(), "Infinite");
    inifiniteEnergyParticles = &eng::bindNode(node(), "InfiniteSparkles");
    totemTimerObject = &eng::bindNode(node(), "TotemTimer");
    totemTimerLabel = &eng::bindChild<eng::Label>(node(), "TotemTimer/Label");
    energyTimer = &eng::bindChild<RestoreEnergyTimerVisualiser>(node(), "RestoreTimer");
}

void EnergyWidget::onEnable() {
    AIndicatorWidget::onEnable();
    SetInfiniteEnergyImage(false);
    listen<signals::RequestEnergyCapacityChangeSignal>([this](std::int32_t, bool) {
        // The maximum keeps a number already above capacity: 130 shown with capacity 100 asks for
        // 130, 40 shown asks for 100. It is used only if no game state exists after the delay, as
        // valueRoutine otherwise replaces it.
        SetProgressValue(std::max(displayedValue(), static_cast<float>(energyCapacityValue)), false, true);
    });
    listen<signals::RefreshGameStateSignal>([this](db::GameState* gs) {
        if (gs) energyCapacityValue = gs->pp().energyCapacity;
        redrawBar();
    });
    listen<signals::OnActiveTimerConsumeSignal>([this](const signals::QarnTimer& timer, float remaining, int) {
        if (timer.propID != activeTotemTimerID) return;
        if (auto* l = totemTimerLabel.get()) l->setText(util::fmtTimeInSeconds(static_cast<int>(remaining)));
        // The timer node doubles as the flag, so the look is switched on by the first matching
        // tick and left alone by later ones.
        if (auto* t = totemTimerObject.get(); t && !t->activeSelf()) SetInfiniteEnergyImage(true);
    });
    listen<signals::TotemTimerCompleteSignal>([this](const signals::QarnTimer&) {
        activeTotemTimerID = -1;
        SetInfiniteEnergyImage(false);
    });
    listen<signals::StartTotemSignal>([this](std::int32_t propID) { activeTotemTimerID = propID; });
    // A swapped save has its own totems, or none.
    listen<signals::GameStateReinitializedSignal>([this] {
        // The id must be cleared before CheckAnyActiveTotem, which returns early while one is set.
        activeTotemTimerID = -1;
        SetInfiniteEnergyImage(false);
        CheckAnyActiveTotem();
    });
    if (auto* gs = AppInfo::gameState()) energyCapacityValue = gs->pp().energyCapacity;
    CheckAnyActiveTotem();
}

void EnergyWidget::CheckAnyActiveTotem() {
    if (activeTotemTimerID != -1) return;
    if (auto prop = AppInfo::GetAnyActiveTotem()) activeTotemTimerID = *prop;
}

bool EnergyWidget::infiniteState() const {
    auto* t = totemTimerObject.get();
    return t && t->activeSelf();
}

// The number and the restore timer's label show exactly when the infinite look does not.
void EnergyWidget::SetInfiniteEnergyImage(bool active) {
    for (auto* n : {infiniteEnergyImage.get(), inifiniteEnergyParticles.get(), totemTimerObject.get()})
        if (n) n->setActive(active);
    if (auto* l = valueLabel_.get()) l->node().setActive(!active);
    if (auto* timer = energyTimer.get()) timer->setTimerLabelActive(!active);
}

void EnergyWidget::onUpdate(float dt) {
    // The base goes first, so a step it makes in the count reaches the bar in the same frame.
    AIndicatorWidget::onUpdate(dt);
    redrawBar();
}

void EnergyWidget::redrawBar() {
    auto* fill = bar_.get();
    if (!fill) return;
    // A capacity not yet known, or zero, divides by 1 instead. With capacity 100, 45 fills 0.45,
    // and 130 is clamped to a full bar.
    const float cap = energyCapacityValue > 0 ? static_cast<float>(energyCapacityValue) : 1.f;
    fill->fillAmount = std::clamp(displayedValue() / cap, 0.f, 1.f);
}

bool EnergyWidget::shouldGetThisResource(const db::PlayerProfileDiff& diff, const Info& info) const {
    // A totem flight is accepted by its type, even when its diff carries no energy.
    return diff.energy != 0 || info.type == VisInfoType::totemFlightAnimation;
}

void EnergyWidget::PlayShopParticles(const Info& info, const db::PlayerProfileDiff& diff) {
    amountFlight(shopResourceParticles, {info.worldPos.x, info.worldPos.y}, diff.energy);
}

void EnergyWidget::PlayPopupParticles(const Info& info, const db::PlayerProfileDiff& diff) {
    AIndicatorWidget::PlayPopupParticles(info, diff);
    PlaySfx();
}

void EnergyWidget::ButtonClickHandler() {
    // While energy is infinite, a tap does not reach the base handler.
    if (infiniteState()) return;
    AIndicatorWidget::ButtonClickHandler();
}

void EnergyWidget::ShowDialog() {
    signals::ShowShopSignal::dispatch(shop::BlockType::ENERGY);
    services::GamePlayStatistics::ShopOpen(services::ShopOpeningSource::TopHudEnergy);
}

void EnergyWidget::PlaySfx() { SoundSystem::PlaySound("common_AddingEnergy_Sound"); }

void EnergyWidget::SetProgressValue(float value, bool instantUpdate, bool waitFlightAnimation) {
    // Only instantUpdate false with waitFlightAnimation true takes the delayed path; instantUpdate
    // wins when both are true.
    if (instantUpdate || !waitFlightAnimation) {
        SetIndicatorValues(value);
        PlayIndicatorAnimation();
        return;
    }
    startRoutine(valueRoutine(value));
}

// Asked for 100, with 10 spent during the delay and nothing still flying, it sets 90. The passed
// value stands only when there is no game state.
eng::Task<> EnergyWidget::valueRoutine(float value) {
    isFlighAnimationPlaying = true;
    co_await eng::delay(flightAnimationDelay);
    isFlighAnimationPlaying = false;
    // The value asked for is a moment old by now; the profile may have spent or gained meanwhile.
    if (auto* gs = AppInfo::gameState()) value = static_cast<float>(restingValue(gs->pp().energy));
    SetIndicatorValues(value);
    PlayIndicatorAnimation();
}

void EnergyWidget::PlayIndicatorAnimation() { indicatorAnimation().PlayAnimation("widget-" + node().name()); }

}  // namespace quorbel::qarn
