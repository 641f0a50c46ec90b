#pragma once
// Plays the task and order loop by itself: completes every ready story task, cheapest first,
// then hands in ready orders one at a time in random order, pulling the pocket onto the board
// between passes, until nothing is ready or it is switched off. There is one loop at most:
// switching off and on again within one wait lets the running loop go on. However the loop
// ends, the orders-complete and automatic-play switches are reset and the button turns white.

#include <string>

#include "devtools/panel/mock_control.hpp"

namespace quorbel::qarn::devtools {

class AutoPlayButton : public MockControl {
public:
    static constexpr const char* CHEATS_VIEW = "CheatsView";
    static constexpr double STEP_SECONDS = 1;

    bool dangerous() const override { return true; }
    bool isOn() const { return state_; }
    bool loopRunning() const { return loopRunning_; }
    /// Loops started since the process began (for the one-loop guarantee).
    static int loopsStarted();

    void load(const eng::Props& props) override;

protected:
    void onTap() override;

private:
    static eng::Task<> playLoop(eng::Handle<AutoPlayButton> self);
    static eng::Task<> completeReadyTasks(eng::Handle<AutoPlayButton> self);
    static eng::Task<> completeReadyOrders(eng::Handle<AutoPlayButton> self);
    static eng::Task<> takeChipsOutOfPocket();
    void sendSwitches(bool on) const;
    void drawState();
    void finished();

    eng::Handle<eng::Image> stateImage_;
    bool state_ = false;
    bool loopRunning_ = false;
    std::string lastFinishedTaskId_;
};

}  // namespace quorbel::qarn::devtools
