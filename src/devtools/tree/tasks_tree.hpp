#pragma once
// The developer's task tree: every story task as a cell, placed by TaskTreeLayout, with lines
// to its prerequisites, chapter frames and chapter buttons. It is built once, over four frames,
// the first time it is shown (closing it meanwhile does not stop the build); each later
// showing scrolls to the first open task and refreshes the cells' state marks. Selecting a
// cell opens its details and pushes the rows below it down; Go To jumps the game to the
// selected task and Complete jumps and then completes it. Zoom stays within 0.3 and 1.5.

#include <glm/vec2.hpp>

#include <map>
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "state/config/records.hpp"

namespace eng {
class ScrollView;
}  // namespace eng

namespace quorbel::qarn::devtools {

class ChaptersButtonsPanel;
class ChaptersTasksTree;
class TaskTreeCell;

class TasksTree : public eng::Component {
public:
    static constexpr float MIN_ZOOM = 0.3f, MAX_ZOOM = 1.5f;
    static constexpr float MIN_CONTENT_WIDTH = 1080;
    /// A chapter button leaves the content this far right of centred (content units, scaled by the zoom).
    static constexpr float CHAPTER_VIEW_SHIFT = 200;

    std::string linkCellsTemplate, taskTreeCellTemplate;

    bool built() const { return built_; }
    const std::vector<std::vector<eng::Handle<TaskTreeCell>>>& rows() const { return cellsLines_; }
    TaskTreeCell* cell(const std::string& taskName) const;
    TaskTreeCell* selected() const { return currentTaskTreeCell_.get(); }
    bool goToEnabled() const;
    bool completeEnabled() const;
    ChaptersTasksTree* chapterFrames() const { return chaptersTasksTree_.get(); }

    void OnSelected(TaskTreeCell& cell, bool selected);
    void OnScrollToChapter(int number);
    void SetPositionToLastOpenedTask();
    void OnClickGoTo();
    void OnClickComplete();
    void OnClickClose();

    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
    void onStart() override;

private:
    static eng::Task<> build(eng::Handle<TasksTree> self);
    static eng::Task<> goTo(eng::Handle<TasksTree> self, const db::propSO::Task* task, bool complete);
    void placeCells();
    void linkCells();
    void layRows();
    /// Brings a point of the content to the middle of the view, or (toTop) to its top edge.
    /// Brings a point of the content to the middle of the view; `keepHorizontal` moves it only up or down.
    void scrollToContentPoint(glm::vec2 point, bool keepHorizontal);
    float contentWidth() const;

    eng::Handle<eng::ScrollView> scrollRect_;
    eng::Handle<eng::RectTransform> content_;
    eng::Handle<eng::Node> linksParent_, cellsParent_;
    eng::Handle<ChaptersTasksTree> chaptersTasksTree_;
    eng::Handle<ChaptersButtonsPanel> chaptersButtonsPanel_;
    eng::Handle<eng::Button> closeBtn_, gotoBtn_, completeBtn_;
    std::vector<eng::Connection> clicks_;

    std::vector<std::string> unlockedTasks_;
    std::map<std::string, eng::Handle<TaskTreeCell>> tasksMap_;
    std::vector<std::vector<eng::Handle<TaskTreeCell>>> cellsLines_;
    float y_ = 0;
    float width_ = 0;
    eng::Handle<TaskTreeCell> currentTaskTreeCell_;
    bool started_ = false, built_ = false;
};

}  // namespace quorbel::qarn::devtools
