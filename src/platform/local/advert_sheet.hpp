#pragma once
// The advert placeholder: a full-screen sheet marked as a sandbox, counting down the advert's
// length, with a close button that is always there. The answer comes once: Rewarded when it
// is closed after the countdown, Closed when closed early or when it goes away unanswered.
// Its template is templates/popups/AdvertPlaceholder.json.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "platform/adverts.hpp"

namespace quorbel::qarn::platform {

/// How the placeholder ended: watched to its end, closed early (or taken away), or never shown.
enum class AdvertOutcome { Rewarded, Closed, Failed };

class AdvertSheet : public eng::Component {
public:
    /// Shows the placeholder for `seconds`, true when it is on screen; without the template, or
    /// with another advert on screen, it logs and answers Failed.
    static bool play(std::string placement, double seconds, std::function<void(AdvertOutcome)> answer);

    double remaining() const { return remaining_; }
    void close();

    /// Binds Placement, Countdown and CloseAdvert (a button) by name.
    void load(const eng::Props& props) override;

private:
    void onEnable() override;
    void onDisable() override;
    void onUpdate(float dt) override;
    void onDestroy() override;
    void redraw();
    void deliver(AdvertOutcome outcome, bool hide);

    std::string placement_;
    double remaining_ = 0;
    std::function<void(AdvertOutcome)> answer_;
    eng::Handle<eng::Label> placementLabel_, countdown_, closeLabel_, mark_, note_;
    std::string defaultMark_, defaultNote_;  // the template's English words
    eng::Handle<eng::Button> close_;
    std::vector<eng::Connection> clicks_;
};

}  // namespace quorbel::qarn::platform
