/*
 * Runs the show and hide of one card table through a single pending request. Show and Hide store a
 * trigger name in pending_; a short routine then waits, checks that the request still stands and
 * fires it on the animator. A hide ends in OnHideAnimationFinished, reached from the clip's event
 * or directly when there is no clip, which tells the game and switches the node off.
 */
#include "map/card_game/match_game_field.hpp"

#include "core/app_info.hpp"
#include "core/sound_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "map/card_game/match_card_controller.hpp"
#include "map/card_game/match_cards_game.hpp"

namespace quorbel::qarn::map {

void MatchGameField::load(const eng::Props& props) {
    addCardsDeskSound = props.get<std::string>("addCardsDeskSound", addCardsDeskSound);
}

void MatchGameField::Init(MatchCardsGame& game) { game_ = &game; }

void MatchGameField::onStart() {
    if (auto* s = AppInfo::soundSystem(); s && !addCardsDeskSound.empty()) s->playSfx(addCardsDeskSound);
}

void MatchGameField::Show() { Ask(ShowTrigger); }

void MatchGameField::Hide() { Ask(HideTrigger); }

void MatchGameField::Ask(const char* trigger) {
    // A table asked while its popup is still coming up waits until it is on.
    pending_ = trigger;
    // On an inactive table the request just stays in pending_, and onEnable starts the routine for
    // it.
    if (isActiveAndEnabled()) startRoutine(SetTrigger(pending_));
}

void MatchGameField::onEnable() {
    if (!pending_.empty()) startRoutine(SetTrigger(pending_));
}

// The trigger is taken by value because pending_ can change during the wait.
eng::Task<> MatchGameField::SetTrigger(std::string trigger) {
    co_await eng::delay(TRIGGER_DELAY);
    // Only the latest request wins: with Show and then Hide inside the delay, the first routine
    // wakes, finds "hide" instead of "show" and stops. A repeated Show fires once, since the first
    // routine empties pending_.
    if (pending_ != trigger) co_return;
    pending_.clear();
    auto* animator = node().component<eng::Animator>();
    if (animator && animator->hasParameter(trigger)) {
        animator->setTrigger(trigger);
        co_return;
    }
    // A table without its clips stands at once, or leaves at once.
    if (trigger == HideTrigger) OnHideAnimationFinished();
}

void MatchGameField::onAnimationEvent(std::string_view name) {
    if (name == "OnHideAnimationFinished") OnHideAnimationFinished();
}

void MatchGameField::OnHideAnimationFinished() {
    // The game hears of it while this node is still active; the node is switched off even when the
    // game is gone.
    if (auto* game = game_.get()) game->OnHideAnimationFinished();
    node().setActive(false);
}

void MatchGameField::FlipAllBack() {
    for (auto* card : cardSlots())
        if (card->state() == MatchCardController::State::shown) card->Flip(false);
}

std::vector<MatchCardController*> MatchGameField::cardSlots() const {
    std::vector<MatchCardController*> out;
    // Looks at direct children only and skips those without a card controller.
    for (const auto& child : node().children())
        if (auto* card = child->component<MatchCardController>()) out.push_back(card);
    return out;
}

}  // namespace quorbel::qarn::map
