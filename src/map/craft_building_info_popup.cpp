/*
 * Shows the time left on a building's timer and sells its early finish. open() fills the popup
 * through Init before showing it; onEnable refreshes it again and starts listening. From then on
 * each matching tick passes through RenderTimer, which updates the countdown and the price
 * together, and a click on speed-up sends that stored price out as a signal before closing.
 */
#include "map/craft_building_info_popup.hpp"

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/util/util.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "map/building_level_text.hpp"
#include "map/buildings_system.hpp"
#include "map/craft_building_info_popup_timer_widget.hpp"
#include "map/craft_item_view.hpp"
#include "map/map_signals.hpp"
#include "map/map_sprites.hpp"
#include "map/match_game_recharge_popup.hpp"
#include "state/config/records.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn::map {
namespace {

BuildingsSystem* system() {
    auto* c = AppInfo::conf();
    return c ? c->buildingsSystem : nullptr;
}

}  // namespace

// Gives null when the building has no timer or no time left, or the popup cannot be had. These
// checks stand before hideCurrent, so a refused open leaves the current popup where it was.
CraftBuildingInfoPopup* CraftBuildingInfoPopup::open(const db::EnergyBuilding& building) {
    auto* s = system();
    const auto timer = s ? s->GetBuildingTimer(building.textID) : std::nullopt;
    if (!timer || timer->getRemainingSecs() <= 0) return nullptr;
    auto* popup = eng::popups().get(NAME);
    if (!popup) return nullptr;
    eng::popups().hideCurrent(false);
    auto* self = popup->node().component<CraftBuildingInfoPopup>();
    if (self) self->Init(building);
    eng::popups().show(*popup, false);
    eng::popups().setCurrent(*popup);
    return self;
}

void CraftBuildingInfoPopup::load(const eng::Props& props) {
    craftItemTemplate = props.get<std::string>("craftItemTemplate", craftItemTemplate);
    _price = props.get<std::int32_t>("price", _price);
    titleLabel_ = &eng::bindChild<eng::Label>(node(), "Container/Title");
    levelLabel_ = &eng::bindChild<eng::Label>(node(), "Container/Level");
    buildingImage_ = &eng::bindChild<eng::Image>(node(), "Container/BuildingImage");
    mayContainLabel_ = &eng::bindChild<eng::Label>(node(), "Container/MayContainLabel");
    mayContainItemsContainer_ = &eng::bindNode(node(), "Container/MayContain");
    _craftBuildingInfoPopupTimerWidget = &eng::bindChild<CraftBuildingInfoPopupTimerWidget>(node(), "Container/Timer");
    speedUpButton_ = &eng::bindChild<eng::Button>(node(), "Container/SpeedUpButton");
    speedUpValueText_ = &eng::bindChild<eng::Label>(node(), "Container/SpeedUpButton/Label");
    priceLabel_ = &eng::bindChild<eng::Label>(node(), "Container/SpeedUpButton/Price");
    close_ = &eng::bindChild<eng::Button>(node(), "Container/CloseButton");
}

// Keeps the record's address, not a copy, so the record must stay alive for as long as the popup
// may refresh, tick or be clicked.
void CraftBuildingInfoPopup::Init(const db::EnergyBuilding& data) {
    _data = &data;
    Refresh();
}

void CraftBuildingInfoPopup::onEnable() {
    clicked_ = false;
    Refresh();
    speedClick_ = speedUpButton_->onClick.connect([this] { OnClickSpeedUp(); });
    closeClick_ = close_->onClick.connect([this] { close(); });
    listen<signals::BuildingTimerTickSignal>([this](const db::orm::QarnTimer& t) {
        auto* s = system();
        // A tick may belong to another building, so its propID is compared first; otherwise a
        // foreign countdown and price would be drawn here.
        if (_data && s && t.propID == s->GetBuildingPropId(_data->textID)) RenderTimer(t);
    });
    listen<signals::BuildingTimerCompleteSignal>([this](const db::orm::QarnTimer&) { close(); });
}

void CraftBuildingInfoPopup::onDisable() {
    speedClick_.reset();
    closeClick_.reset();
}

void CraftBuildingInfoPopup::Refresh() {
    if (!_data) return;
    titleLabel_->setText(util::localizeOrSrc(_data->textID + "_name"));
    const std::string level = BuildingLevelText(_data->textID);
    // Without a level text the refresh ends after the title, and the picture, chips and price stay
    // as they were.
    if (level.empty()) return;
    levelLabel_->setText(level);
    buildingImage_->setSprite(MapSprites::buildingPicture(_data->textID));
    mayContainLabel_->setText(util::localizeOrSrc(LABEL_MAY_CONTAIN));
    speedUpValueText_->setText(util::localizeOrSrc(LABEL_SPEED_UP));
    if (auto* items = mayContainItemsContainer_.get()) {
        // Refresh runs from both Init and onEnable, so the old chips must go first or they would
        // pile up. Switching each one off before destroying it takes it out of sight at once,
        // whenever the destruction itself happens.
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
    // The price follows from the seconds left, the full duration and the configured _price, and is
    // kept so that a click sends the same number the label shows.
    currentPrice_ = MatchGameRechargePopup::CalculatePrice(timer.getRemainingSecs(), timer.durationSecs, _price);
    priceLabel_->setText(std::to_string(currentPrice_));
}

void CraftBuildingInfoPopup::OnClickSpeedUp() {
    if (clicked_ || !_data || currentPrice_ <= 0) return;
    // Set before the signal goes out, so a second click, even one during the dispatch, sends
    // nothing more. onEnable clears it for the next opening.
    clicked_ = true;
    signals::SpeedUpBuildingSignal::dispatch(_data->textID, currentPrice_);
    close();
}

void CraftBuildingInfoPopup::close() {
    // A speed-up may complete the timer and so close the popup before OnClickSpeedUp does; the
    // visible check lets the later call do nothing.
    if (auto* p = node().component<eng::Popup>(); p && p->visible()) eng::popups().hide(*p, false);
}

}  // namespace quorbel::qarn::map
