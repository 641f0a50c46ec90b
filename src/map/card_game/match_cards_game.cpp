/*
 * Deals a level's pairs onto a table and plays them as a chain of phases. Cards call OpenCard
 * during Turn; the second one starts Judging, whose wait runs out in onUpdate. A match pauses in
 * AfterMatch and a miss goes straight on, and both end in TryPlayRound, which chooses between
 * another turn, an offer of moves and the end. The counts of misses, pairs and bought moves drive
 * that choice, and Init resets them. The win animation runs beside the phases and does not steer
 * them, and disabling the game reports its result.
 */
#include "map/card_game/match_cards_game.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <random>
#include <utility>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/game_play_statistics.hpp"
#include "core/sound_system.hpp"
#include "core/util/util.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/sequence.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "map/card_game/match_card_controller.hpp"
#include "map/card_game/match_game_exit_popup.hpp"
#include "map/card_game/match_game_field.hpp"
#include "map/card_game/match_game_out_of_moves_popup.hpp"
#include "map/card_game/match_game_popup.hpp"
#include "map/map_signals.hpp"
#include "map/map_sprites.hpp"
#include "state/config/config_store.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::map {
namespace {

// Gives null both when no content is loaded and when no level has this id; Init treats the two
// alike.
const db::MatchCardLevelConfig* levelNamed(const std::string& id) {
    auto* c = AppInfo::conf();
    if (!c || !c->content) return nullptr;
    for (const auto& cfg : c->content->matchCardsConfigs.all())
        for (const auto* l : cfg->matchCardLevels)
            if (l && l->textID == id) return l;
    return nullptr;
}

/// A table of the popup is a node "Table<slots>" whose children are the card slots.
std::string tableName(int slots) { return fmt::format("Tables/Table{}", slots); }

}  // namespace

MatchCardsGame* MatchCardsGame::open(const db::MiniGameBuilding& building, bool buildingWasUpgraded) {
    return MatchGamePopup::open(building, buildingWasUpgraded);
}

// Picks distinct chips, major ones first, and lays each down twice. With 6 pair slots, a
// majorCount of 2 and long enough lists, that is 2 major and 4 minor chips, so 12 cards.
std::vector<const db::Chip*> MatchCardsGame::GetRandomChipList(const db::MatchCardLevelConfig& level) {
    auto& rng = eng::random();
    auto shuffle = [&rng](std::vector<const db::Chip*>& v) {
        // A Fisher-Yates shuffle from the end: each round swaps the last open place with one
        // picked among the first n.
        for (std::size_t n = v.size(); n > 1; --n) std::swap(v[n - 1], v[rng.range(0, static_cast<int>(n) - 1)]);
    };
    // These are copies, so shuffling them leaves the level's own lists in order.
    auto minor = level.minorChipList, major = level.majorChipList;
    shuffle(minor);
    shuffle(major);
    // The smaller of the two counts keeps the range inside the list: a majorCount of 3 with 2
    // major chips takes 2.
    std::vector<const db::Chip*> chosen(major.begin(),
                                        major.begin() + std::min<std::ptrdiff_t>(level.majorCount, major.size()));
    for (const auto* chip : minor) {
        if (static_cast<int>(chosen.size()) >= level.pairSlotsAmount) break;
        // A chip on both lists would otherwise be dealt as four equal cards instead of two.
        if (std::ranges::find(chosen, chip) == chosen.end()) chosen.push_back(chip);
    }
    // Both cards of a pair hold the same chip pointer, which is what onUpdate compares. A, B, C
    // becomes A, B, C, A, B, C before the last shuffle.
    std::vector<const db::Chip*> cards = chosen;
    cards.insert(cards.end(), chosen.begin(), chosen.end());
    shuffle(cards);
    return cards;
}

void MatchCardsGame::load(const eng::Props& props) {
    tryMatchCardsDelayInSec = props.get<float>("tryMatchCardsDelayInSec", tryMatchCardsDelayInSec);
    title_ = &eng::bindChild<eng::Label>(node(), "Title");
    movesLabel_ = &eng::bindChild<eng::Label>(node(), "Moves");
    pairsLabel_ = &eng::bindChild<eng::Label>(node(), "Pairs");
    close_ = &eng::bindChild<eng::Button>(node(), "CloseButton");
    winChip_ = &eng::bindChild<eng::Image>(node(), "WinChip");
    // The nodes found by findTail are optional and checked where they are used; the children bound
    // above are used unchecked.
    winChipTopEffect_ = node().findTail("WinChipTopEffect");
    shopIcon_ = node().findTail("ShopIcon");
    shopIconDestination_ = node().findTail("ShopIconDestination");
    if (auto* plate = node().findTail("MovesPlate")) attemptsLeftAnimator_ = plate->component<eng::Animator>();
}

