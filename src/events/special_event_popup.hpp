#pragma once
// The screens of a special event: its countdown before the start, its start, its main screen,
// a level's reward screen and its end, each a popup of its own on the popup base and all sharing
// SpecialEventPopup. Each template holds a view per event kind, and the first child of "Views"
// whose name starts with the event id is shown. A screen opened for a meta action owns that
// action and ends it exactly once, however the screen goes away (closed, hidden by another
// popup, destroyed with its scene).
//   {"type": "SpecialEventMainPopup"}

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/popups/base_popup.hpp"
#include "core/popups/popup_closing.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/signals/signal.hpp"
#include "meta/meta_action_lease.hpp"
#include "state/records/story.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn {

class SpecialEventPopup : public ui::PopupClosing {
public:
    enum class Screen { PreStart, Start, Main, Finished };

    void load(const eng::Props& props) override;
    /// Shows `row` on this screen; `level` is the level rewarded (reward screens), else the row's.
    void Init(db::orm::SpecialEvent row, std::optional<std::int32_t> level, mg::MetaActionLease action);
    /// This reward screen pays the event's last level: when closed it queues the finished screen
    /// and stays under it until the finished screen has come in and hides it.
    void QueueFinishedScreenOnClose() { queuesFinished_ = true; }
    /// Goes without its close sound: the button off, the hide, its action ended.
    void ClosePopup();
    Screen screen() const { return screen_; }
    /// The level this screen pays, on a reward screen.
    std::optional<std::int32_t> rewardedLevel() const { return level_; }
    /// StarFallNight's main screen shown as a level's reward: its constellation completes.
    bool rewardMode() const;
    const db::orm::SpecialEvent& row() const { return row_; }

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    /// The close button: Play, Collect or Tap to continue, by screen.
    void OnClickClose() override;
    /// The show animation has ended: the close button works, and the screens this one covers go.
    void OnShowAnimationFinished() override;
    void OnHideAnimationFinished() override;

    /// Set by each screen's class; a reward screen is a main screen that pays a level.
    Screen screen_ = Screen::Main;

private:
    void redraw();
    /// The chosen view fills itself, as its event kind shows it.
    void fillView();
    void playSounds();
    void showTimer(const db::orm::QarnTimer& timer);
    /// The main screen's corner button: it goes without taking the player anywhere.
    void dismiss();
    /// The last reward screen's way out: the finished screen is queued and takes it away.
    void handOverToFinished();
    /// Closes after the paid chips have flown from the screen to the bottom panel; a close
    /// during the flight cuts it short.
    eng::Task<> RewardFlightRoutine();
    /// Ends a running flight at once: its pictures go and the screen counts as paid.
    void landRewardFlight();
    /// The flight is over (flown or cut short): the pocket counts the chips and the screen goes.
    void endRewardFlight();
    /// A reward screen, once shown: after a pause its view's effects play, and their timeline
    /// starts the flight (a tap on Collect starts it sooner).
    eng::Task<> rewardEffects();
    void startRewardFlight();
    /// The start screen waits under the main screen, which hides it; without one it goes itself.
    eng::Task<> leaveStartScreen();
    static void hideShown(Screen screen, bool rewardScreens);

    static inline std::vector<eng::Handle<SpecialEventPopup>> shown_;
    /// The StarFallNight reward screen's tap: the next level's constellation, or the end.
    void SetNextLevelValues();

    db::orm::SpecialEvent row_;
    std::optional<std::int32_t> level_;
    mg::MetaActionLease action_;
    eng::Handle<eng::Label> title_, info_, timer_, level_label_, closeLabel_;
    eng::Handle<eng::Node> views_, view_;
    eng::Handle<eng::Button> close_, dismiss_;
    bool nextShown_ = false;
    bool flying_ = false;
    std::vector<eng::Handle<eng::Node>> flights_;
    bool snapshotTaken_ = false;
    bool finishedTimer_ = false;
    bool queuesFinished_ = false;
    bool paysRewards_ = false;
    float startEffectsDelay_ = 1.f;
    eng::Connection effectsMarkers_;  // the finished screen counts down the rest of its period
};

/// The countdown to an event's start (meta action 19, or the HUD icon during the pre-start).
class SpecialEventPreStartPopup final : public ui::BasePopup<SpecialEventPreStartPopup, SpecialEventPopup> {
public:
    static constexpr std::string_view className = "SpecialEventPreStartPopup";
    SpecialEventPreStartPopup() { screen_ = Screen::PreStart; }
};

/// The event has started (meta action 14): it waits under the main screen, which hides it.
class SpecialEventStartPopup final : public ui::BasePopup<SpecialEventStartPopup, SpecialEventPopup> {
public:
    static constexpr std::string_view className = "SpecialEventStartPopup";
    SpecialEventStartPopup() { screen_ = Screen::Start; }
};

/// The event's main screen (meta action 15, the icon, the cell, the overview), and StarFallNight's
/// reward screen.
class SpecialEventMainPopup final : public ui::BasePopup<SpecialEventMainPopup, SpecialEventPopup> {
public:
    static constexpr std::string_view className = "SpecialEventMainPopup";
    SpecialEventMainPopup() { screen_ = Screen::Main; }
};

/// A level's reward screen of BeachChillOut and MagicLights: its chips fly to the bottom panel.
class SpecialEventRewardPopup final : public ui::BasePopup<SpecialEventRewardPopup, SpecialEventPopup> {
public:
    static constexpr std::string_view className = "SpecialEventRewardPopup";
    SpecialEventRewardPopup() { screen_ = Screen::Main; }
};

/// The event is over (meta action 16): it takes the main and reward screens away.
class SpecialEventFinishedPopup final : public ui::BasePopup<SpecialEventFinishedPopup, SpecialEventPopup> {
public:
    static constexpr std::string_view className = "SpecialEventFinishedPopup";
    SpecialEventFinishedPopup() { screen_ = Screen::Finished; }
};

}  // namespace quorbel::qarn
