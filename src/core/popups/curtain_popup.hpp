#pragma once
// The curtain of every switch between board and map. A caller may rely on this: Show covers the
// screen, locks touches, fades the interface out and calls back once when covered; a second Show
// while a curtain exists is dropped. The curtain opens curtainStayClosedTime after the new mode
// reports itself active, fades the interface in and unlocks touches unless they were locked
// before it came. It stands on the popup base for its wiring, but as a transition it is never the
// current popup, takes no tap on its overlay and does not move the queues on when it has gone.

#include <functional>

#include "core/popups/base_popup.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn::ui {

class LockedTouchesView;

class CurtainPopup : public BasePopup<CurtainPopup> {
public:
    /// Scenes as the analytics name them; carried, not used.
    enum class Scene { city = 3, merge = 4 };
    static constexpr std::string_view className = "CurtainPopup";

    float curtainStayClosedTime = 0.3f;

    static void Show(Scene sceneFrom, Scene sceneTo, std::function<void()> callbackAction);
    /// True when no curtain is alive, else whether it has hidden.
    static bool IsHidden();
    /// The curtain unlocks touches when it opens, even if they were locked when it came.
    static void SetUnlockedTouchesOnHideFinished();
    /// Opens this curtain, animated.
    void HidePopup();

    void load(const eng::Props& props) override;

protected:
    void onCreate() override;
    void onEnable() override;

    /// Covered: the switch runs behind it.
    void OnShowAnimationFinished() override;
    /// Open again: the interface fades in and touches come back.
    void OnPopUpHideCompletedHandler() override;

private:
    void OnModeActive();
    eng::Task<> hideAfterStay(float seconds);
};

}  // namespace quorbel::qarn::ui
