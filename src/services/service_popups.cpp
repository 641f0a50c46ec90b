#include "services/service_popups.hpp"

namespace quorbel::qarn::services {

void NoInternetPopup::ShowIfNeeded() {
    // PENDING
}

void UpdateRequiredPopup::Show(bool hideCurrentVisiblePopup, bool instantAction) {
    // PENDING
}

}  // namespace quorbel::qarn::services
