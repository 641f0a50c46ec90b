/*
 * Drives one card of the matching game through three states: hidden, shown and taken. A click asks
 * the game for permission through Flip, and the state changes before the animation starts, so
 * rules follow the state and not the picture. Init deals the card again for a new game, which is
 * why it restores everything Hide and a turn may have changed.
 */
#include "map/match_card_controller.hpp"

#include "core/app_info.hpp"
#include "core/sound_system.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "map/map_sprites.hpp"
#include "map/match_cards_game.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::map {

void MatchCardController::load(const eng::Props&) {
    button_ = node().component<eng::Button>();
    back_ = &eng::bindChild<eng::Image>(node(), "Back");
    // The chip picture is a child of the "Face" node. Turning the card switches that parent, so
    // the picture's own active flag stays independent of the side showing.
    face_ = &eng::bindChild<eng::Image>(node(), "Face/Chip");
}

void MatchCardController::Init(const db::Chip& chip, MatchCardsGame& game) {
    chip_ = &chip;
    game_ = &game;
    face_->setSprite(MapSprites::chip(chip.name));
    face_->node().setActive(true);  // a won card's picture flew off last game
    state_ = State::hidden;
    node().setScale(1.0f);
    node().setActive(true);
    back_->node().setActive(true);
    face_->node().parent()->setActive(false);
}

void MatchCardController::onEnable() {
    // A click only ever asks to open; on a card already shown, Flip(true) matches neither branch
    // and does nothing.
    if (auto* b = button_.get()) click_ = b->onClick.connect([this] { Flip(true); });
}

void MatchCardController::onDisable() { click_.reset(); }

void MatchCardController::Flip(bool open) {
    auto* game = game_.get();
    if (!game) return;
    if (state_ == State::hidden && open) {
        // OpenCard runs while the card still counts as hidden, and a refusal leaves it untouched.
        // A taken card reaches neither branch, whatever is asked.
        if (game->flipsBlocked() || !game->OpenCard(*this)) return;
        Open();
    } else if (state_ == State::shown && !open) {
        Close();
    }
}

void MatchCardController::Open() {
    state_ = State::shown;
    turnTo(true);
    if (auto* s = AppInfo::soundSystem()) s->playSfx("cards_Open_Sound");
}

void MatchCardController::Close() {
    state_ = State::hidden;
    turnTo(false);
    if (auto* s = AppInfo::soundSystem()) s->playSfx("cards_Close_Sound");
}

void MatchCardController::Hide() {
    state_ = State::taken;
    // Stops a turn still under way, whose widening would work against the shrink to zero.
    turn_.kill();
    if (auto* s = AppInfo::soundSystem()) s->playSfx("cards_Hide_Sound");
    eng::Handle<eng::Node> self(&node());
    turn_ = eng::tween::scale(node(), 0.0f, 0.25f).setEase(eng::Ease::InBack).link(*this).onComplete([self] {
        if (auto* n = self.get()) n->setActive(false);
    });
}

void MatchCardController::turnTo(bool faceUp) {
    // A card turns by narrowing to its edge, swapping sides, and widening again.
    turn_.kill();
    eng::Handle<MatchCardController> self(this);
    // The sides swap at a twentieth of the width, where the change hardly shows. Each half takes
    // 0.1 s, so a full turn lasts 0.2 s.
    turn_ = eng::tween::scale(node(), glm::vec2(0.05f, 1.0f), 0.1f).link(*this).onComplete([self, faceUp] {
        auto* c = self.get();
        if (!c) return;
        c->back_->node().setActive(!faceUp);
        c->face_->node().parent()->setActive(faceUp);
        c->turn_ = eng::tween::scale(c->node(), glm::vec2(1.0f, 1.0f), 0.1f).link(*c);
    });
}

}  // namespace quorbel::qarn::map
