#pragma once
// One task of the tree: its id, a level badge, a yellow background for an auto-complete task,
// one state mark (completed, open, locked, or no task) refreshed whenever the cell is enabled,
// icons for its start and end dialogues and cutscenes, and its details while selected. A tap
// asks the tree to flip the selection.

#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::devtools {

class TaskInfo;

class TaskTreeCell : public eng::Component {
public:
    enum class State { Complete, Unlocked, Locked, NotExist };
    using Callback = std::function<void(TaskTreeCell&, bool selected)>;

    const db::propSO::Task* Task = nullptr;

    void Init(const db::propSO::Task* task, float x, float y, Callback callback);
    void setSelected(bool selected);
    bool isSelected() const { return isSelected_; }
    State state() const { return state_; }
    /// The cell's place in the tree's content (its anchored position).
    glm::vec2 position() const;
    void setPosition(glm::vec2 p);
    float height() const;

    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void refreshState();
    void setIcons();

    Callback callbackClick_;
    bool isSelected_ = false;
    State state_ = State::NotExist;
    eng::Handle<eng::RectTransform> rect_;
    eng::Handle<eng::Button> button_;
    eng::Handle<eng::Label> nameText_, requiredLevelText_;
    eng::Handle<eng::Image> bgImage_;
    eng::Handle<eng::Node> requiredLevelGO_, stateComplete_, stateLocked_, stateUnlocked_, stateNotExist_;
    eng::Handle<eng::Node> iconDialogStart_, iconDialogEnd_, iconCutsceneStart_, iconCutsceneEnd_;
    eng::Handle<TaskInfo> taskInfo_;
    eng::Connection click_;
};

}  // namespace quorbel::qarn::devtools
