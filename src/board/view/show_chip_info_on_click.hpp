#pragma once
// A small button on any view that shows a chip type (an order's wanted chips): a tap opens the
// chip hierarchy popup for that type. The owning view sets the type and may switch the button
// off; a switched-off button lets the tap through to what lies beneath it.
//   {"type": "ShowChipInfoOnClick", "showFromActivePopup": false}

#include <string>

#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"

namespace eng {
class Button;
}

namespace quorbel::qarn {

class ShowChipInfoOnClick : public eng::Component {
public:
    bool showFromActivePopup = false;

    void load(const eng::Props& props) override;
    void SetChipTextID(const std::string& chipTextID) { propTypeTextID = chipTextID; }
    const std::string& chipTextID() const { return propTypeTextID; }
    void SetButtonInteractable(bool interactable);
    bool isInteractable() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void OnClick();

    eng::Button* button = nullptr;
    std::string propTypeTextID;
    eng::Connection click_;
};

}  // namespace quorbel::qarn
