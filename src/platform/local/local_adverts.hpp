#pragma once
// The advert stand-in: shows the marked placeholder with its countdown. Switches ("adverts"):
// answer ask (the placeholder), watch or close (answered by themselves, for scripts), fail;
// seconds (the advert's length), delaySeconds, available; rewardDelaySeconds (the reward of a
// watched advert comes that long after its close, as a slow network's does); network and
// revenue (US dollars), handed over with every impression. Every advert goes to adverts.jsonl.

#include "platform/adverts.hpp"
#include "platform/local/advert_sheet.hpp"
#include "platform/local/services_folder.hpp"

namespace quorbel::qarn::platform {

class LocalAdverts : public Adverts {
public:
    explicit LocalAdverts(ServicesFolder& folder) : folder_(folder) {}
    void initialise(const std::string& appKey) override;
    void validateIntegration() override;
    bool available() override;
    void show(const std::string& placement, AdvertEvents events) override;

private:
    AdvertImpression impressionOf(const std::string& placement);
    void finish(const std::string& placement, AdvertOutcome outcome, const AdvertEvents& events);
    ServicesFolder& folder_;
    std::string appKey_;
    int shown_ = 0;
};

}  // namespace quorbel::qarn::platform
