#pragma once
// The card game's popup on the one popup base. Its close button only clicks: the cards below it
// offer the way out, so the popup leaves only through the game (MatchCardsGame, on the same node).

#include <string_view>

#include "core/popups/base_popup.hpp"

namespace quorbel::qarn::db {
struct MiniGameBuilding;
}

namespace quorbel::qarn::map {

class MatchCardsGame;

class MatchGamePopup : public ui::BasePopup<MatchGamePopup> {
public:
    static constexpr std::string_view className = "MatchGamePopup";

    /// Hides the popup on screen and deals a game of the table; nullptr when the popup or the
    /// table's level is missing (the popup then closes at once).
    static MatchCardsGame* open(const db::MiniGameBuilding& building, bool buildingWasUpgraded);

    void OnClickClose() override;
};

}  // namespace quorbel::qarn::map