bool MatchCardsGame::Init(const db::MiniGameBuilding& building, bool buildingWasUpgraded) {
    building_ = &building;
    level_ = levelNamed(building.mg1_config_id);
    auto closeNow = [this] {
        if (auto* p = node().component<eng::Popup>()) eng::popups().hide(*p, true);
    };
    if (!level_) {
        eng::logError("Mini game config {} not found", building.mg1_config_id);
        closeNow();
        return false;
    }
    // Tables are named by cards, not pairs: 6 pairs look for Table12.
    auto* table = node().findTail(tableName(2 * level_->pairSlotsAmount));
    auto* field = table ? table->component<MatchGameField>() : nullptr;
    if (!field) {
        eng::logError("Mini game config {}: no table of {} cards", level_->textID, 2 * level_->pairSlotsAmount);
        closeNow();
        return false;
    }
    currentField_ = field;
    if (auto* tables = node().findTail("Tables"))
        for (const auto& t : tables->children()) t->setActive(false);
    // The table one pair smaller, Table10 for a game of 6 pairs. Where there is none, the new
    // table is shown directly.
    auto* previousTable = node().findTail(tableName(2 * level_->pairSlotsAmount - 2));
    auto* previous = previousTable ? previousTable->component<MatchGameField>() : nullptr;
    if (buildingWasUpgraded && previous)
        ShowField(*field, previous);
    else
        ShowField(*field, nullptr);
    const auto chips = GetRandomChipList(*level_);
    cards_.clear();
    std::size_t i = 0;
    for (const auto& slot : table->children()) {
        auto* card = slot->component<MatchCardController>();
        // Children without a card use up no chip; the flying copies of the win animation are put
        // under the table too.
        if (!card) continue;
        if (i < chips.size()) {
            card->Init(*chips[i++], *this);
            cards_.emplace_back(card);
        } else {
            // Slots beyond the dealt cards are switched off; a later Init of their card switches
            // them on again.
            slot->setActive(false);
        }
    }
    std::vector<std::string> names;
    names.reserve(chips.size());
    for (const auto* c : chips) names.push_back(c->name);
    eng::logInfo("card game dealt: {}", fmt::join(names, ","));
    // The table the player sits at, with its level: a bigger table deals a bigger game.
    title_->setText(util::getBuildingWithLevelString(building.textID));
    winChips_.clear();
    misses_ = pairs_ = bought_ = 0;
    // A win cut short when the last game closed leaves nothing behind on this table.
    mergeAnimationSequence_.kill();
    // This has to follow the kill above, or a running tween would carry the prize and the icon off
    // again.
    for (auto* n : {&winChip_->node(), shopIcon_.get()})
        if (n) {
            if (auto* rt = n->component<eng::RectTransform>()) rt->setAnchoredPosition({0, 0});
            n->setScale(1.0f);
        }
    if (auto* glow = winChipTopEffect_.get()) glow->setActive(false);
    winChip_->node().setActive(false);
    UpdateAttemptsLeft(0);
    // Overrides the delay just set by UpdateAttemptsLeft, so the first update with time passed
    // writes the labels.
    labelWait_ = 0;
    TryPlayRound();
    return true;
}

void MatchCardsGame::onEnable() {
    closedAnnounced_ = false;
    closeClick_ = close_->onClick.connect([this] { ShowExitPopup(); });
}

void MatchCardsGame::onDisable() {
    closeClick_.reset();
    // A game that never reached Init has no building and reports nothing.
    if (building_ && !closedAnnounced_) {
        // Set before the dispatch, so a listener that leads back here does not report the game
        // twice.
        closedAnnounced_ = true;
        signals::MinigameWasClosedSignal::dispatch(building_, true);
        // The report names the chips won, in the order they were won.
        const std::string won = winChips_.empty() ? std::string("none") : fmt::format("{}", fmt::join(winChips_, ","));
        services::GamePlayStatistics::CardGame(building_->textID, static_cast<int>(winChips_.size()), misses_, bought_,
                                               won);
        eng::logInfo("card game from {}: {} pairs, {} misses, {} moves bought, won {}", building_->textID, pairs_,
                     misses_, bought_, won);
    }
}

