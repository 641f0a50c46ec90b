/*
 * Runs each answer from a spawned coroutine: a positive delay waits in real time, while zero or
 * less waits for the next frame.
 */
#include "platform/local/answer_later.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/async/task.hpp"

namespace quorbel::qarn::platform {

namespace {

eng::Task<> deliver(double seconds, std::function<void()> answer) {
    if (seconds > 0)
        co_await eng::delayRealtime(seconds);
    else
        co_await eng::nextFrame();
    answer();
}

}  // namespace

void answerLater(double seconds, std::function<void()> answer) { eng::spawn(deliver(seconds, std::move(answer))); }

}  // namespace quorbel::qarn::platform
