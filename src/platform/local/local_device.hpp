#pragma once
// The desktop as a device: switches "device" in services.json decide reachability, language
// (empty: the process locale), density and safe area; URLs are journaled (and opened only
// with "openUrls"); restart runs the handler the composition root installed.

#include <functional>

#include "platform/device.hpp"
#include "platform/local/services_folder.hpp"

namespace quorbel::qarn::platform {

class LocalDevice : public Device {
public:
    explicit LocalDevice(ServicesFolder& folder) : folder_(folder) {}

    bool reachable() override;
    std::string language() override;
    float density() override;
    SafeArea safeArea() override;
    void openUrl(const std::string& url) override;
    bool restart() override;

    void setRestartHandler(std::function<void()> handler) { restart_ = std::move(handler); }

private:
    ServicesFolder& folder_;
    std::function<void()> restart_;
};

}  // namespace quorbel::qarn::platform
