#pragma once
// Speeds the background tick up or slows it down by 100 ms a tap; the label shows the tick
// period at start and after each tap. The period never drops below one millisecond.

#include "devtools/panel/mock_control.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn::devtools {

class MainTimerControl : public MockControl {
public:
    static constexpr int STEP_MILLISECONDS = 100;

    void load(const eng::Props& props) override;

protected:
    void onCreate() override;
    void onStart() override { drawPeriod(); }

private:
    void tune(int milliseconds);
    void drawPeriod();

    eng::Handle<eng::Button> speedUpButton_, speedDownButton_;
    eng::Handle<eng::Label> tickLengthLabel_;
};

}  // namespace quorbel::qarn::devtools
