#pragma once
// The task popup: one story task with its name, its price and a buy button that is live only
// while the player can afford it. Buying completes the task through the usual request and closes
// the popup; a second tap on the button does nothing.

#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"
#include "state/config/records.hpp"

namespace eng {
class Button;
class Label;
}  // namespace eng

namespace quorbel::qarn::mg {

class TaskPopup : public eng::Component {
public:
    void load(const eng::Props& props) override;
    void onEnable() override;
    void onDisable() override;
    void Init(const db::propSO::Task& task);

private:
    void buy();

    const db::propSO::Task* task_ = nullptr;
    bool bought_ = false;
    eng::Label* title_ = nullptr;
    eng::Label* price_ = nullptr;
    eng::Button* buy_ = nullptr;
    eng::Button* close_ = nullptr;
    eng::Connection buyClick_, closeClick_;
};

}  // namespace quorbel::qarn::mg
