#pragma once
// Marks a popup whose close by the overlay the tutorial may block: blockIsActive turns true the
// first time the tutorial sets the popup's close blocking, whatever value it sets.

#include "engine/scene/component.hpp"

namespace quorbel::qarn::tutorial {

class TutorialPopupCloseBlocker : public eng::Component {
public:
    bool blockIsActive = false;
};

}  // namespace quorbel::qarn::tutorial
