#pragma once
// The small round number badge of the tasks button and its rows. A caller may rely on Show and
// Hide switching only the badge's own object, and on SetNumber writing the plain decimal value
// into its "Number" label when the badge carries one.

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::mg {

class BadgeView : public eng::Component {
public:
    void load(const eng::Props& props) override;

    void SetNumber(int value);
    void Show();
    void Hide();

private:
    bool _withNumber = false;
    eng::Handle<eng::Label> _numberText;
};

}  // namespace quorbel::qarn::mg
