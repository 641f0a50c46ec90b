/*
 * Both static entry points return at once, leaving game state untouched.
 */
#include "meta/task_popup_opener.hpp"

namespace quorbel::qarn::mg {

void TaskPopupOpener::Show(const std::string&) {
    // PENDING
}

void TaskPopupOpener::ShowAggregator() {
    // PENDING
}

}  // namespace quorbel::qarn::mg
