#pragma once
// Installs the local stand-in of every outside service, keeping their state in `folder`.

#include <filesystem>
#include <functional>

namespace quorbel::qarn::platform {

class Services;

/// `restart` is what the device's restart does (the game re-executes itself).
void installLocalServices(Services& services, const std::filesystem::path& folder, std::function<void()> restart);

}  // namespace quorbel::qarn::platform
