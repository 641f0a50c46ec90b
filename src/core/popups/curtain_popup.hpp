#pragma once
// The curtain of every switch between board and map. A caller may rely on this: Show covers the
// screen, locks touches, fades the interface out and calls back once when covered; a second Show
// while a curtain exists is dropped. The curtain opens curtainStayClosedTime after the new mode
// reports itself active, fades the interface in and unlocks touches unless they were locked
// before it came.

#include <functional>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::ui {

class LockedTouchesView;

class CurtainPopup : public eng::Component {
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
    void HidePopup();

    void load(const eng::Props& props) override;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

private:
    void OnShowFinished();
    void OnHideFinished();
    void OnModeActive();
    eng::Task<> hideAfterStay(float seconds);

    std::vector<eng::Connection> popupEvents_;
};

}  // namespace quorbel::qarn::ui
