/*
 * Offers an idol's reward chip for artifacts and passes a confirmed exchange on as a signal;
 * nothing is deducted here. open fills the popup through Init before showing it, and enabling
 * starts a fresh showing with its own collected_ flag. Closing reports that flag to the
 * statistics, whichever way the popup was closed.
 */
#include "map/idol_popup.hpp"

#include <fmt/format.h>

#include "core/app_info.hpp"
#include "core/util/util.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "map/map_signals.hpp"
#include "map/map_sprites.hpp"
#include "services/game_play_statistics.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::map {

IdolPopup* IdolPopup::open(const db::IdolBuilding& idol) {
    auto* popup = eng::popups().get(NAME);
    if (!popup) return nullptr;
    eng::popups().hideCurrent(true);
    // The canvas is chosen before showing: the app's own while the idol tutorial runs, the popups'
    // canvas otherwise.
    eng::popups().setTargetCanvas(
        *popup, AppInfo::GetIdolTutorialIsActive() ? eng::TargetCanvas::AppCanvas : eng::TargetCanvas::PopupsCanvas);
    auto* self = popup->node().component<IdolPopup>();
    if (self) self->Init(idol);
    eng::popups().show(*popup, true);
    eng::popups().setCurrent(*popup);
    return self;
}

void IdolPopup::load(const eng::Props&) {
    exchange_ = &eng::bindChild<eng::Button>(node(), "ExchangeButton");
    close_ = &eng::bindChild<eng::Button>(node(), "CloseButton");
    title_ = &eng::bindChild<eng::Label>(node(), "Title");
    counter_ = &eng::bindChild<eng::Label>(node(), "Counter");
    exchangeLabel_ = &eng::bindChild<eng::Label>(node(), "ExchangeButton/Label");
    bonus_ = &eng::bindChild<eng::Image>(node(), "Bonus");
}

void IdolPopup::Init(const db::IdolBuilding& idol) {
    // Kept by address and read again on click and on close, so the record must outlive the popup's
    // showing.
    idol_ = &idol;
    auto* gs = AppInfo::gameState();
    const int have = gs ? gs->artifacts() : 0;
    // Cuts the last underscore part: "idol_sun_2" gives "idol_sun" and the name key
    // "idol_sun_name". An id without an underscore is used whole, since rfind then returns npos.
    const std::string hierarchy = idol.textID.substr(0, idol.textID.rfind('_'));
    title_->setText(util::localizeOrSrc(hierarchy + "_name"));
    counter_->setText(fmt::format("{}/{}", have, idol.artifactPriceCount));
    exchangeLabel_->setText(util::localizeOrSrc("label_Exchange"));
    bonus_->setSprite(MapSprites::chip(idol.rewardChipTextID));
    // Having exactly the price is enough: 5 of 5 enables the button, 4 of 5 does not.
    exchange_->interactable = have >= idol.artifactPriceCount;
}

void IdolPopup::onEnable() {
    collected_ = false;
    exchangeClick_ = exchange_->onClick.connect([this] { OnClickExchangeButton(); });
    closeClick_ = close_->onClick.connect([this] {
        if (auto* p = node().component<eng::Popup>()) eng::popups().hide(*p, false);
    });
}

void IdolPopup::onDisable() {
    exchangeClick_.reset();
    closeClick_.reset();
    if (idol_) services::GamePlayStatistics::IdolPopupClosed(idol_->textID, collected_);
    signals::IdolPopupCloseTutorialSignal::dispatch();
}

void IdolPopup::OnClickExchangeButton() {
    auto* gs = AppInfo::gameState();
    if (collected_ || !idol_ || !gs || AppInfo::GetIdolTutorialIsActive()) return;
    // Counted again at the click, because the button's state dates from Init.
    if (gs->artifacts() < idol_->artifactPriceCount) return;
    // Set before the signal and the hide, so a repeated click is refused and onDisable reports the
    // exchange as made.
    collected_ = true;
    signals::ExchangeArtifactsFromIdolSignal::dispatch(idol_);
    if (auto* p = node().component<eng::Popup>()) eng::popups().hide(*p, false);
}

}  // namespace quorbel::qarn::map
