/*
 * Binds the parts of an idol's popup content by name, fills them from the idol's record and the
 * game state, and passes exchange clicks on. load has to run before Init and onEnable, since both
 * use the bound parts directly. The view only lights or dims the button; the popup given to Init
 * decides whether a click pays.
 */
#include "map/idols/idol_popup_view.hpp"

#include <fmt/format.h>

#include "core/app_info.hpp"
#include "core/util/util.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "map/idols/idol_popup.hpp"
#include "map/map_sprites.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::map {

void IdolPopupView::load(const eng::Props&) {
    // These paths, relative to the view's own node, are what each idol's content template has to
    // provide.
    overlay_ = &eng::bindNode(node(), "Overlay");
    container_ = &eng::bindNode(node(), "Container");
    closeButton_ = &eng::bindChild<eng::Button>(node(), "Container/CloseButton");
    exchangeButton_ = &eng::bindChild<eng::Button>(node(), "Container/ExchangeButton");
    exchangeLabel_ = &eng::bindChild<eng::Label>(node(), "Container/ExchangeButton/Label");
    bonusImage_ = &eng::bindChild<eng::Image>(node(), "Container/Bonus");
    counterLabel_ = &eng::bindChild<eng::Label>(node(), "Container/Counter");
    title_ = &eng::bindChild<eng::Label>(node(), "Container/Title");
}

void IdolPopupView::Init(const db::IdolBuilding& idol, IdolPopup& popup) {
    _idolBuilding = &idol;
    _idolPopup = &popup;
    auto* gs = AppInfo::gameState();
    title_->setText(util::getItemNameByTextId(idol.textID));
    bonusImage_->setSprite(MapSprites::chip(idol.rewardChipTextID));
    // Without a game state the count reads 0, and SetupExchangeButton leaves the button off.
    counterLabel_->setText(fmt::format("{}/{}", gs ? gs->artifacts() : 0, idol.artifactPriceCount));
    exchangeLabel_->setText(util::localizeOrSrc("label_Exchange"));
    SetupExchangeButton();
}

void IdolPopupView::SetupExchangeButton() {
    auto* gs = AppInfo::gameState();
    // Reaching the price is enough: at a price of 5, 5 artifacts light the button and 4 do not.
    // The state is worked out only when this is called, so a later change of the artifacts needs
    // another call.
    exchangeButton_->interactable = _idolBuilding && gs && gs->artifacts() >= _idolBuilding->artifactPriceCount;
}

void IdolPopupView::OnClickExchangeButton() {
    if (auto* popup = _idolPopup.get()) popup->OnClickExchangeButton();
}

void IdolPopupView::onEnable() {
    exchangeClick_ = exchangeButton_->onClick.connect([this] { OnClickExchangeButton(); });
}

// The callback holds a bare pointer to this view, so the connection lasts only while the view is
// enabled.
void IdolPopupView::onDisable() { exchangeClick_.reset(); }

}  // namespace quorbel::qarn::map
