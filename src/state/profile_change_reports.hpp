#pragma once
// Where a committed profile change marked for the reports (`GPS_isShouldLogThisChange`) goes.
// The analytics facade lives above the save and hands its reporter in when it is linked into the
// program; with none handed in, a change is committed all the same and reported nowhere.

#include "state/records/profile.hpp"

namespace quorbel::qarn::db {

using ProfileChangeReporter = void (*)(const PlayerProfileDiff&);

/// Sets the reporter `GameState::commitChangeToPlayerProfile` hands marked changes to; returns
/// the one it replaced.
ProfileChangeReporter setProfileChangeReporter(ProfileChangeReporter reporter);
/// Hands a copy of the change to the reporter, if there is one.
void reportProfileChange(const PlayerProfileDiff& diff);

}  // namespace quorbel::qarn::db
