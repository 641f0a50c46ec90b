#pragma once
// Offered when the card game's free moves are used up: one more move for gems, or the end of the
// game. Any way of leaving without buying (the close button, the overlay) ends the game; one
// click buys at most one move.

#include <cstdint>

#include "core/popups/base_popup.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::map {

class MatchCardsGame;

class MatchGameOutOfMovesPopup : public ui::BasePopup<MatchGameOutOfMovesPopup> {
public:
    static constexpr const char* NAME = "MatchGameOutOfMovesPopup";
    static constexpr std::string_view className = NAME;
    static MatchGameOutOfMovesPopup* open(MatchCardsGame& game, std::int32_t price);

    void load(const eng::Props& props) override;
    void Init(MatchCardsGame& game, std::int32_t price);
    void OnClickBuy();
    /// The close button, the overlay or any other way out but buying ends the game.
    void OnClickClose() override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void close();
    eng::Handle<MatchCardsGame> game_;
    std::int32_t price_ = 0;
    bool answered_ = false;
    eng::Handle<eng::Button> buy_;
    eng::Handle<eng::Label> title_, text_, price_label_;
    eng::Connection buyClick_, hidden_;
};

}  // namespace quorbel::qarn::map
