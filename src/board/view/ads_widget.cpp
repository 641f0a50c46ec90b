/*
 * Runs a chip's advert button from show to outcome: Show binds one tap, OnClick picks the
 * placement from the chip stored by Init and spawns watch, and watch dispatches the result as
 * ChipAdsSignal.
 */
#include "board/view/ads_widget.hpp"

#include "board/rules/merge_signals.hpp"
#include "core/inject_service.hpp"
#include "core/rewarded_adverts.hpp"
#include "core/sound_system.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"

namespace quorbel::qarn::shop {

// The checks run by rank: a generator that is still locked in a bubble gives ads_bubble, not
// ads_generator.
AdsPlacement chipAdsPlacement(const mergeSystem::ChipDetails& d) {
    if (d.isLockedByBubble) return AdsPlacement::ads_bubble;
    if (d.isLockedFallenStar) return AdsPlacement::ads_fallen_star;
    if (d.isGenerator) return AdsPlacement::ads_generator;
    return AdsPlacement::ads_SE_chip_levelup;
}

void ChipAdsWidgetBase::load(const eng::Props&) { button_ = node().component<eng::Button>(); }

void ChipAdsWidgetBase::Show() {
    node().setActive(true);
    click_.reset();
    // Without a button component the widget still shows, but no tap is bound.
    if (button_) click_ = button_->onClick.connect([this] { OnClick(); });
}

void ChipAdsWidgetBase::Hide() {
    click_.reset();
    node().setActive(false);
}

bool ChipAdsWidgetBase::IsActive() const { return node().activeSelf(); }

void ChipAdsWidgetBase::OnClick() {
    SoundSystem::PlaySound("common_SpeedUp_Sound");
    // One tap, one advert: the binding comes back with the next show.
    click_.reset();
    if (!chipDetails_) return;
    adsPlacement_ = chipAdsPlacement(*chipDetails_);
    // watch is static and takes copies, so after the advert it touches no member of a widget that
    // may be gone or hold another chip.
    eng::spawn(watch(*chipDetails_, adsPlacement_));
}

// The outcome is reported whatever becomes of the widget meanwhile; the rules read the chip again.
eng::Task<> ChipAdsWidgetBase::watch(mergeSystem::ChipDetails details, AdsPlacement placement) {
    // A missing advert service counts as not rewarded, and the signal still goes out.
    auto* ads = app::InjectService::Get<RewardedAdverts>();
    const bool rewarded = ads && co_await ads->showADAsync(placement);
    signals::ChipAdsSignal::dispatch(details, rewarded, placement);
}

}  // namespace quorbel::qarn::shop
