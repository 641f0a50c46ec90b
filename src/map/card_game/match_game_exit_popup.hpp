#pragma once
// Asks whether to leave the card game; leaving keeps the chips already won, and the table still
// rests for its full recharge time.

#include "core/popups/base_popup.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::map {

class MatchCardsGame;

class MatchGameExitPopup : public ui::BasePopup<MatchGameExitPopup> {
public:
    static constexpr const char* NAME = "MatchGameExitPopup";
    static constexpr std::string_view className = NAME;
    static MatchGameExitPopup* open(MatchCardsGame& game, int rebootSeconds);

    void load(const eng::Props& props) override;
    void Init(MatchCardsGame& game, int rebootSeconds);
    void OnClickExit();
    void OnClickReturn();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void close();
    eng::Handle<MatchCardsGame> game_;
    eng::Handle<eng::Button> exit_, return_;
    eng::Handle<eng::Label> title_, text_, timeLeft_, exitLabel_, returnLabel_;
    eng::Connection exitClick_, returnClick_;
};

}  // namespace quorbel::qarn::map
