/*
 * Offers one more move for gems and turns whatever the player does into exactly one answer to the
 * game. Buying leads to OnAttemptBought; closing, hiding or being disabled leads to FinishGame.
 * These routes can overlap, as a buy also hides the popup, so answered_ lets the first one through
 * and silences the rest.
 */
#include "map/card_game/match_game_out_of_moves_popup.hpp"

#include "core/app_info.hpp"
#include "core/util/util.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "map/card_game/match_cards_game.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::map {

MatchGameOutOfMovesPopup* MatchGameOutOfMovesPopup::open(MatchCardsGame& game, std::int32_t price) {
    // Over the cards, which stay open behind it.
    auto* self = Show(false, true);
    if (self) self->Init(game, price);
    return self;
}

void MatchGameOutOfMovesPopup::load(const eng::Props& props) {
    ui::PopupClosing::load(props);
    buy_ = &eng::bindChild<eng::Button>(node(), "BuyButton");
    title_ = &eng::bindChild<eng::Label>(node(), "Title");
    text_ = &eng::bindChild<eng::Label>(node(), "Text");
    price_label_ = &eng::bindChild<eng::Label>(node(), "BuyButton/Price");
}

void MatchGameOutOfMovesPopup::Init(MatchCardsGame& game, std::int32_t price) {
    game_ = &game;
    price_ = price;
    title_->setText(util::localizeOrSrc("label_OutOfMoves"));
    text_->setText(util::localizeOrSrc("label_OutOfMovesText"));
    price_label_->setText(std::to_string(price));
}

void MatchGameOutOfMovesPopup::onEnable() {
    ui::PopupClosing::onEnable();
    // Cleared on each enable, or a popup shown again would ignore every answer.
    answered_ = false;
    buyClick_ = buy_->onClick.connect([this] { OnClickBuy(); });
    // Catches a hide that did not start from one of this popup's own handlers.
    if (auto* p = popUp()) hidden_ = p->hideCompleted.connect([this] { OnClickClose(); });
}

void MatchGameOutOfMovesPopup::onDisable() {
    ui::PopupClosing::onDisable();
    // The connections go before the fallback below, so closing from there cannot come back through
    // them.
    buyClick_.reset();
    hidden_.reset();
    // Leaving by any way but the buy button ends the game.
    if (!answered_) OnClickClose();
}

void MatchGameOutOfMovesPopup::close() {
    if (auto* p = popUp(); p && p->visible()) PlayHideAnimation();
}

void MatchGameOutOfMovesPopup::OnClickBuy() {
    if (answered_) return;
    // Must be set before close, whose hide can call OnClickClose; otherwise a paid move would also
    // finish the game.
    answered_ = true;
    auto* game = game_.get();
    auto* gs = AppInfo::gameState();
    // Having exactly the price is enough: 30 gems buy a move at 30, while 29 end the game with
    // nothing spent.
    if (!game || !gs || gs->gems() < price_) {
        close();
        if (game) game->FinishGame();
        return;
    }
    db::PlayerProfileDiff diff;
    // The diff holds a change, not a new balance, hence the minus: a price of 30 is sent as -30.
    diff.gems = -price_;
    diff.GPS_isShouldLogThisChange = true;
    // The spend is the card table's.
    diff.GPS_changeSource = game->building() ? game->building()->textID : std::string("MatchCards");
    diff.GPS_spendAction = db::BalanceSpendAction::card_game_buy_moves;
    signals::RequestPlayerProfileChangeSignal::dispatch(diff, true);
    close();
    // Comes after the spend request, so the game grants the move only once the gems have been
    // asked for.
    game->OnAttemptBought();
}

void MatchGameOutOfMovesPopup::OnClickClose() {
    if (answered_) return;
    answered_ = true;
    close();
    if (auto* game = game_.get()) game->FinishGame();
}

}  // namespace quorbel::qarn::map
