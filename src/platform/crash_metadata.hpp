#pragma once
// Keys attached to crash and error reports (user id, build), and errors reported as such.

#include <string_view>

namespace quorbel::qarn::platform {

class CrashMetadata {
public:
    virtual ~CrashMetadata() = default;
    virtual void set(std::string_view key, std::string_view value) = 0;
    virtual void reportError(std::string_view message) = 0;
};

}  // namespace quorbel::qarn::platform