// With 10 attempts, 2 bought and 7 misses, 5 moves are left. TryPlayRound compares the same
// numbers.
int MatchCardsGame::movesLeft() const { return level_ ? level_->attemptsCount + bought_ - misses_ : 0; }

// True means the card was taken as the first or second of the pair and the caller is to turn it. A
// second tap on the first card is refused.
bool MatchCardsGame::OpenCard(MatchCardController& card) {
    if (phase_ != Phase::Turn) return false;
    if (!first_) {
        first_ = &card;
        return true;
    }
    if (!second_ && first_.get() != &card) {
        second_ = &card;
        // Both cards are up: nothing else turns until this pair is judged.
        flipsBlocked_ = true;
        close_->interactable = false;
        phase_ = Phase::Judging;
        wait_ = tryMatchCardsDelayInSec;
        return true;
    }
    return false;
}

void MatchCardsGame::onUpdate(float dt) {
    // A negative wait means no label change is pending. It is read before the subtraction, so the
    // labels are written once, on crossing zero: with steps of 0.2, 0.35 goes to 0.15 and then to
    // -0.05, and the text changes there.
    const bool labelWaiting = labelWait_ >= 0;
    if (labelWaiting) labelWait_ -= dt;
    if (labelWaiting && labelWait_ < 0) {
        movesLabel_->setText(fmt::format("{} {}", util::localizeOrSrc("label_MovesLeft"), movesLeft()));
        pairsLabel_->setText(fmt::format("{}/{}", pairs_, level_ ? level_->pairSlotsAmount : 0));
    }
    // The other phases wait for a tap or a popup, not for time.
    if (phase_ != Phase::Judging && phase_ != Phase::AfterMatch) return;
    wait_ -= dt;
    if (wait_ > 0) return;
    if (phase_ == Phase::AfterMatch) {
        TryPlayRound();
        return;
    }
    auto* a = first_.get();
    auto* b = second_.get();
    // A card that is gone by now cannot match, so the round counts as a miss.
    if (a && b && a->chip() == b->chip()) {
        WinRound();
        phase_ = Phase::AfterMatch;
        // The next win kills the running animation, so this pause has to outlast its callbacks at
        // 0.16 and 0.46, which hide the cards and remove the flying copies. The rest of the
        // animation may run on into the next turn.
        wait_ = 1.0f;
    } else {
        // The miss is counted before TryPlayRound weighs it against the allowance.
        UpdateAttemptsLeft(1);
        FlipAllBack();
        TryPlayRound();
    }
}

void MatchCardsGame::WinRound() {
    auto* a = first_.get();
    auto* b = second_.get();
    if (!a || !b || !a->chip()) return;
    // A pair yields the chip one level up, or the chip itself when there is no higher one.
    const std::string prize = a->chip()->nextLevelChip ? a->chip()->nextLevelChip->name : a->chip()->name;
    winChips_.push_back(prize);
    signals::AskToPutInPocketNewChipWithTextIDSignal::dispatch(prize, true);
    ++pairs_;
    WinRoundRoutine(*a, *b, prize);
    labelWait_ = 0.35f;
}

