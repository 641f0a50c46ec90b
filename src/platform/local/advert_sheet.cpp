/*
 * Runs the advert placeholder from play() to its single answer. play() stores the placement,
 * length and callback on the popup's sheet and shows it; onUpdate() counts down, and close() or
 * onDestroy() ends it through deliver(). answer_ is the state they share: while it is set an
 * advert is running and a second play() is refused, and deliver() clears it.
 */
#include "platform/local/advert_sheet.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "platform/local/answer_later.hpp"
#include "platform/local/stand_in_text.hpp"

namespace quorbel::qarn::platform {

bool AdvertSheet::play(std::string placement, double seconds, std::function<void(AdvertOutcome)> answer) {
    eng::Popup* popup = eng::popups().has("AdvertPlaceholder") ? eng::popups().get("AdvertPlaceholder") : nullptr;
    auto* sheet = popup ? popup->node().component<AdvertSheet>() : nullptr;
    if (!sheet) {
        eng::logError("advert '{}': no AdvertPlaceholder popup template; the advert fails", placement);
        // Even a failure is answered on a later frame, so the caller sees the false result before
        // its callback runs.
        answerLater(0, [answer = std::move(answer)] { answer(AdvertOutcome::Failed); });
        return false;
    }
    if (sheet->answer_) {
        eng::logError("advert '{}': another advert is on screen; the advert fails", placement);
        answerLater(0, [answer = std::move(answer)] { answer(AdvertOutcome::Failed); });
        return false;
    }
    eng::logInfo("advert placeholder shown: {} ({} s)", placement, seconds);
    // The fields are filled before the popup is shown, because onEnable() redraws from them.
    sheet->placement_ = std::move(placement);
    sheet->remaining_ = seconds;
    sheet->answer_ = std::move(answer);
    eng::popups().show(*popup, true);
    return true;
}

void AdvertSheet::load(const eng::Props&) {
    placementLabel_ = &eng::bindChild<eng::Label>(node(), "Placement");
    countdown_ = &eng::bindChild<eng::Label>(node(), "Countdown");
    close_ = &eng::bindChild<eng::Button>(node(), "CloseAdvert");
    closeLabel_ = &eng::bindChild<eng::Label>(node(), "CloseAdvert/Label");
    mark_ = &eng::bindChild<eng::Label>(node(), "Mark");
    note_ = &eng::bindChild<eng::Label>(node(), "Note");
}

void AdvertSheet::onEnable() {
    // The template's own words, read once the labels have loaded them, are the fallback.
    if (defaultMark_.empty()) defaultMark_ = mark_->text();
    // Read only while the default is still empty: redraw() overwrites this label, even with an
    // empty text, so a later read could lose the template's words.
    if (defaultNote_.empty()) defaultNote_ = note_->text();
    mark_->setText(standInText("standin_Sandbox", defaultMark_));
    redraw();
    clicks_.push_back(close_->onClick.connect([this] { close(); }));
}

void AdvertSheet::onDisable() { clicks_.clear(); }

void AdvertSheet::onUpdate(float) {
    // Stands still when no advert awaits its answer or the countdown is already over.
    if (!answer_ || remaining_ <= 0) return;
    // Unscaled time keeps the countdown independent of the game's time scale. Clamping at 0 gives
    // redraw() and close() a plain end to test for.
    remaining_ = std::max(0.0, remaining_ - eng::clock().unscaledDeltaTime());
    redraw();
}

void AdvertSheet::redraw() {
    closeLabel_->setText(remaining_ > 0 ? standInText("standin_Close", "Close")
                                        : standInText("standin_Collect", "Collect"));
    placementLabel_->setText(standInText("standin_AdvertPlacement", "Advert placeholder: {}", placement_));
    // Rounded up, so 2.1 s left reads 3 and 0.2 s reads 1; a 0 is never shown, as the earned text
    // takes over there.
    countdown_->setText(remaining_ > 0 ? standInText("standin_AdvertCountdown", "Reward in {} s",
                                                     static_cast<int>(std::ceil(remaining_)))
                                       : standInText("standin_AdvertEarned", "Reward earned: close to collect"));
    // The warning holds only while closing would still lose the reward.
    note_->setText(remaining_ > 0 ? standInText("standin_AdvertNote", defaultNote_) : std::string());
}

void AdvertSheet::close() { deliver(remaining_ <= 0 ? AdvertOutcome::Rewarded : AdvertOutcome::Closed, true); }

// Takes the popup away unanswered as Closed, even after the countdown. It does not ask for a hide,
// since the node is already being destroyed.
void AdvertSheet::onDestroy() { deliver(AdvertOutcome::Closed, false); }

void AdvertSheet::deliver(AdvertOutcome outcome, bool hide) {
    if (!answer_) return;
    // The callback is moved out and answer_ cleared before hiding and answering. A deliver()
    // reached from either then finds nothing to send, and the callback may start another advert on
    // this sheet. The explicit null is needed because a moved-from std::function has no specified
    // state.
    auto answer = std::move(answer_);
    answer_ = nullptr;
    eng::logInfo("advert '{}': {}", placement_,
                 outcome == AdvertOutcome::Rewarded ? "watched" : "closed early, no reward");
    if (auto* popup = node().component<eng::Popup>(); popup && hide) eng::popups().hide(*popup, true);
    answer(outcome);
}

}  // namespace quorbel::qarn::platform
