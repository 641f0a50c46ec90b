#pragma once
// The terms of service, shown once before the first game: its confirm button remembers the
// answer on the device and hides the popup; there is no other way to close it.

#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class Button;
class Label;
}  // namespace eng

namespace quorbel::qarn::ui {

class TermsOfServicePopup : public eng::Component {
public:
    void load(const eng::Props& props) override;
    void confirm();

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    eng::Handle<eng::Button> confirm_;
    eng::Handle<eng::Label> title_, text_, confirmLabel_;
    eng::Connection click_;
};

}  // namespace quorbel::qarn::ui
