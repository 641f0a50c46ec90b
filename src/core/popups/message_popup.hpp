#pragma once
// What the popups of the online services that only tell the player something share: a title and
// a text from text keys set in the template. They close as every popup does; the situation that
// brought them up (the network coming back, the game updated) hides them too.
//   {"type": "NoInternetPopup", "titleKey": "label_NoInternetTitle", "textKey": "label_NoInternetText"}

#include <string>

#include "core/popups/popup_closing.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn::services {

class MessagePopup : public ui::PopupClosing {
public:
    void load(const eng::Props& props) override;

protected:
    void onCreate() override;

private:
    std::string titleKey_, textKey_;
    eng::Handle<eng::Label> title_, text_;
};

}  // namespace quorbel::qarn::services
