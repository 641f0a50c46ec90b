#pragma once
// The HUD icon of the current special event: the kind's picture (the first child of "Views"
// whose name starts with the event id) and its countdown, fed by the pre-start ticks before the
// start and by the event ticks after it. It fades in with a little punch when it appears, shrinks
// and fades away when the finished screen starts, and is simply gone while no event is running or
// counting down (or during the very first event's countdown); a tap opens the event's screen.
// "Content" carries a CanvasGroup for the fades. On the board a running event's task-bar cell
// stands in for it: a CanvasGroup on the icon's own node, when there is one, keeps it unseen and
// untouchable there, since it would cover the bar's last cell. The countdown before the start has
// no cell, so on the board it moves to the side column beside the field ("boardAnchor", at
// "boardScale"), clear of the task bar; on the map it keeps its authored place.
//   {"type": "SpecialEventIcon", "boardAnchor": [0.075, 0.735], "boardScale": 0.82}

#include <string>

#include <glm/vec2.hpp>

#include "core/ui/toolkit.hpp"
#include "core/visualisation_info.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "state/records/story.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn {

class SpecialEventIcon : public ui::BaseIcon {
public:
    void load(const eng::Props& props) override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;
    /// The id of the event whose picture shows; empty while the icon is gone.
    const std::string& GetCurrentIconSeTextId() const { return eventID_; }

protected:
    void onEnable() override;
    void onLateUpdate(float dt) override;

private:
    /// Decides what the icon shows: nothing, the countdown to the start or the event's own.
    void RefreshIcons();
    /// The kind's picture for `row` and its countdown; a new event fades in.
    void InitAndShowSpecialEventIcon(const db::orm::SpecialEvent& row, bool preStart);
    void showTimer(const db::orm::QarnTimer& timer, bool preStart);
    void OnSpecialEventIconClicked();
    void arrived(const signals::gamestate::VisualisationInfo& info);
    void hideAtOnce();
    void place(bool onBoard);

    std::string eventID_;
    std::int32_t propID_ = 0;
    bool preStart_ = false;
    eng::Handle<eng::Label> timer_;
    eng::Handle<eng::Node> views_, content_;
    eng::Handle<eng::Button> button_;
    eng::Handle<eng::CanvasGroup> group_, modeGroup_;
    eng::Tween show_, hide_;
    eng::RectTransform* rect_ = nullptr;
    glm::vec2 mapAnchorMin_{0.5f, 0.5f}, mapAnchorMax_{0.5f, 0.5f}, boardAnchor_{0.075f, 0.735f};
    float boardScale_ = 0.82f;
    bool onBoard_ = false;
};

}  // namespace quorbel::qarn
