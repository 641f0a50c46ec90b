#pragma once
// Rewarded adverts through a mediation network. `show` reports what happens to the advert, each
// on a later frame, on the main thread, as a network does: the impression once the advert is on
// screen, with the revenue it earned; the reward when it was watched to its end; its close.
// The reward may come before or after the close. A failure comes instead of all of these.
// Closing an advert early gives a close without a reward.

#include <functional>
#include <string>

namespace quorbel::qarn::platform {

/// What the network hands over about one advert shown: who served it and what it earned.
struct AdvertImpression {
    std::string adNetwork;  // the network that served it
    std::string adUnit;     // "rewarded_video"
    std::string placement;
    std::string instanceName;
    std::string precision;  // how sure the network is of the revenue
    double revenue = 0;     // in US dollars
};

struct AdvertEvents {
    std::function<void(const AdvertImpression&)> impression;
    std::function<void()> rewarded;
    std::function<void()> closed;
    std::function<void(const std::string& error)> failed;
};

class Adverts {
public:
    virtual ~Adverts() = default;
    /// Starts the network for rewarded videos only, with the application's key (a setting).
    virtual void initialise(const std::string& appKey) = 0;
    /// Logs whether the network is wired up correctly (a diagnostic).
    virtual void validateIntegration() = 0;
    virtual bool available() = 0;
    virtual void show(const std::string& placement, AdvertEvents events) = 0;
    /// The application went to the background (true) or came back (false): the network pauses
    /// and resumes what it runs. A network that needs neither ignores it.
    virtual void onApplicationPause(bool paused) {}
};

}  // namespace quorbel::qarn::platform
