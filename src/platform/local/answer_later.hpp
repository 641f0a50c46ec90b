#pragma once
// Stand-in answers never arrive inside the call that asked: callers finish their own
// bookkeeping first. The answer runs on the main thread after `seconds` of unscaled time,
// and at the earliest on the next frame.

#include <functional>

namespace quorbel::qarn::platform {

void answerLater(double seconds, std::function<void()> answer);

}  // namespace quorbel::qarn::platform
