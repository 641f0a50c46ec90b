#pragma once
// The advert stand-in: shows the marked placeholder with its countdown. Switches ("adverts"):
// answer ask (the placeholder), watch or close (answered by themselves, for scripts), fail;
// seconds (the advert's length), delaySeconds, available. Every advert goes to adverts.jsonl.

#include "platform/adverts.hpp"
#include "platform/local/services_folder.hpp"

namespace quorbel::qarn::platform {

class LocalAdverts : public Adverts {
public:
    explicit LocalAdverts(ServicesFolder& folder) : folder_(folder) {}
    bool available() override;
    void show(const std::string& placement, std::function<void(AdvertOutcome)> answer) override;

private:
    ServicesFolder& folder_;
};

}  // namespace quorbel::qarn::platform