// Lays the whole win out on one timeline: copies of both chips meet at A, the prize fades in
// there, flies to the pocket icon at C and vanishes, and the icon returns to B. The places are
// read before any tween starts.
void MatchCardsGame::WinRoundRoutine(MatchCardController& first, MatchCardController& second,
                                     const std::string& prize) {
    auto& chip = winChip_->node();
    auto* shop = shopIcon_.get();
    auto* destination = shopIconDestination_.get();
    auto* glow = winChipTopEffect_.get();
    mergeAnimationSequence_.kill();
    // Where the prize shows (A), where the pocket icon rests (B) and where it meets the prize (C).
    const glm::vec2 a = chip.worldPosition();
    // Without an icon or a destination the points fall back to A, and the prize fades out where it
    // appeared.
    const glm::vec2 b = shop ? shop->worldPosition() : a;
    const glm::vec2 c = destination ? destination->worldPosition() : a;
    chip.setActive(true);
    chip.setScale(1.0f);
    winChip_->setSprite(MapSprites::chip(prize));
    winChip_->setAlpha(0);
    // The two chip pictures leave their cards and fly together into the middle.
    std::vector<eng::Handle<eng::Node>> copies;
    // The copies hang on the table, not on the cards, so hiding the cards does not take them
    // along.
    auto* table = first.node().parent();
    for (auto* card : {&first, &second}) {
        auto* face = card->node().findTail("Face/Chip");
        if (!table || !face) continue;
        auto& copy = table->createChild("FlyingChip");
        copy.addComponent<eng::RectTransform>().setSizeDelta({160, 160});
        auto& image = copy.addComponent<eng::Image>();
        image.setSprite(MapSprites::chip(card->chip()->name));
        image.preserveAspect = true;
        // The copies must not catch taps meant for the cards under them.
        image.raycastTarget = false;
        copy.setWorldPosition(face->worldPosition());
        face->setActive(false);
        copies.emplace_back(&copy);
    }
    auto seq = eng::tween::sequence();
    for (auto& copy : copies) {
        seq.insert(0.0f, eng::tween::moveWorld(*copy, a, 0.3f));
        seq.insert(0.0f, eng::tween::scale(*copy, 1.1f, 0.3f));
    }
    seq.insert(0.2f, eng::tween::fade(*winChip_, 1.0f, 0.33f));
    // The prize's scale tweens follow one another without overlap, ending at 0.53, 0.69, 0.8 and
    // 1.4, so no two pull at its scale at once.
    seq.insert(0.2f, eng::tween::scale(chip, 1.3f, 0.33f));
    seq.insert(0.53f, eng::tween::scale(chip, 1.0f, 0.16f));
    if (shop) seq.insert(0.6f, eng::tween::moveWorld(*shop, c, 0.5f));
    seq.insert(0.7f, eng::tween::scale(chip, 1.2f, 0.1f));
    // The icon reaches C at 1.1 and the prize at 1.4, where it starts to fade, as if dropped into
    // the pocket.
    seq.insert(1.0f, eng::tween::moveWorld(chip, c, 0.4f));
    seq.insert(1.0f, eng::tween::scale(chip, 0.7f, 0.4f));
    if (shop) seq.insert(1.35f, eng::tween::scale(*shop, 0.8f, 0.16f));
    seq.insert(1.4f, eng::tween::fade(*winChip_, 0.0f, 0.08f));
    if (shop) seq.insert(1.5f, eng::tween::scale(*shop, 1.0f, 0.16f));
    if (shop) seq.insert(1.75f, eng::tween::moveWorld(*shop, b, 0.33f));
    // The prize has been invisible since 1.48, so it can go back to A unseen, ready for the next
    // pair.
    seq.insert(1.75f, eng::tween::moveWorld(chip, a, 0.1f));
    seq.insert(1.75f, eng::tween::scale(chip, 0.5f, 0.1f));
    // The callbacks run later and hold handles, which they check, because a card or the glow may
    // be gone by then.
    eng::Handle<MatchCardController> one(&first), two(&second);
    eng::Handle<eng::Node> glowHandle(glow);
    seq.insertCallback(0.16f, [one, two, glowHandle] {
        if (auto* s = AppInfo::soundSystem()) s->playSfx("cards_Appear_Sound");
        if (auto* g = glowHandle.get()) g->setActive(true);
        if (auto* x = one.get()) x->Hide();
        if (auto* y = two.get()) y->Hide();
    });
    seq.insertCallback(0.46f, [copies] {
        for (const auto& copy : copies)
            if (auto* n = copy.get()) n->destroy();
    });
    seq.insertCallback(1.762f, [glowHandle] {
        if (auto* g = glowHandle.get()) g->setActive(false);
        if (auto* s = AppInfo::soundSystem()) s->playSfx("cards_Fly_Sound");
    });
    // The popup may close (its last pair found) while this plays: it all goes with the game.
    seq.link(*this);
    // Kept so that the next win or a new Init can stop it.
    mergeAnimationSequence_ = seq;
}

