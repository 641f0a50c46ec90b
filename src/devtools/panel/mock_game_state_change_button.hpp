#pragma once
// A panel row that changes one profile value by a fixed amount: its title shows the signed
// amount, its name label the field, its value label the current value, refreshed on every
// game state refresh and timer tick. The button takes taps only once the save is open.
// Energy capacity grows with energy; every other field is a plain profile change.

#include <cstdint>
#include <string>

#include "devtools/panel/mock_control.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn::db {
class GameState;
}

namespace quorbel::qarn::devtools {

class MockGameStateChangeButton : public MockControl {
public:
    /// The profile field: coins, energy, exp, gems, totalPlayedSeconds or energyCapacity.
    std::string fieldName;
    std::int32_t changeAmount = 0;

    std::int32_t getAmount() const { return changeAmount; }
    const std::string& getFieldName() const { return fieldName; }
    std::int32_t getValue(const db::GameState& gameState) const;
    void mockExec() const;

    void load(const eng::Props& props) override;

protected:
    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onTap() override { mockExec(); }

private:
    static eng::Task<> waitForSave(eng::Handle<MockGameStateChangeButton> self);
    void refresh(const db::GameState* gameState);

    eng::Handle<eng::Label> titleLabel_, fieldNameLabel_, fieldValueLabel_;
};

}  // namespace quorbel::qarn::devtools
