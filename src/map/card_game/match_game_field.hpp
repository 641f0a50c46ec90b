#pragma once
// One card table of the card game: its card slots and its animator. The table shows and hides a
// moment after it is asked (so a table just switched on is laid out first), with its animator's
// "show" and "hide"; the end of the hide clip hands back to the game and switches the table off.
// The first time a table runs it plays the sound of the cards coming down on it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_event_receiver.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::map {

class MatchCardController;
class MatchCardsGame;

class MatchGameField : public eng::Component, public eng::AnimationEventReceiver {
public:
    static constexpr const char* ShowTrigger = "show";
    static constexpr const char* HideTrigger = "hide";
    /// The wait before a show or hide starts.
    static constexpr float TRIGGER_DELAY = 0.05f;

    std::string addCardsDeskSound = "cards_Deal_Sound";

    void load(const eng::Props& props) override;
    void Init(MatchCardsGame& game);
    void Show();
    void Hide();
    /// Every card of the table that lies face up turns face down; taken cards stay taken.
    void FlipAllBack();
    /// The card slots, in the table's order; their number is the table's size.
    std::vector<MatchCardController*> cardSlots() const;
    void OnHideAnimationFinished();
    void onAnimationEvent(std::string_view name) override;

protected:
    void onStart() override;
    void onEnable() override;

private:
    void Ask(const char* trigger);
    eng::Task<> SetTrigger(std::string trigger);

    std::string pending_;
    eng::Handle<MatchCardsGame> game_;
};

}  // namespace quorbel::qarn::map
