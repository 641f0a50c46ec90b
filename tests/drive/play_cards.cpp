// The card bot of the harness. It looks at the cards the open game dealt, as a player who
// remembers every card would, and acts only by taps on them: a pair at a time to win, two
// different cards at a time to use up the moves.

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "drive/screen_query.hpp"
#include "drive/script_runner.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/world.hpp"
#include "map/card_game/match_card_controller.hpp"
#include "map/card_game/match_cards_game.hpp"

namespace drive {
namespace {

using quorbel::qarn::map::MatchCardController;
using quorbel::qarn::map::MatchCardsGame;

MatchCardsGame* openGame() {
    std::vector<MatchCardsGame*> found;
    eng::world().root().componentsInChildren(found);
    for (auto* game : found)
        if (game->isActiveAndEnabled()) return game;
    return nullptr;
}

std::vector<MatchCardController*> faceDown(const MatchCardsGame& game) {
    std::vector<MatchCardController*> out;
    for (const auto& handle : game.cards())
        if (auto* card = handle.get(); card && card->state() == MatchCardController::State::hidden) out.push_back(card);
    return out;
}

}  // namespace

std::string ScriptRunner::playCards(bool win, bool untilLastPair) {
    auto tapCard = [&](MatchCardController& card) -> std::string {
        const auto r = screenRect(card.node());
        if (!r) return "a card has no place on screen";
        const auto at = r->center();
        return tap(fmt::format("{} {}", std::lround(at.x), std::lround(at.y)), 0);
    };
    for (int turn = 0; turn < 100; ++turn) {
        auto* game = openGame();
        if (!game) return turn == 0 ? "no card game is open" : (win ? "the card game closed before it was won" : "");
        if (!win && findVisible("MatchGameOutOfMovesPopup")) return {};
        // A turn starts once the last pair was judged.
        if (!runFor(10, [] {
                auto* g = openGame();
                return !g || !g->flipsBlocked() || findVisible("MatchGameOutOfMovesPopup");
            }))
            return "the cards stayed blocked";
        game = openGame();
        if (!game || (!win && findVisible("MatchGameOutOfMovesPopup"))) continue;
        const auto cards = faceDown(*game);
        if (win && cards.empty()) return {};
        MatchCardController *a = nullptr, *b = nullptr;
        for (std::size_t i = 0; i < cards.size() && !b; ++i)
            for (std::size_t j = i + 1; j < cards.size() && !b; ++j)
                if ((cards[i]->chip() == cards[j]->chip()) == win) a = cards[i], b = cards[j];
        if (!b) return win ? "no pair is left face down" : "no two different cards are left face down";
        if (auto why = tapCard(*a); !why.empty()) return why;
        if (auto why = tapCard(*b); !why.empty()) return why;
        frames(2);
        if (win && cards.size() == 2) {
            if (untilLastPair) return {};
            // The last pair: the game plays its win and closes.
            runFor(10, [] { return openGame() == nullptr; });
            return {};
        }
    }
    return "the card game did not end";
}

}  // namespace drive
