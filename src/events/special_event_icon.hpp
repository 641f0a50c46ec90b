#pragma once
// The HUD icon of the current special event: the kind's picture (the first child of "Views"
// whose name starts with the event id) and its countdown, fed by the pre-start ticks before the
// start and by the event ticks after it. Hidden while no event is pre-started or running, or
// once the current one is finished; a tap opens the event's screen.
//   {"type": "SpecialEventIcon"}

#include <string>

#include "core/visualisation_info.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"
#include "state/records/timers.hpp"

namespace eng {
class Label;
class Button;
class Node;
}  // namespace eng

namespace quorbel::qarn {

class SpecialEventIcon : public eng::Component {
public:
    void load(const eng::Props& props) override;

protected:
    void onEnable() override;

private:
    void refresh();
    void showTimer(const db::orm::QarnTimer& timer, bool preStart);
    void tapped();
    void arrived(const signals::gamestate::VisualisationInfo& info);

    std::string eventID_;
    std::int32_t propID_ = 0;
    bool preStart_ = false;
    eng::Handle<eng::Label> timer_;
    eng::Handle<eng::Node> views_, content_;
    eng::Handle<eng::Button> button_;
};

}  // namespace quorbel::qarn