void MatchCardsGame::ShowField(MatchGameField& current, MatchGameField* previous) {
    current.Init(*this);
    if (!previous) {
        current.node().setActive(true);
        current.Show();
        return;
    }
    // The first game after an upgrade: the old, smaller table leaves before the new one comes.
    eng::Handle<MatchGameField> next(&current);
    // Set before Hide is called, so that it is in place even if the old table reports its end at
    // once.
    callbackHideComplete_ = [next] {
        if (auto* f = next.get()) {
            f->node().setActive(true);
            f->Show();
        }
    };
    previous->Init(*this);
    previous->node().setActive(true);
    previous->Hide();
}

void MatchCardsGame::OnHideAnimationFinished() {
    // Emptied before it runs, so a repeated report does nothing.
    auto done = std::exchange(callbackHideComplete_, nullptr);
    if (done) done();
}

void MatchCardsGame::FlipAllBack() {
    if (auto* field = currentField_.get()) field->FlipAllBack();
}

// The value is the number of misses to add: 1 after a wrong pair, 0 when a game starts or a move
// is bought. The labels follow after a delay, so they change during the counter's animation.
void MatchCardsGame::UpdateAttemptsLeft(int value) {
    // The counter winces at a miss and springs up when moves come back.
    if (auto* animator = attemptsLeftAnimator_.get()) animator->setTrigger(value > 0 ? "remove" : "add");
    misses_ += value;
    labelWait_ = value > 0 ? 0.35f : 0.8f;
}

void MatchCardsGame::TryPlayRound() {
    if (!level_) return;
    first_ = nullptr;
    second_ = nullptr;
    // With 10 attempts and 1 bought, the tenth miss still leaves a turn (10 < 11) and the eleventh
    // does not.
    if (misses_ < level_->attemptsCount + bought_ && pairs_ < level_->pairSlotsAmount) {
        phase_ = Phase::Turn;
        flipsBlocked_ = false;
        close_->interactable = true;
        return;
    }
    flipsBlocked_ = true;
    auto* gs = AppInfo::gameState();
    const int gems = gs ? gs->gems() : 0;
    // Moves are offered only while pairs remain, the misses are below the level's maximum and the
    // gems cover the price. Without a game state the gems count as 0, so only a price of 0 passes.
    if (pairs_ >= level_->pairSlotsAmount || misses_ >= level_->maxAttemptsCount || gems < GetAttemptPurchasePrice()) {
        FinishGame();
        return;
    }
    close_->interactable = false;
    ShowBuyAttemptPopup();
}

std::int32_t MatchCardsGame::GetAttemptPurchasePrice() const {
    // The empty list is handled first, because size() - 1 would wrap around below.
    if (!level_ || level_->pricesList.empty()) return 0;
    // The last price repeats: with prices 5 and 10, the first move costs 5 and every later one 10.
    return level_->pricesList[std::min<std::size_t>(bought_, level_->pricesList.size() - 1)];
}

void MatchCardsGame::ShowBuyAttemptPopup() {
    // The phase is set before the popup opens, since OnAttemptBought accepts a purchase only while
    // Buying. If the popup does not open, the game ends rather than waiting for an answer.
    phase_ = Phase::Buying;
    if (!MatchGameOutOfMovesPopup::open(*this, GetAttemptPurchasePrice())) FinishGame();
}

void MatchCardsGame::OnAttemptBought() {
    // One offer gives one move: TryPlayRound leaves Buying, so a second report of the same
    // purchase is ignored.
    if (phase_ != Phase::Buying) return;
    ++bought_;
    UpdateAttemptsLeft(0);
    TryPlayRound();
}

void MatchCardsGame::ShowExitPopup() {
    // Blocked flips also mean that a pair is being judged or moves are on offer, and leaving has
    // to wait.
    if (phase_ == Phase::Over || flipsBlocked_) return;
    MatchGameExitPopup::open(*this, building_ ? building_->rebootSeconds : 0);
}

void MatchCardsGame::FinishGame() {
    if (phase_ == Phase::Over) return;
    // Set before the popup is hidden, so a call that comes back here during the hiding returns at
    // once.
    phase_ = Phase::Over;
    flipsBlocked_ = true;
    if (auto* p = node().component<eng::Popup>(); p && p->visible()) eng::popups().hide(*p, false);
}

}  // namespace quorbel::qarn::map
