/*
 * Two popups that ask the player for an answer and remember it in the preferences. RateUsPopup
 * raises its counter each time it is enabled and sends that number with the answer to the
 * statistics. A like goes through two asynchronous review steps, and the popup closes only when
 * both succeed; a dislike closes it at once. SupportGamePopup stores a flag on confirmation and
 * closes.
 */
#include "core/popups/rate_us_popup.hpp"

#include <fmt/format.h>

#include "core/const.hpp"
#include "core/game_play_statistics.hpp"
#include "core/meta_action_type.hpp"
#include "core/signals/story_signals.hpp"
#include "core/sound_system.hpp"
#include "core/util/util.hpp"
#include "engine/core/preferences.hpp"
#include "engine/scene/bind.hpp"
#include "engine/ui/button.hpp"
#include "platform/services.hpp"

namespace quorbel::qarn::ui {

void RateUsPopup::load(const eng::Props& props) {
    PopupClosing::load(props);
    likeButton = &eng::bindChild<eng::Button>(node(), "LikeButton");
    dislikeButton = &eng::bindChild<eng::Button>(node(), "DislikeButton");
}

void RateUsPopup::onEnable() {
    PopupClosing::onEnable();
    // Connected on each enable and cleared in onDisable, so a popup enabled twice does not answer
    // one tap twice.
    clicks_.push_back(likeButton->onClick.connect([this] { OnClickLikeButtonHandler(); }));
    clicks_.push_back(dislikeButton->onClick.connect([this] { OnClickDislikeButtonHandler(); }));
    auto& prefs = eng::preferences();
    // With 2 stored, this showing becomes number 3: 3 is written back at once and goes with
    // whichever answer follows.
    count = prefs.getInt(app::Prefs::GPS_RATE_US_COUNTER, 0) + 1;
    prefs.setInt(app::Prefs::GPS_RATE_US_COUNTER, count);
    util::DebugLog(fmt::format("GPS_RATE_US_COUNTER is: {}", count));
}

void RateUsPopup::onDisable() {
    PopupClosing::onDisable();
    clicks_.clear();
    signals::MetaActionFinish::dispatch(mg::MetaActionType::SHOW_RATE_US_POPUP);
}

void RateUsPopup::OnClickLikeButtonHandler() {
    SoundSystem::PlaySound("common_Close_Sound");
    likeButton->interactable = false;
    services::GamePlayStatistics::DialogRateUs(count, LIKE);
    // Written before the review flow replies, so the flag stays 1 even when a review step fails.
    eng::preferences().setInt(app::Prefs::RATE_US_WAS_SHOWN, 1);
    RequestAndroidRateUsDialog();
}

void RateUsPopup::RequestAndroidRateUsDialog() {
    using platform::ReviewFlow;
    // A failed step leaves the popup open with "like" spent; "dislike" or close still work.
    platform::services().review().requestReviewFlow([self = eng::Handle<RateUsPopup>(this)](std::string error) {
        if (error != ReviewFlow::NoError) {
            util::DebugLogError(fmt::format("RequestReviewFlow error: {0}", error));
            return;
        }
        // The reply can arrive after the popup has gone, so the lambda holds a handle, not this,
        // and launches nothing without a popup.
        if (!self) return;
        platform::services().review().launchReviewFlow([self](std::string launchError) {
            if (launchError != ReviewFlow::NoError) {
                util::DebugLogError(fmt::format("LaunchReviewFlow error: {0}", launchError));
                return;
            }
            // Checked again, because the popup may also go while the second step is running.
            if (auto* popup = self.get()) popup->PlayHideAnimation();
        });
    });
}

void RateUsPopup::OnClickDislikeButtonHandler() {
    SoundSystem::PlaySound("common_Close_Sound");
    dislikeButton->interactable = false;
    services::GamePlayStatistics::DialogRateUs(count, DISLIKE);
    PlayHideAnimation();
}

// Only the close button reports LATER. Like and dislike call PlayHideAnimation directly, so they
// do not send a second answer.
void RateUsPopup::OnClickClose() {
    services::GamePlayStatistics::DialogRateUs(count, LATER);
    PopupClosing::OnClickClose();
}

void SupportGamePopup::load(const eng::Props& props) {
    PopupClosing::load(props);
    continueButton = &eng::bindChild<eng::Button>(node(), "ContinueButton");
}

void SupportGamePopup::onEnable() {
    PopupClosing::onEnable();
    click_ = continueButton->onClick.connect([this] { ConfirmButtonClickHandler(); });
}

void SupportGamePopup::onDisable() {
    PopupClosing::onDisable();
    click_.reset();
}

void SupportGamePopup::ConfirmButtonClickHandler() {
    // Set by the confirm button alone; closing the popup another way leaves the preference as it
    // was.
    eng::preferences().setInt(app::Prefs::SUPPORT_GAME_WAS_SHOWN, 1);
    PlayHideAnimation();
}

}  // namespace quorbel::qarn::ui
