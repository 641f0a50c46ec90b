/*
 * Keeps the tasks button's badge in step with the task model and runs its glow and its tap.
 * Enabling the button and each board or task signal start RefreshView, which recounts instead of
 * adjusting the old number. The glow is separate: a new map marker starts it, and a delayed call
 * or disabling the button ends it.
 */
#include "meta/aggregator/tasks_aggregator_button.hpp"

#include "core/app_info.hpp"
#include "core/sound_system.hpp"
#include "core/ui/interaction.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "meta/aggregator/badge_view.hpp"
#include "meta/aggregator/tasks_aggregator_popup.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::mg {

void TasksAggregatorButton::load(const eng::Props& props) {
    _effectDuration = props.get("effectDuration", _effectDuration);
    _badgeView = &eng::bindChild<BadgeView>(node(), "Badge");
    _newTaskEffect = &eng::bindNode(node(), "NewTaskEffect");
}

void TasksAggregatorButton::onCreate() {
    _btn = node().component<eng::Button>();
    HideEffect();
}

void TasksAggregatorButton::onEnable() {
    if (auto* b = _btn.get()) click_ = b->onClick.connect([this] { OnClickHandler(); });
    // Brings the badge up to date at once, since the signals below report only later changes.
    refresh();
    listen<signals::FieldCellWasChangedSignal>([this](const auto&) { refresh(); });
    listen<signals::CompleteTaskSignal>([this](const db::propSO::Task*) { refresh(); });
    listen<signals::InsertTaskSignal>([this](const db::propSO::Task*, bool) { refresh(); });
    listen<signals::InsertTaskIconOnMapSignal>([this] { ShowEffect(); });
}

void TasksAggregatorButton::onDisable() {
    click_ = {};
    HideEffect();
}

eng::Task<> TasksAggregatorButton::RefreshView() {
    // Several board changes in one frame each read the count once the frame has settled.
    co_await eng::nextFrame();
    auto* meta = AppInfo::metaSystem();
    const int n = meta ? meta->tasksSystem().GetCountTaskTargetsAvailable() : 0;
    auto* badge = _badgeView.get();
    if (!badge) co_return;
    // Without a meta system or an available task this is 0 and the badge hides; a count of 3 shows
    // "3".
    shown_ = meta && n > 0 ? n : 0;
    if (shown_ > 0) {
        badge->SetNumber(n);
        badge->Show();
    } else {
        badge->Hide();
    }
}

void TasksAggregatorButton::ShowEffect() {
    if (auto* fx = _newTaskEffect.get()) fx->setActive(true);
    // The previous timer would end the new glow early: with 3 seconds and markers at 0 and 2, the
    // glow must last until 5, not stop at 3.
    hideEffect_.kill();
    eng::Handle<TasksAggregatorButton> self(this);
    hideEffect_ = eng::tween::delayedCall(_effectDuration, [self] {
                      // The handle is checked when the delay ends, so the call does nothing if the
                      // button no longer exists.
                      if (auto* b = self.get()) b->HideEffect();
                  }).link(*this);
}

void TasksAggregatorButton::HideEffect() {
    // Ends the pending call too, so hiding by hand or by disabling leaves no timer behind to cut a
    // later glow short.
    hideEffect_.kill();
    if (auto* fx = _newTaskEffect.get()) fx->setActive(false);
}

void TasksAggregatorButton::OnClickHandler() {
    SoundSystem::PlaySound("common_Click_Sound");
    startRoutine(OnClickRoutine());
}

eng::Task<> TasksAggregatorButton::OnClickRoutine() {
    if (auto* b = _btn.get()) co_await Interaction::WaitForButtonAnimationRoutine(*b, 0.4f);
    // ShowIfNeeded may give no view, and then nothing is filled. The meta system may be null; Init
    // handles that by hiding the popup.
    if (auto* view = TasksAggregatorPopup::ShowIfNeeded()) view->Init(AppInfo::metaSystem());
}

}  // namespace quorbel::qarn::mg
