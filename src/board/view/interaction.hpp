#pragma once
// The global input gate of the game scene: finger events reach the board and the map only while
// no popup or message is shown and touches are not locked.

#include "engine/scene/component.hpp"

namespace quorbel::qarn {

class Interaction : public eng::Component {
protected:
    void onCreate() override;
};

}  // namespace quorbel::qarn
