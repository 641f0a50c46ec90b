#pragma once
// The permission to post notifications. The answer to a request always comes on a later
// frame, on the main thread, also when it is already known.

#include <functional>

namespace quorbel::qarn::platform {

enum class Permission { Unknown, Granted, Denied };

class NotificationPermission {
public:
    virtual ~NotificationPermission() = default;
    virtual Permission state() = 0;
    /// Asks the player if the answer is not known yet; `answer` gets whether it is granted.
    virtual void request(std::function<void(bool granted)> answer) = 0;
};

}  // namespace quorbel::qarn::platform
