#pragma once
// The HUD icon of the current special event: the kind's picture (the first child of "Views"
// whose name starts with the event id) and its countdown, fed by the pre-start ticks before the
// start and by the event ticks after it. It fades in with a little punch when it appears, shrinks
// and fades away when the finished screen starts, and is simply gone while no event is running or
// counting down (or during the very first event's countdown); a tap opens the event's screen.
// "Content" carries a CanvasGroup for the fades. On the board a running event's task-bar cell
// stands in for it: a CanvasGroup on the icon's own node, when there is one, keeps it unseen and
// untouchable there, since it would cover the bar's last cell.
//   {"type": "SpecialEventIcon"}

#include <string>

#include "core/visualisation_info.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn {

class SpecialEventIcon : public eng::Component {
public:
    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
    void onLateUpdate(float dt) override;

private:
    void refresh();
    void showTimer(const db::orm::QarnTimer& timer, bool preStart);
    void tapped();
    void arrived(const signals::gamestate::VisualisationInfo& info);
    void PlayShowAnimation();
    void PlayHideAnimation();
    void hideAtOnce();

    std::string eventID_;
    std::int32_t propID_ = 0;
    bool preStart_ = false;
    eng::Handle<eng::Label> timer_;
    eng::Handle<eng::Node> views_, content_;
    eng::Handle<eng::Button> button_;
    eng::Handle<eng::CanvasGroup> group_, modeGroup_;
    eng::Tween show_, hide_;
    bool active_ = false;
};

}  // namespace quorbel::qarn
