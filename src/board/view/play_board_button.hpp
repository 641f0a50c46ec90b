#pragma once
// The map's way onto the board: a button that asks the mode selector for the board and shows
// itself only while the map is the shown mode.

#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn {

class PlayBoardButton : public eng::Component {
public:
    void load(const eng::Props& props) override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate(float dt) override;

private:
    eng::Button* button_ = nullptr;
    eng::Connection click_;
};

}  // namespace quorbel::qarn
