#pragma once
// Base of every control of the developer panel: it binds the button named `Button` (when the
// template has one) and listens to its click only while enabled. A dangerous control (it can
// wreck a save or the statistics) is shown only with the panel's safe mode off.

#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/event.hpp"

namespace quorbel::qarn::devtools {

class MockControl : public eng::Component {
public:
    virtual bool dangerous() const { return false; }

    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
    void onDisable() override;
    /// The control's own button was tapped.
    virtual void onTap() {}
    /// Binds further buttons to handlers while enabled.
    void onClickWhileEnabled(eng::Button& button, std::function<void()> handler);
    /// Tints the control's button image (its state colour).
    void paint(std::uint32_t rgb);

    eng::Handle<eng::Button> button;
    eng::Handle<eng::Image> buttonImage;

private:
    struct Binding {
        eng::Handle<eng::Button> button;
        std::function<void()> handler;
    };
    std::vector<Binding> bindings_;
    std::vector<eng::Connection> clicks_;
};

}  // namespace quorbel::qarn::devtools
