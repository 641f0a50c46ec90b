#pragma once
// The global input gate of the game scene: finger events reach the board and the map only while
// no popup or message is shown and touches are not locked. Its statics are what the interface
// layer calls: the busy spinner and the fade of the whole interface.

#include "engine/anim/tween.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn {

class Interaction : public eng::Component {
public:
    /// Shows the busy spinner, which locks touches itself.
    static void BlockUserInputWithThrobber();
    static void UnblockUserInputWithThrobber();
    /// Fades the interface root (the parent of the top panel) in or out; a new fade replaces the last.
    static void SetVisibleHUDElements(bool isVisible, float duration);
    /// A popup is the current one, or the missing-resource message is up.
    static bool IsPopupOrMessageVisible();
    /// Switches finger input on or off and sends the matching touch signal.
    static void SetPlayerInputActivity(bool isActive);

protected:
    void onCreate() override;
};

}  // namespace quorbel::qarn
