#pragma once
// One card of the card game: face down, face up, or taken once its pair was found. A tap asks the
// game to open it; the game decides whether it may. The card turns and leaves with its animator's
// "open", "close" and "hide", each with its sound.

#include <string>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::db {
struct Chip;
}

namespace quorbel::qarn::map {

class MatchCardsGame;

class MatchCardController : public eng::Component {
public:
    enum class State { hidden, shown, taken };

    std::string openSound = "cards_Open_Sound";
    std::string closeSound = "cards_Close_Sound";
    std::string hideSound = "cards_Hide_Sound";

    void load(const eng::Props& props) override;
    void Init(const db::Chip& chip, MatchCardsGame& game);
    /// Face up when `open` and the card is face down; face down when not `open` and face up.
    void Flip(bool open);
    void Hide();
    State state() const { return state_; }
    const db::Chip* chip() const { return chip_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void Open();
    void Close();
    void SetTrigger(const char* trigger);
    eng::Animator* animator() const;

    const db::Chip* chip_ = nullptr;
    eng::Handle<MatchCardsGame> game_;
    State state_ = State::hidden;
    eng::Handle<eng::Button> button_;
    eng::Handle<eng::Image> back_, face_;
    eng::Connection click_;
};

}  // namespace quorbel::qarn::map
