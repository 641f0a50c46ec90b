#pragma once
// The tasks button of the HUD: its badge counts the open story tasks the player can afford now,
// and a short glow plays whenever a new task marker appears on the map (the last marker restarts
// its time). A tap opens the list of open story tasks once the button's press has played.

#include "engine/anim/tween.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::mg {

class BadgeView;

class TasksAggregatorButton : public eng::Component {
public:
    void load(const eng::Props& props) override;

    void ShowEffect();
    void HideEffect();
    void OnClickHandler();
    /// How many tasks the badge shows now; 0 when it is hidden.
    int shownNumber() const { return shown_; }

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    void refresh() { startRoutine(RefreshView()); }
    eng::Task<> RefreshView();
    eng::Task<> OnClickRoutine();

    eng::Handle<BadgeView> _badgeView;
    eng::Handle<eng::Node> _newTaskEffect;
    float _effectDuration = 3.0f;
    eng::Handle<eng::Button> _btn;
    eng::Tween hideEffect_;
    eng::Connection click_;
    int shown_ = 0;
};

}  // namespace quorbel::qarn::mg
