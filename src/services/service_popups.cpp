#include "services/service_popups.hpp"

#include "services/message_popup.hpp"

namespace quorbel::qarn::services {

void NoInternetPopup::ShowIfNeeded() { MessagePopup::showOnce("NoInternetPopup", false, false); }

void UpdateRequiredPopup::Show(bool hideCurrentVisiblePopup, bool instantAction) {
    // PENDING: its button opens the store page once the store service lands.
    MessagePopup::showOnce("UpdateRequiredPopup", hideCurrentVisiblePopup, instantAction);
}

}  // namespace quorbel::qarn::services
