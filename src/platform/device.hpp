#pragma once
// What the device tells the game and does for it: network reachability, its language,
// display density and safe area, opening a web page, and restarting the game. Answers are
// immediate reads; the stand-in takes them from the services folder's switches.

#include <string>

namespace quorbel::qarn::platform {

/// Insets of the screen the game must not draw controls under, in window pixels.
struct SafeArea {
    float left = 0, bottom = 0, right = 0, top = 0;
};

class Device {
public:
    virtual ~Device() = default;
    virtual bool reachable() = 0;
    /// The device's locale ("de_DE.UTF-8", "en-GB").
    virtual std::string language() = 0;
    /// Pixels per reference point (1 on a plain desktop window).
    virtual float density() = 0;
    virtual SafeArea safeArea() = 0;
    virtual void openUrl(const std::string& url) = 0;
    /// Starts the game again from scratch (the process replaces itself once the frame ends).
    /// False when the device refused: the game is still the one running and must carry on.
    virtual bool restart() = 0;
};

}  // namespace quorbel::qarn::platform
