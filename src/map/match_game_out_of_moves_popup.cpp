/*
 * Sells one more move in the card game or ends the game. Several events can arrive for one
 * showing: a click on either button, the end of hiding, and the component being disabled. The
 * answered_ flag lets the first of them decide and turns the rest into no-ops. Both answers set it
 * before closing, because closing itself sets off the later events.
 */
#include "map/match_game_out_of_moves_popup.hpp"

#include "core/app_info.hpp"
#include "core/util/util.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "map/match_cards_game.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::map {

MatchGameOutOfMovesPopup* MatchGameOutOfMovesPopup::open(MatchCardsGame& game, std::int32_t price) {
    auto* popup = eng::popups().get(NAME);
    if (!popup) return nullptr;
    auto* self = popup->node().component<MatchGameOutOfMovesPopup>();
    if (self) self->Init(game, price);
    eng::popups().show(*popup, true);
    return self;
}

void MatchGameOutOfMovesPopup::load(const eng::Props&) {
    buy_ = &eng::bindChild<eng::Button>(node(), "BuyButton");
    closeButton_ = &eng::bindChild<eng::Button>(node(), "CloseButton");
    title_ = &eng::bindChild<eng::Label>(node(), "Title");
    text_ = &eng::bindChild<eng::Label>(node(), "Text");
    price_label_ = &eng::bindChild<eng::Label>(node(), "BuyButton/Price");
}

void MatchGameOutOfMovesPopup::Init(MatchCardsGame& game, std::int32_t price) {
    game_ = &game;
    price_ = price;
    title_->setText(util::localizeOrSrc("label_OutOfMoves"));
    text_->setText(util::localizeOrSrc("label_OutOfMovesText"));
    // The label and the charge in OnClickBuy come from the same price, so the player pays the
    // amount shown.
    price_label_->setText(std::to_string(price));
}

void MatchGameOutOfMovesPopup::onEnable() {
    // Each showing needs a fresh answer; a flag left over from the last one would make both
    // buttons dead.
    answered_ = false;
    buyClick_ = buy_->onClick.connect([this] { OnClickBuy(); });
    closeClick_ = closeButton_->onClick.connect([this] { OnClickClose(); });
    // Covers a popup hidden from outside its own buttons. After a purchase this handler still may
    // run, but answered_ stops it.
    if (auto* p = node().component<eng::Popup>()) hidden_ = p->hideCompleted.connect([this] { OnClickClose(); });
}

void MatchGameOutOfMovesPopup::onDisable() {
    buyClick_.reset();
    closeClick_.reset();
    hidden_.reset();
    // Leaving by any way but the buy button ends the game.
    if (!answered_) OnClickClose();
}

void MatchGameOutOfMovesPopup::close() {
    if (auto* p = node().component<eng::Popup>(); p && p->visible()) eng::popups().hide(*p, false);
}

void MatchGameOutOfMovesPopup::OnClickBuy() {
    if (answered_) return;
    answered_ = true;
    auto* game = game_.get();
    auto* gs = AppInfo::gameState();
    // Exactly enough gems is enough: at a price of 50, a player with 50 buys and one with 49 has
    // the game finished instead.
    if (!game || !gs || gs->gems() < price_) {
        close();
        if (game) game->FinishGame();
        return;
    }
    db::PlayerProfileDiff diff;
    // The diff carries a change and not a new balance, so a price of 50 is sent as -50.
    diff.gems = -price_;
    diff.GPS_isShouldLogThisChange = true;
    // The spend is the card table's.
    diff.GPS_changeSource = game->building() ? game->building()->textID : std::string("MatchCards");
    diff.GPS_spendAction = db::BalanceSpendAction::card_game_buy_moves;
    signals::RequestPlayerProfileChangeSignal::dispatch(diff, true);
    close();
    // The extra move is granted after the payment request has been dispatched.
    game->OnAttemptBought();
}

void MatchGameOutOfMovesPopup::OnClickClose() {
    if (answered_) return;
    answered_ = true;
    close();
    // Reached at most once per showing, by whichever route of leaving comes first.
    if (auto* game = game_.get()) game->FinishGame();
}

}  // namespace quorbel::qarn::map
