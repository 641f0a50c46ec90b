/*
 * Gates finger input: each engine finger event is passed on as its Interaction counterpart or,
 * while a popup is visible, held back and answered with InteractionShowPopupSignal instead.
 */
#include "board/view/interaction.hpp"

#include "engine/input/fingers.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"

namespace quorbel::qarn {

bool Interaction::IsPopupShown() {
    auto* popup = eng::popups().current();
    return popup && popup->visible();
}

template <class Out>
void Interaction::relay(const eng::Finger& f) {
    if (IsPopupShown()) {
        // Events without the down flag still announce the popup but do not count as a tutorial
        // tap.
        if (f.down) TapAnyTutorialSignal::dispatch("meta");
        InteractionShowPopupSignal::dispatch();
        return;
    }
    Out::dispatch(f);
}

void Interaction::onEnable() {
    listen<eng::FingerTapSignal>([this](const eng::Finger& f) { relay<InteractionFingerTapSignal>(f); });
    listen<eng::FingerSwipeSignal>([this](const eng::Finger& f) { relay<InteractionFingerSwipeSignal>(f); });
    listen<eng::FingerDownSignal>([this](const eng::Finger& f) { relay<InteractionFingerDownSignal>(f); });
    listen<eng::FingerUpdateSignal>([this](const eng::Finger& f) { relay<InteractionFingerUpdateSignal>(f); });
    listen<eng::FingerUpSignal>([this](const eng::Finger& f) { relay<InteractionFingerUpSignal>(f); });
}

}  // namespace quorbel::qarn
