#include "core/popups/curtain_popup.hpp"

namespace quorbel::qarn::ui {

void CurtainPopup::Show(Scene sceneFrom, Scene sceneTo, std::function<void()> onCovered) {
    if (onCovered) onCovered();  // PENDING
}

}  // namespace quorbel::qarn::ui
