/*
 * Takes a card through its three states and matches its look and sound to them. A click asks the
 * game through Flip, and only a card the game accepts is opened; Hide takes it off the table. Init
 * deals the card again from any state, and needs load to have bound the pictures first.
 */
#include "map/card_game/match_card_controller.hpp"

#include "core/app_info.hpp"
#include "core/sound_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "map/card_game/match_cards_game.hpp"
#include "map/map_sprites.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::map {

void MatchCardController::load(const eng::Props& props) {
    openSound = props.get<std::string>("openSound", openSound);
    closeSound = props.get<std::string>("closeSound", closeSound);
    hideSound = props.get<std::string>("hideSound", hideSound);
    button_ = node().component<eng::Button>();
    back_ = &eng::bindChild<eng::Image>(node(), "Back");
    face_ = &eng::bindChild<eng::Image>(node(), "Face/Chip");
}

void MatchCardController::Init(const db::Chip& chip, MatchCardsGame& game) {
    chip_ = &chip;
    game_ = &game;
    face_->setSprite(MapSprites::chip(chip.name));
    // The win animation switches this picture off when its copy flies away, so a card dealt again
    // has to switch it on.
    face_->node().setActive(true);
    state_ = State::hidden;
    node().setActive(true);
    // Face down, at its own size: the animator's entry state.
    if (auto* a = animator()) {
        a->rebind();
        a->advance(0);
    } else {
        // Undoes what SetTrigger leaves without clips, such as the scale of 0 on a taken card.
        node().setScale(1.0f);
        back_->node().setActive(true);
        face_->node().parent()->setActive(false);
    }
}

eng::Animator* MatchCardController::animator() const { return node().component<eng::Animator>(); }

void MatchCardController::onEnable() {
    if (auto* b = button_.get()) click_ = b->onClick.connect([this] { Flip(true); });
}

void MatchCardController::onDisable() { click_.reset(); }

void MatchCardController::Flip(bool open) {
    auto* game = game_.get();
    if (!game) return;
    if (state_ == State::hidden && open) {
        // The order matters: OpenCard records the card as one of the pair, so it is asked only
        // when flips are allowed, and a refused card stays face down. A taken card matches neither
        // branch.
        if (game->flipsBlocked() || !game->OpenCard(*this)) return;
        Open();
    } else if (state_ == State::shown && !open) {
        Close();
    }
}

void MatchCardController::Open() {
    // The state is set before SetTrigger, whose fallback reads it to choose the side to show.
    state_ = State::shown;
    SetTrigger("open");
    if (auto* s = AppInfo::soundSystem()) s->playSfx(openSound);
}

void MatchCardController::Close() {
    state_ = State::hidden;
    SetTrigger("close");
    if (auto* s = AppInfo::soundSystem()) s->playSfx(closeSound);
}

void MatchCardController::Hide() {
    state_ = State::taken;
    SetTrigger("hide");
    if (auto* s = AppInfo::soundSystem()) s->playSfx(hideSound);
}

void MatchCardController::SetTrigger(const char* trigger) {
    // An animator without this parameter also takes the fallback below.
    if (auto* a = animator(); a && a->hasParameter(trigger)) {
        a->setTrigger(trigger);
        return;
    }
    // A card without its clips turns, or goes, at once.
    const bool up = state_ == State::shown;
    // Hidden shows only the back, shown only the face, and taken neither.
    back_->node().setActive(!up && state_ != State::taken);
    face_->node().parent()->setActive(up);
    if (state_ == State::taken) node().setScale(0.0f);
}

}  // namespace quorbel::qarn::map
