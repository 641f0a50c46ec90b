#pragma once
// The popups of the online services that have no choices of their own: no network connection,
// and an update required (a forced update, or a save written by a newer game). Each may be
// asked for before the game systems exist; without its template it only logs.

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::services {

/// The no-network message (a MessagePopup): shown while the backend cannot be reached.
class NoInternetPopup {
public:
    static void ShowIfNeeded();
    static void Hide();
};

/// The update button opens the game's store page (a setting).
class UpdateRequiredPopup : public eng::Component {
public:
    static std::string storePageUrl;
    static void Show(bool hideCurrentVisiblePopup, bool instantAction);
    void load(const eng::Props& props) override;
    void OnClickUpdate();

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    eng::Handle<eng::Button> updateButton_;
    eng::Handle<eng::Label> title_, text_, buttonLabel_;
    eng::Connection click_;
};

void registerServiceComponents();

}  // namespace quorbel::qarn::services
