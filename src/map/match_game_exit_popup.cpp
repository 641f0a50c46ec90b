/*
 * Asks the player whether to leave a running card game, and shows the building's reboot time as
 * the cost. The opener fills the texts before showing the popup. Both buttons hide it, but only
 * the exit button goes on to finish the game. The game is held through a handle, which is checked
 * again when the answer comes.
 */
#include "map/match_game_exit_popup.hpp"

#include "core/util/util.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "map/match_cards_game.hpp"

namespace quorbel::qarn::map {

MatchGameExitPopup* MatchGameExitPopup::open(MatchCardsGame& game, int rebootSeconds) {
    auto* popup = eng::popups().get(NAME);
    if (!popup) return nullptr;
    auto* self = popup->node().component<MatchGameExitPopup>();
    // Init comes before show, so the popup does not appear with the texts and game of an earlier
    // opening.
    if (self) self->Init(game, rebootSeconds);
    eng::popups().show(*popup, true);
    return self;
}

// Init and onEnable use these handles without a null test, so load has to run before either of
// them.
void MatchGameExitPopup::load(const eng::Props&) {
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
    // The time is written once per opening and does not count down while the popup stays up.
    timeLeft_->setText(util::fmtTimeInMinutes(rebootSeconds));
    exitLabel_->setText(util::localizeOrSrc("label_LeaveCardGameExit"));
    returnLabel_->setText(util::localizeOrSrc("label_LeaveCardGameReturn"));
}

void MatchGameExitPopup::onEnable() {
    exitClick_ = exit_->onClick.connect([this] { OnClickExit(); });
    returnClick_ = return_->onClick.connect([this] { OnClickReturn(); });
}

void MatchGameExitPopup::onDisable() {
    exitClick_.reset();
    returnClick_.reset();
}

void MatchGameExitPopup::close() {
    // Hiding is asked for only while the popup is visible, so a repeated close does nothing.
    if (auto* p = node().component<eng::Popup>(); p && p->visible()) eng::popups().hide(*p, false);
}

void MatchGameExitPopup::OnClickExit() {
    close();
    // The popup is told to hide before the game ends; if the game is already gone, hiding is all
    // that happens.
    if (auto* game = game_.get()) game->FinishGame();
}

void MatchGameExitPopup::OnClickReturn() { close(); }

}  // namespace quorbel::qarn::map
