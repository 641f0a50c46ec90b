/*
 * Shows a resting building and sells the end of its rest. open() checks the building's timer,
 * shows the popup and hands it the record, from which Refresh() draws the header, the chips and
 * the first price. After that each tick of that building's timer goes through RenderTimer(), which
 * updates the timer widget and the price together. A click sends the last drawn price out in a
 * signal and closes the popup.
 */
#include "map/popups/craft_building_info_popup.hpp"

#include "core/app_info.hpp"
#include "core/util/util.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "map/buildings/buildings_system.hpp"
#include "map/card_game/match_game_recharge_popup.hpp"
#include "map/map_signals.hpp"
#include "map/popups/building_level_text.hpp"
#include "map/popups/craft_building_info_popup_timer_widget.hpp"
#include "map/popups/craft_item_view.hpp"
#include "state/config/records.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn::map {
namespace {

// Asked for anew at each use; it may be null, so callers test it first.
BuildingsSystem* system() { return AppInfo::buildingsSystem(); }

}  // namespace

CraftBuildingInfoPopup* CraftBuildingInfoPopup::open(const db::EnergyBuilding& building) {
    auto* s = system();
    const auto timer = s ? s->GetBuildingTimer(building.textID) : std::nullopt;
    // Tested before openPopup, so a refusal leaves the popup now on screen alone. A timer with no
    // seconds left counts as no rest.
    if (!timer || timer->getRemainingSecs() <= 0) return nullptr;
    return openPopup(false, [&](CraftBuildingInfoPopup& self) { self.Init(building); });
}

void CraftBuildingInfoPopup::load(const eng::Props& props) {
    ui::PopupClosing::load(props);
    craftItemTemplate = props.get<std::string>("craftItemTemplate", craftItemTemplate);
    _price = props.get<std::int32_t>("price", _price);
    bindHeader("Container");
    mayContainLabel_ = &eng::bindChild<eng::Label>(node(), "Container/MayContainLabel");
    mayContainItemsContainer_ = &eng::bindNode(node(), "Container/MayContain");
    _craftBuildingInfoPopupTimerWidget = &eng::bindChild<CraftBuildingInfoPopupTimerWidget>(node(), "Container/Timer");
    speedUpButton_ = &eng::bindChild<eng::Button>(node(), "Container/SpeedUpButton");
    speedUpValueText_ = &eng::bindChild<eng::Label>(node(), "Container/SpeedUpButton/Label");
    priceLabel_ = &eng::bindChild<eng::Label>(node(), "Container/SpeedUpButton/Price");
}

void CraftBuildingInfoPopup::Init(const db::EnergyBuilding& data) {
    // Only the address is kept, so the record must outlive each use of this popup, later showings
    // included.
    _data = &data;
    Refresh();
}

void CraftBuildingInfoPopup::onEnable() {
    ui::PopupClosing::onEnable();
    // Each new showing may be paid for once again.
    clicked_ = false;
    Refresh();
    speedClick_ = speedUpButton_->onClick.connect([this] { OnClickSpeedUp(); });
    listen<signals::BuildingTimerTickSignal>([this](const db::orm::QarnTimer& t) {
        auto* s = system();
        // Ticks of other buildings are dropped here; without the test their time and price would
        // be drawn over this one's.
        if (_data && s && t.propID == s->GetBuildingPropId(_data->textID)) RenderTimer(t);
    });
    listen<signals::BuildingTimerCompleteSignal>([this](const db::orm::QarnTimer&) { close(); });
}

void CraftBuildingInfoPopup::onDisable() {
    ui::PopupClosing::onDisable();
    speedClick_.reset();
}

void CraftBuildingInfoPopup::Refresh() {
    // The popup is shown before Init fills it, so the first onEnable can come here with no
    // building yet.
    if (!_data) return;
    showHeader(_data->textID);
    // Only a level of a building has a rest to tell of.
    if (BuildingLevelText(_data->textID).empty()) return;
    mayContainLabel_->setText(util::localizeOrSrc(LABEL_MAY_CONTAIN));
    speedUpValueText_->setText(util::localizeOrSrc(LABEL_SPEED_UP));
    if (auto* items = mayContainItemsContainer_.get()) {
        // Refresh runs on each enable and each Init, so the chips of the last run go first or the
        // list would grow.
        for (const auto& child : items->children()) {
            child->setActive(false);
            child->destroy();
        }
        for (const auto* chip : AppInfo::GetBuildingMayContainIDList(*_data)) {
            if (!chip) continue;
            auto& item = eng::templates().instantiate(craftItemTemplate, *items);
            if (auto* view = item.component<CraftItemView>()) view->Init(chip->name);
        }
    }
    auto* s = system();
    const auto timer = s ? s->GetBuildingTimer(_data->textID) : std::nullopt;
    if (timer) RenderTimer(*timer);
}

void CraftBuildingInfoPopup::RenderTimer(const db::orm::QarnTimer& timer) {
    if (auto* widget = _craftBuildingInfoPopupTimerWidget.get()) widget->render(timer);
    // The price drawn is also the one kept for the click, so the player pays the number last
    // shown. At a full price of 6, with 1000 of 3600 seconds left, the share is about 1.67, which
    // rounds up to 2.
    currentPrice_ = MatchGameRechargePopup::CalculatePrice(timer.getRemainingSecs(), timer.durationSecs, _price);
    priceLabel_->setText(std::to_string(currentPrice_));
}

void CraftBuildingInfoPopup::OnClickSpeedUp() {
    // A second click while the popup is still hiding is ignored, and so is a click before a timer
    // has set a price, when it is still 0.
    if (clicked_ || !_data || currentPrice_ <= 0) return;
    clicked_ = true;
    signals::SpeedUpBuildingSignal::dispatch(_data->textID, currentPrice_);
    close();
}

}  // namespace quorbel::qarn::map
