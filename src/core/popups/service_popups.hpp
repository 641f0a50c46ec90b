#pragma once
// The popups of the online services that have no choices of their own: no network connection,
// and an update required (a forced update, or a save written by a newer game). Each may be
// asked for before the game systems exist; without its template it only logs.
// They are in core, below the loading screen and the HUD that show them as the backend does.

#include <string>

#include "core/popups/base_popup.hpp"
#include "core/popups/message_popup.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn::services {

/// The no-network message: shown while the backend cannot be reached, hidden when it can again.
class NoInternetPopup : public ui::BasePopup<NoInternetPopup, MessagePopup> {
public:
    static constexpr std::string_view className = "NoInternetPopup";
    /// The popup when it is the one shown, else a fresh one in place of whatever is shown.
    static NoInternetPopup* ShowIfNeeded();
};

/// The update button opens the game's store page (a setting). Only an update takes it away: a tap
/// beside it does nothing.
class UpdateRequiredPopup : public ui::BasePopup<UpdateRequiredPopup> {
public:
    static constexpr std::string_view className = "UpdateRequiredPopup";
    static std::string storePageUrl;
    /// Shows it unless it is the popup shown already.
    static UpdateRequiredPopup* Show(bool hideCurrentVisiblePopup = true, bool instantAction = true,
                                     TargetCanvases targetCanvas = TargetCanvases::Default);
    void load(const eng::Props& props) override;
    void OnClickUpdate();

protected:
    void onCreate() override;
    void onDisable() override;
    void SetButtonCallbacks() override;
    void OnShowAnimationFinished() override {}

private:
    eng::Handle<eng::Button> updateButton_;
    eng::Handle<eng::Label> title_, text_, buttonLabel_;
    eng::Connection click_;
};

}  // namespace quorbel::qarn::services
