#pragma once
// The base of every task bar cell view: it keeps the record and the bar that bound it, plays the
// cell's "add", "show" and "hide" animations, and tells the bar how long to hold back its reload
// while it hides. The show plays on the view's first enable and whenever the board comes back;
// the add plays once for a record the bar marks as newly added, after any popup and the map have
// gone. The hide clip reports its start and end to the view; a subclass puts what must follow
// its removal in OnDestroyAnimationFinished. A newly added cell takes no taps from its bind until
// a moment after its add has played: the cells it pushed along were where the player aimed.

#include <string>

#include "engine/anim/animation_event_receiver.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "meta/task_bar/task_bar_cell_data.hpp"

namespace quorbel::qarn::tutorial {
class TutorialMarkedUIElement;
}

namespace quorbel::qarn::mg {

class TaskBarScrollController;

class TaskBarCellView : public eng::Component, public eng::AnimationEventReceiver {
public:
    static constexpr const char* ADD_CELL_TRIGGER = "add";
    static constexpr const char* SHOW_CELL_TRIGGER = "show";
    static constexpr const char* DESTROY_CELL_TRIGGER = "hide";
    static constexpr const char* HIDDEN_STATE = "hidden";
    static constexpr const char* IDLE_STATE = "idle";

    float destroyAnimationDelay = 0.5f;
    /// How long after its add a newly added cell still lets a tap go untaken.
    float arrivalHoldSeconds = 0.35f;
    int cellWidth = 230;

    /// Template properties: "destroyAnimationDelay", "arrivalHoldSeconds", "cellWidth".
    void load(const eng::Props& props) override;

    virtual void SetData(TaskBarCellDataPtr data, TaskBarScrollController* bar);
    virtual void PlayDestroyAnimation();
    virtual void OnDestroyAnimationStarted() {}
    virtual void OnDestroyAnimationFinished();

    void PlayShowAnimation();
    void PlayAddAnimation();
    void CheckPlayAddAnimation();

    const TaskBarCellData* data() const { return _taskBarCellData.get(); }
    /// The cell template this view was made from; the bar reuses a view only for its own kind.
    std::string boundTemplate;
    bool isDestroyAnimationPlaying() const { return destroyAnimationIsPlaying; }
    /// Whether the cell takes touches: off from the start of its hide until it is bound again.
    void SetTouchable(bool touchable);

    void onAnimationEvent(std::string_view name) override;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

    /// Waits while a popup is up or the map is shown, then sets the trigger.
    static eng::Task<> triggerWhenBoardIsClear(eng::Handle<TaskBarCellView> self, const char* trigger);
    eng::Task<> checkPlayAddAnimationRoutine();
    bool isArriving() const;
    void HoldTapsWhileArriving(bool hold);

    eng::Animator* _animator = nullptr;
    eng::CanvasGroup* _group = nullptr;
    tutorial::TutorialMarkedUIElement* _tutorialMarkedUIElement = nullptr;
    eng::Handle<TaskBarScrollController> _taskBarScrollController;
    TaskBarCellDataPtr _taskBarCellData;
    bool isFirstShow = true;
    bool destroyAnimationIsPlaying = false;
    bool arrivalHeld_ = false;
    eng::Connection mergeShown_;
};

}  // namespace quorbel::qarn::mg
