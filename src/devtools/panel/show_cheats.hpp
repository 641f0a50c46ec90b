#pragma once
// The key C shows or hides the developer panel. A C typed into a focused text field is text,
// not a toggle; the view is found by its name, inactive or not, anywhere under the scene.

#include <string>

#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::devtools {

/// Toggles the panel named `cheatsView` each time the key C goes down.
class ShowCheats : public eng::Component {
public:
    static constexpr int KEY_C = 'c';

    std::string cheatsView = "CheatsView";

    void ToggleCheatsView();
    void load(const eng::Props& props) override;

protected:
    void onUpdate(float dt) override;

private:
    eng::Node* view() const;
};

}  // namespace quorbel::qarn::devtools
