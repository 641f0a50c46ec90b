#include "platform/local/local_adverts.hpp"

#include <nlohmann/json.hpp>

#include "platform/local/advert_sheet.hpp"
#include "platform/local/answer_later.hpp"

namespace quorbel::qarn::platform {

bool LocalAdverts::available() { return folder_.flag("adverts", "available"); }

void LocalAdverts::show(const std::string& placement, std::function<void(AdvertOutcome)> answer) {
    auto journaled = [this, placement, answer = std::move(answer)](AdvertOutcome outcome) {
        folder_.appendLine("adverts.jsonl", {{"placement", placement},
                                             {"outcome", outcome == AdvertOutcome::Rewarded ? "rewarded"
                                                         : outcome == AdvertOutcome::Closed ? "closed"
                                                                                            : "failed"}});
        answer(outcome);
    };
    const double delay = folder_.number("adverts", "delaySeconds");
    const auto how = folder_.text("adverts", "answer");
    AdvertOutcome given = AdvertOutcome::Failed;
    if (how == "watch")
        given = AdvertOutcome::Rewarded;
    else if (how == "close")
        given = AdvertOutcome::Closed;
    else if (how != "fail" && available()) {
        const double seconds = folder_.number("adverts", "seconds");
        answerLater(delay, [placement, seconds, journaled = std::move(journaled)]() mutable {
            AdvertSheet::play(placement, seconds, std::move(journaled));
        });
        return;
    }
    answerLater(delay, [given, journaled = std::move(journaled)] { journaled(given); });
}

}  // namespace quorbel::qarn::platform
