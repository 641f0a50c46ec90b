#include "state/profile_change_reports.hpp"

#include <utility>

namespace quorbel::qarn::db {

namespace {

// Constant-initialised, so a reporter handed in while the program's statics start is never lost.
constinit ProfileChangeReporter reporter = nullptr;

}  // namespace

ProfileChangeReporter setProfileChangeReporter(ProfileChangeReporter next) { return std::exchange(reporter, next); }

void reportProfileChange(const PlayerProfileDiff& diff) {
    if (reporter) reporter(PlayerProfileDiff(diff));
}

}  // namespace quorbel::qarn::db
