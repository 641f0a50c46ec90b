#pragma once
// Local reminder notifications: a channel, then notifications scheduled for a wall time.

#include <cstdint>
#include <string>

namespace quorbel::qarn::platform {

struct Notification {
    int id = 0;
    std::string title, text;
    std::string channel = "default";
    std::int64_t fireAtMillis = 0;  // wall time, milliseconds since the Unix epoch, UTC
};

class Notifications {
public:
    virtual ~Notifications() = default;
    virtual void createChannel(const std::string& id, const std::string& name, int importance,
                               const std::string& description) = 0;
    virtual void schedule(const Notification& notification) = 0;
    virtual void cancelAll() = 0;
};

}  // namespace quorbel::qarn::platform
