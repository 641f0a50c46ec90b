#pragma once
// A popup of the online services that only tells the player something: its title and text
// come from text keys set in its template; the player cannot close it, the situation does
// (the network comes back, or the game is updated).
//   {"type": "MessagePopup", "titleKey": "label_NoInternetTitle", "textKey": "label_NoInternetText"}

#include <string>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::services {

class MessagePopup : public eng::Component {
public:
    void load(const eng::Props& props) override;

    /// Shows the named popup unless it is the one already shown; false when there is no such popup.
    static bool showOnce(const std::string& popupName, bool hideCurrentVisiblePopup, bool instantAction);

protected:
    void onCreate() override;

private:
    std::string titleKey_, textKey_;
    eng::Handle<eng::Label> title_, text_;
};

}  // namespace quorbel::qarn::services
