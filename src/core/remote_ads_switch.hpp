#pragma once
// What the game asks of the remote configuration before it shows an advert: the variant of the
// remote advert switch. The backend answers while its registration
// (`app::Registration<RemoteAdsSwitch>`) lives; AppInfo's advert gate reads through this port, so
// no folder below the services includes them. A caller may rely on this: with nothing registered
// the switch does not stop adverts.

#include <string>

namespace quorbel::qarn {

class RemoteAdsSwitch {
public:
    virtual ~RemoteAdsSwitch() = default;

    /// "a" (adverts on) until the remote configuration says otherwise.
    virtual std::string GetAdsSwitcherABTestVariant() const = 0;
};

}  // namespace quorbel::qarn
