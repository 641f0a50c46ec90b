#pragma once
// Rewarded adverts. `show` answers once, on a later frame, on the main thread: Rewarded only
// when the advert was watched to its end; closing it early, or a failure, gives no reward.

#include <functional>
#include <string>

namespace quorbel::qarn::platform {

enum class AdvertOutcome { Rewarded, Closed, Failed };

class Adverts {
public:
    virtual ~Adverts() = default;
    virtual bool available() = 0;
    virtual void show(const std::string& placement, std::function<void(AdvertOutcome)> answer) = 0;
};

}  // namespace quorbel::qarn::platform
