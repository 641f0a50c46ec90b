/*
 * Puts a leave-or-stay question over a running card game and passes a leave on to it. The game and
 * the seconds to display arrive through open, which shows the popup first and then fills it; the
 * labels must already be bound by load when Init writes to them. Both buttons start the hide
 * animation, but only the exit button also ends the game.
 */
#include "map/card_game/match_game_exit_popup.hpp"

#include "core/util/util.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "map/card_game/match_cards_game.hpp"

namespace quorbel::qarn::map {

MatchGameExitPopup* MatchGameExitPopup::open(MatchCardsGame& game, int rebootSeconds) {
    // Over the cards, which stay open behind it.
    auto* self = Show(false, true);
    if (self) self->Init(game, rebootSeconds);
    return self;
}

void MatchGameExitPopup::load(const eng::Props& props) {
    ui::PopupClosing::load(props);
    exit_ = &eng::bindChild<eng::Button>(node(), "ExitButton");
    return_ = &eng::bindChild<eng::Button>(node(), "ReturnButton");
    title_ = &eng::bindChild<eng::Label>(node(), "Title");
    text_ = &eng::bindChild<eng::Label>(node(), "Text");
    timeLeft_ = &eng::bindChild<eng::Label>(node(), "TimeLeft");
    exitLabel_ = &eng::bindChild<eng::Label>(node(), "ExitButton/Label");
    returnLabel_ = &eng::bindChild<eng::Label>(node(), "ReturnButton/Label");
}

void MatchGameExitPopup::Init(MatchCardsGame& game, int rebootSeconds) {
    game_ = &game;
    title_->setText(util::localizeOrSrc("label_LeaveCardGame"));
    text_->setText(util::localizeOrSrc("label_LeaveCardGameText"));
    // Written once and not counted down: the label keeps this value while the popup is up.
    timeLeft_->setText(util::fmtTimeInMinutes(rebootSeconds));
    exitLabel_->setText(util::localizeOrSrc("label_LeaveCardGameExit"));
    returnLabel_->setText(util::localizeOrSrc("label_LeaveCardGameReturn"));
}

void MatchGameExitPopup::onEnable() {
    ui::PopupClosing::onEnable();
    exitClick_ = exit_->onClick.connect([this] { OnClickExit(); });
    returnClick_ = return_->onClick.connect([this] { OnClickReturn(); });
}

void MatchGameExitPopup::onDisable() {
    ui::PopupClosing::onDisable();
    exitClick_.reset();
    returnClick_.reset();
}

void MatchGameExitPopup::close() {
    // Does nothing without a popup or once it is no longer visible, so the click handlers need no
    // check of their own.
    if (auto* p = popUp(); p && p->visible()) PlayHideAnimation();
}

void MatchGameExitPopup::OnClickExit() {
    close();
    // The handle is looked up at the click, not kept as a raw pointer; if the game has gone by
    // then, the popup just closes.
    if (auto* game = game_.get()) game->FinishGame();
}

void MatchGameExitPopup::OnClickReturn() { close(); }

}  // namespace quorbel::qarn::map
