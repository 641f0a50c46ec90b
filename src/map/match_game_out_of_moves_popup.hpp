#pragma once
// Offered when the card game's free moves are used up: one more move for gems, or the end of the
// game. Any way of leaving without buying (the close button, the overlay) ends the game; one
// click buys at most one move.

#include <cstdint>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::map {

class MatchCardsGame;

class MatchGameOutOfMovesPopup : public eng::Component {
public:
    static constexpr const char* NAME = "MatchGameOutOfMovesPopup";
    static MatchGameOutOfMovesPopup* open(MatchCardsGame& game, std::int32_t price);

    void load(const eng::Props& props) override;
    void Init(MatchCardsGame& game, std::int32_t price);
    void OnClickBuy();
    void OnClickClose();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void close();
    eng::Handle<MatchCardsGame> game_;
    std::int32_t price_ = 0;
    bool answered_ = false;
    eng::Handle<eng::Button> buy_, closeButton_;
    eng::Handle<eng::Label> title_, text_, price_label_;
    eng::Connection buyClick_, closeClick_, hidden_;
};

}  // namespace quorbel::qarn::map
