/*
 * Sells the rest of a card table's recharge time for gems. A popup opens only while the building's
 * timer has time left; Init then reads that timer again, shows the remaining time and sets a price
 * in proportion to it. Timer signals refresh the label while the popup is enabled, and a click
 * sends the building and price off as a speed-up request.
 */
#include "map/card_game/match_game_recharge_popup.hpp"

#include <cmath>

#include "core/app_info.hpp"
#include "core/sound_system.hpp"
#include "core/util/util.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "map/buildings/buildings_system.hpp"
#include "map/map_signals.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::map {
namespace {

BuildingsSystem* system() { return AppInfo::buildingsSystem(); }

}  // namespace

std::int32_t MatchGameRechargePopup::CalculatePrice(std::int32_t remaining, std::int32_t duration,
                                                    std::int32_t fullPrice) {
    // Keeps the division below from a zero duration and makes a finished timer free.
    if (duration <= 0 || remaining <= 0) return 0;
    // Both sides are cast first, since whole-number division would give 0 for any remaining time
    // shorter than the duration.
    const float share = static_cast<float>(remaining) / static_cast<float>(duration);
    // Rounds up: 900 of 3600 seconds at a full price of 50 is 12.5, so 13. Even one second left
    // costs 1 gem.
    return static_cast<std::int32_t>(std::ceil(share * static_cast<float>(fullPrice)));
}

MatchGameRechargePopup* MatchGameRechargePopup::open(const db::MiniGameBuilding& building) {
    auto* s = system();
    const auto timer = s ? s->GetBuildingTimer(building.textID) : std::nullopt;
    // Only a reboot with time left can be skipped.
    if (!timer || timer->getRemainingSecs() <= 0) return nullptr;
    return openPopup(true, [&](MatchGameRechargePopup& self) { self.Init(building); });
}

void MatchGameRechargePopup::load(const eng::Props& props) {
    ui::PopupClosing::load(props);
    bindHeader("Container");
    speedUp_ = &eng::bindChild<eng::Button>(node(), "SpeedUpButton");
    timeLeft_ = &eng::bindChild<eng::Label>(node(), "TimeLeft");
    priceLabel_ = &eng::bindChild<eng::Label>(node(), "SpeedUpButton/Price");
    hint_ = &eng::bindChild<eng::Label>(node(), "Hint");
}

void MatchGameRechargePopup::Init(const db::MiniGameBuilding& building) {
    // Keeps the address and not a copy, so the building record must outlive its use here.
    building_ = &building;
    auto* s = system();
    const auto timer = s ? s->GetBuildingTimer(building.textID) : std::nullopt;
    const int remaining = timer ? timer->getRemainingSecs() : 0;
    showHeader(building.textID);
    hint_->setText(util::localizeOrSrc("label_CardTableResting"));
    timeLeft_->setText(util::fmtTimeInMinutes(remaining));
    // Without a timer both times are 0 and so is the price, which leaves OnClickSpeedUp with
    // nothing to do. The amount on the button is the same price_ that the click sends.
    price_ = CalculatePrice(remaining, timer ? timer->durationSecs : 0, building.skipRebootForCrystals);
    priceLabel_->setText(std::to_string(price_));
}

void MatchGameRechargePopup::onEnable() {
    ui::PopupClosing::onEnable();
    clicked_ = false;
    speedClick_ = speedUp_->onClick.connect([this] { OnClickSpeedUp(); });
    listen<signals::BuildingTimerTickSignal>([this](const db::orm::QarnTimer& t) {
        auto* s = system();
        // Ticks arrive for other timers too; only the one whose propID belongs to this building
        // may change the label.
        if (building_ && s && t.propID == s->GetBuildingPropId(building_->textID))
            timeLeft_->setText(util::fmtTimeInMinutes(t.getRemainingSecs()));
    });
    listen<signals::BuildingTimerCompleteSignal>([this](const db::orm::QarnTimer&) { close(); });
}

void MatchGameRechargePopup::onDisable() {
    ui::PopupClosing::onDisable();
    speedClick_.reset();
}

void MatchGameRechargePopup::OnClickSpeedUp() {
    // One request per opening: clicked_ stays set until the next enable, so a second click during
    // the hide sends nothing.
    if (clicked_ || !building_ || price_ <= 0) return;
    clicked_ = true;
    signals::SpeedUpBuildingSignal::dispatch(building_->textID, price_);
    if (auto* sound = AppInfo::soundSystem()) sound->playSfx("common_Close_Sound");
    close();
}

}  // namespace quorbel::qarn::map
