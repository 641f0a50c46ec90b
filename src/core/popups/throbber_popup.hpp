#pragma once
// The busy spinner shown while an online call runs. A caller may rely on this: while a spinner
// is alive touches are locked; showing it again reuses the live one, and HidePopup hides
// whichever is alive (nothing when none is). It stands on the popup base for its wiring, but it
// is never the current popup, takes no tap on its overlay and does not move the queues on when it
// has gone: it only covers a call.

#include <functional>

#include "core/popups/base_popup.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn::ui {

class ThrobberPopup : public BasePopup<ThrobberPopup> {
public:
    static constexpr std::string_view className = "ThrobberPopup";
    float rotationTime = 1.2f;

    /// The live spinner, or a new one shown.
    static eng::Popup* Show();
    /// Hides the live spinner, animated (the one shown last, also when an older one is still going).
    static void HidePopup();
    static eng::Popup* live();
    /// Shows or hides the spinner around a call, or hands that to `custom` when a scene shows its own.
    static void SetBusy(bool busy, const std::function<void(bool)>& custom = {});

    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void OnShowAnimationFinished() override {}
    void OnPopUpHideCompletedHandler() override {}

private:
    std::string trobberPath_ = "Trobber";
    eng::Tween tween_;
    // The lock is one flag: a lock someone else held before the spinner is theirs to release.
    bool touchesWereLocked_ = false;
};

}  // namespace quorbel::qarn::ui
