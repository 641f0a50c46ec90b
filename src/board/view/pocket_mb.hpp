#pragma once
// The pocket on the board's bottom panel: the newest pocket chip with a count badge. A tap
// takes that chip out onto the board; taps are served one at a time, so one pocket entry
// never lands twice. It registers with the board configuration while enabled.

#include "engine/async/task.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::db {
class Field;
}

namespace quorbel::qarn {

class PocketMB : public eng::Component {
public:
    void load(const eng::Props& props) override;
    void onEnable() override;
    void onDisable() override;

    void configure(db::Field& field) { field_ = &field; }
    /// Shows the newest chip and the count, or hides the pocket when it is empty.
    void Refresh();
    /// Takes the newest chip out onto the board (ignored while a take runs).
    void Take();
    bool taking() const { return taking_; }

private:
    eng::Task<> takeRoutine();

    db::Field* field_ = nullptr;
    eng::Button* button_ = nullptr;
    eng::Image* chip_ = nullptr;
    eng::Node* badge_ = nullptr;
    eng::Label* count_ = nullptr;
    eng::Connection click_;
    bool taking_ = false;
};

}  // namespace quorbel::qarn
