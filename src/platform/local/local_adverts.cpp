/*
 * Plays the part of an advert network from the services folder's settings. show() chooses between
 * the on-screen placeholder and a scripted outcome, and both end in finish(), which journals the
 * outcome and calls the matching callbacks. Waits go through answerLater(), so no callback runs
 * inside show().
 */
#include "platform/local/local_adverts.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "platform/local/advert_sheet.hpp"
#include "platform/local/answer_later.hpp"

namespace quorbel::qarn::platform {

namespace {

const char* outcomeName(AdvertOutcome outcome) {
    switch (outcome) {
        case AdvertOutcome::Rewarded:
            return "rewarded";
        case AdvertOutcome::Closed:
            return "closed";
        case AdvertOutcome::Failed:
            break;
    }
    return "failed";
}

}  // namespace

void LocalAdverts::initialise(const std::string& appKey) {
    appKey_ = appKey;
    eng::logInfo("adverts sandbox: started for rewarded videos with key '{}'", appKey);
}

void LocalAdverts::validateIntegration() {
    if (appKey_.empty())
        eng::logWarning("adverts sandbox: integration check: no application key");
    else
        eng::logInfo("adverts sandbox: integration check: ok");
}

bool LocalAdverts::available() { return folder_.flag("adverts", "available"); }

AdvertImpression LocalAdverts::impressionOf(const std::string& placement) {
    AdvertImpression i;
    i.adNetwork = folder_.text("adverts", "network");
    i.adUnit = "rewarded_video";
    i.placement = placement;
    // show() calls this before it knows the outcome, so a failing advert uses up a number too; the
    // first is sandbox-1.
    i.instanceName = fmt::format("sandbox-{}", ++shown_);
    i.precision = "sandbox";
    i.revenue = folder_.number("adverts", "revenue");
    return i;
}

// The journal line is written when the advert is over; a watched advert's reward follows its
// close after the reward delay.
void LocalAdverts::finish(const std::string& placement, AdvertOutcome outcome, const AdvertEvents& events) {
    folder_.appendLine("adverts.jsonl", {{"placement", placement}, {"outcome", outcomeName(outcome)}});
    if (outcome == AdvertOutcome::Failed) {
        if (events.failed) events.failed("the sandbox advert could not be shown");
        return;
    }
    if (events.closed) events.closed();
    if (outcome != AdvertOutcome::Rewarded || !events.rewarded) return;
    // answerLater() takes its own copy of the callback, so the reward does not depend on `events`
    // outliving this call.
    answerLater(folder_.number("adverts", "rewardDelaySeconds"), events.rewarded);
}

void LocalAdverts::show(const std::string& placement, AdvertEvents events) {
    const double delay = folder_.number("adverts", "delaySeconds");
    const auto how = folder_.text("adverts", "answer");
    auto impression = impressionOf(placement);
    // Any answer text other than fail, watch and close means the placeholder, provided adverts are
    // available. Watch and close skip the availability check; the remaining cases end as Failed.
    if (how != "fail" && available() && how != "watch" && how != "close") {
        const double seconds = folder_.number("adverts", "seconds");
        answerLater(delay, [this, placement, seconds, impression, events = std::move(events)]() mutable {
            // Copies `events` rather than moving it, because the impression below still needs it.
            // The bare `this` means this object must outlive the advert.
            auto onEnd = [this, placement, events](AdvertOutcome o) { finish(placement, o, events); };
            if (AdvertSheet::play(placement, seconds, std::move(onEnd)) && events.impression)
                answerLater(0, [impression, events] { events.impression(impression); });
        });
        return;
    }
    AdvertOutcome given = AdvertOutcome::Failed;
    if (how == "watch")
        given = AdvertOutcome::Rewarded;
    else if (how == "close")
        given = AdvertOutcome::Closed;
    // For a scripted advert one delay covers the impression and the close, in that order; the
    // reward of "watch" then waits its own rewardDelaySeconds. With delays of 2 and 1, the close
    // comes after 2 s and the reward after about 3.
    answerLater(delay, [this, placement, given, impression, events = std::move(events)] {
        if (given != AdvertOutcome::Failed && events.impression) events.impression(impression);
        finish(placement, given, events);
    });
}

}  // namespace quorbel::qarn::platform
