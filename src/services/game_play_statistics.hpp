#pragma once
// The analytics facade: one operation per reported event, called from every system. Reports
// go to the analytics stand-in's JSON lines; nothing leaves the machine.

namespace quorbel::qarn::db {
struct PlayerProfileDiff;
}

namespace quorbel::qarn::services {

class GamePlayStatistics {
public:
    /// Reports coin and gem accruals, balance gains and spendings of a committed profile change.
    static void LogPlayerProfileChangeIfNeed(const db::PlayerProfileDiff& diff);
};

}  // namespace quorbel::qarn::services
