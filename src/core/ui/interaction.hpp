#pragma once
// The input gate of the board: finger events pass on to the board only while no popup and no
// missing-resource message is shown; a dropped event fires the show-popup action instead, on
// which a lifted chip goes home. A caller may rely on this: the gate's signals carry the
// finger library's events unchanged and in its order, and nothing passes while it is off.

#include <memory>

#include "core/signals/tap_any_signal.hpp"
#include "engine/async/task.hpp"
#include "engine/fwd.hpp"
#include "engine/input/finger.hpp"
#include "engine/input/fingers.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn {

struct InteractionFingerTapSignal : eng::Signal<InteractionFingerTapSignal, eng::Finger> {};
struct InteractionFingerSwipeSignal : eng::Signal<InteractionFingerSwipeSignal, eng::Finger> {};
struct InteractionFingerDownSignal : eng::Signal<InteractionFingerDownSignal, eng::Finger> {};
struct InteractionFingerUpdateSignal : eng::Signal<InteractionFingerUpdateSignal, eng::Finger> {};
struct InteractionFingerUpSignal : eng::Signal<InteractionFingerUpSignal, eng::Finger> {};
/// A finger event was dropped because a popup or message is on screen.
struct InteractionShowPopupSignal : eng::Signal<InteractionShowPopupSignal> {};

class Interaction : public eng::Component {
public:
    /// True while a popup or message covers the game, so touches must not reach it.
    static bool IsPopupShown();
    /// A popup is the current one, or the missing-resource message is up.
    static bool IsPopupOrMessageVisible();
    /// Shows the busy spinner, which locks touches itself; and hides it.
    static void BlockUserInputWithThrobber();
    static void UnblockUserInputWithThrobber();
    /// Fades the interface root (the parent of the top panel) in or out; a new fade replaces the last.
    static void SetVisibleHUDElements(bool isVisible, float duration);
    /// Switches finger input on or off and sends the matching touch signal.
    static void SetPlayerInputActivity(bool isActive);

    /// Holds the player's input off for as long as it lives, apart from the switch above and
    /// from every other hold: the input comes back only when the switch is on and the last hold
    /// has gone, so one waiting routine never gives back a lock another still needs. The touch
    /// signals follow the whole: locked with the first hold, unlocked with the last.
    class InputHold {
    public:
        InputHold();
        ~InputHold();
        InputHold(InputHold&& other) noexcept = default;
        InputHold& operator=(InputHold&& other) noexcept;
        InputHold(const InputHold&) = delete;
        InputHold& operator=(const InputHold&) = delete;

    private:
        void release();
        std::unique_ptr<eng::Fingers::Lock> lock_;
    };
    /// Lets the player use the bottom panel, or not.
    static void SetBottomPanelInteractable(bool isInteractable);
    /// Waits for a button's click animation (scaled by the factor) before acting on the click;
    /// ends at once for a button without one.
    static eng::Task<> WaitForButtonAnimationRoutine(const eng::Button& button, float timeScaleKoef = 1.0f);

    void onEnable() override;

private:
    template <class Out>
    void relay(const eng::Finger& f);
};

}  // namespace quorbel::qarn
