/*
 * Builds the tree of cells in stages and then answers selection, scrolling and jump clicks. Cells
 * are placed first, links and chapter frames follow because they look the cells up, and the view
 * scrolls to the current task last. tasksMap_ finds a cell by task name, while cellsLines_ keeps
 * the rows that are laid out again whenever the selection changes. The long routines are static
 * coroutines that reach the tree through a handle, since it may be gone when they resume.
 */
#include "devtools/tree/tasks_tree.hpp"

#include <algorithm>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "devtools/tree/chapters_buttons_panel.hpp"
#include "devtools/tree/chapters_tasks_tree.hpp"
#include "devtools/tree/jump_map_rebuild.hpp"
#include "devtools/tree/link_cells.hpp"
#include "devtools/tree/task_tree_cell.hpp"
#include "devtools/tree/task_tree_layout.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"
#include "state/config/config_store.hpp"

namespace quorbel::qarn::devtools {

namespace {

// The pointers are borrowed from the config. Without a config or its content the list is empty,
// and the tree is then built with no rows.
std::vector<const db::propSO::Task*> allTasks() {
    std::vector<const db::propSO::Task*> tasks;
    if (auto* conf = AppInfo::conf(); conf && conf->content)
        for (const auto& t : conf->content->tasks.all()) tasks.push_back(t.get());
    return tasks;
}

std::vector<const db::propSO::Chapter*> allChapters() {
    std::vector<const db::propSO::Chapter*> chapters;
    if (auto* conf = AppInfo::conf(); conf && conf->content)
        for (const auto& c : conf->content->chapters.all()) chapters.push_back(c.get());
    return chapters;
}

}  // namespace

void TasksTree::load(const eng::Props& props) {
    linkCellsTemplate = props.get("linkCellsTemplate", std::string("devtools/tree/link"));
    taskTreeCellTemplate = props.get("taskTreeCellTemplate", std::string("devtools/tree/task_cell"));
    y_ = props.get("startY", 0.f);
    scrollRect_ = &eng::bindChild<eng::ScrollView>(node(), "Scroll");
    content_ = &eng::bindChild<eng::RectTransform>(node(), "Scroll/Content");
    linksParent_ = &eng::bindChild<eng::RectTransform>(node(), "Scroll/Content/Links").node();
    cellsParent_ = &eng::bindChild<eng::RectTransform>(node(), "Scroll/Content/Cells").node();
    chaptersTasksTree_ = &eng::bindChild<ChaptersTasksTree>(node(), "Scroll/Content/Chapters");
    chaptersButtonsPanel_ = &eng::bindChild<ChaptersButtonsPanel>(node(), "ChapterButtons");
    closeBtn_ = &eng::bindChild<eng::Button>(node(), "Close");
    gotoBtn_ = &eng::bindChild<eng::Button>(node(), "GoTo");
    completeBtn_ = &eng::bindChild<eng::Button>(node(), "Complete");
    scrollRect_->zoomable = true;
    scrollRect_->minZoom = MIN_ZOOM;
    scrollRect_->maxZoom = MAX_ZOOM;
}

void TasksTree::onStart() {
    started_ = true;
    // A free routine: the build goes on when the screen is closed before it ends.
    eng::spawn(build(this));
}

// Before onStart there are no cells to scroll to; the first scroll is made by build as its last
// step.
void TasksTree::onEnable() {
    if (!started_) return;
    SetPositionToLastOpenedTask();
}

// Null for a task the layout left out, so callers have to test the result.
TaskTreeCell* TasksTree::cell(const std::string& taskName) const {
    const auto it = tasksMap_.find(taskName);
    return it == tasksMap_.end() ? nullptr : it->second.get();
}

// The handle is tested after every nextFrame, because the tree can be destroyed during the wait;
// no member may be touched between a wait and its test.
eng::Task<> TasksTree::build(eng::Handle<TasksTree> self) {
    self->clicks_.push_back(self->closeBtn_->onClick.connect([t = self] {
        if (t) t->OnClickClose();
    }));
    self->clicks_.push_back(self->gotoBtn_->onClick.connect([t = self] {
        if (t) t->OnClickGoTo();
    }));
    self->clicks_.push_back(self->completeBtn_->onClick.connect([t = self] {
        if (t) t->OnClickComplete();
    }));
    // Must run before linkCells and Fit: both work from tasksMap_, which is filled here.
    self->placeCells();
    co_await eng::nextFrame();
    if (!self) co_return;
    self->linkCells();
    self->currentTaskTreeCell_ = {};
    self->gotoBtn_->interactable = false;
    self->completeBtn_->interactable = false;
    // placeCells has moved y_ below the last row, so its negative is the content height: three
    // rows from a start of 0 leave y_ at -700, a height of 700.
    self->content_->setSizeDelta({self->contentWidth(), -self->y_});
    co_await eng::nextFrame();
    if (!self) co_return;
    const auto chapters = allChapters();
    self->chaptersTasksTree_->Init(chapters);
    self->chaptersTasksTree_->Fit(self->tasksMap_);
    self->chaptersButtonsPanel_->Init(chapters.size(), [t = self](int n) {
        if (t) t->OnScrollToChapter(n);
    });
    co_await eng::nextFrame();
    if (!self) co_return;
    // Set only once cells, links, chapter frames and chapter buttons are all in place.
    self->built_ = true;
    self->SetPositionToLastOpenedTask();
}

void TasksTree::placeCells() {
    y_ += TaskTreeLayout::FIRST_ROW_Y;
    for (const auto& row : TaskTreeLayout::place(allTasks())) {
        std::vector<eng::Handle<TaskTreeCell>> line;
        for (std::size_t k = 0; k < row.size(); ++k) {
            auto& n = eng::templates().instantiate(taskTreeCellTemplate, *cellsParent_);
            auto* c = n.component<TaskTreeCell>();
            c->Init(row[k], TaskTreeLayout::cellX(k, row.size()), y_,
                    [this](TaskTreeCell& clicked, bool selected) { OnSelected(clicked, selected); });
            // Takes every placed task, whatever its state; linkCells later walks these names in
            // placement order.
            unlockedTasks_.push_back(row[k]->name);
            tasksMap_[row[k]->name] = c;
            line.emplace_back(c);
        }
        cellsLines_.push_back(std::move(line));
        y_ -= TaskTreeLayout::ROW_SPACING;
        // The widest row decides: four cells need 2000. A widest row of two would need 1000, which
        // contentWidth raises to 1080.
        width_ = std::max(width_, TaskTreeLayout::CELL_SPACING * static_cast<float>(row.size()));
    }
}

// Draws one line for each pair of task and prerequisite, so a task with two prerequisites gets two
// lines. Prerequisites without a cell are skipped.
void TasksTree::linkCells() {
    for (const auto& name : unlockedTasks_) {
        auto* c = cell(name);
        if (!c || !c->Task) continue;
        for (const auto* required : c->Task->requiredCompletedTasks) {
            auto* other = required ? cell(required->name) : nullptr;
            if (!other) continue;
            auto& line = eng::templates().instantiate(linkCellsTemplate, *linksParent_);
            line.setSiblingIndex(0);
            line.component<LinkCells>()->Init(*c, *other);
        }
    }
}

bool TasksTree::goToEnabled() const { return currentTaskTreeCell_.get() != nullptr; }

// An auto-complete task can be jumped to but not completed from here, so this is stricter than
// goToEnabled.
bool TasksTree::completeEnabled() const {
    const auto* c = currentTaskTreeCell_.get();
    return c && c->Task && !c->Task->IsAutoComplete();
}

// The previous cell is cleared before the clicked one is set, so when both are the same cell the
// `selected` argument still decides its final state. currentTaskTreeCell_ has to change before the
// buttons and layRows, which read it, and the chapter frames are fitted last, to the cells' new
// positions.
void TasksTree::OnSelected(TaskTreeCell& clicked, bool selected) {
    if (auto* previous = currentTaskTreeCell_.get()) previous->setSelected(false);
    clicked.setSelected(selected);
    currentTaskTreeCell_ = selected ? &clicked : nullptr;
    gotoBtn_->interactable = goToEnabled();
    completeBtn_->interactable = completeEnabled();
    layRows();
    chaptersTasksTree_->Fit(tasksMap_);
}

void TasksTree::layRows() {
    int selectedRow = -1;
    // Testing `c` first keeps an empty handle from matching an empty selection, as both would give
    // null. With nothing selected the row stays -1 and all gaps are equal.
    for (std::size_t r = 0; r < cellsLines_.size(); ++r)
        for (const auto& c : cellsLines_[r])
            if (c && c.get() == currentTaskTreeCell_.get()) selectedRow = static_cast<int>(r);
    const auto ys = TaskTreeLayout::rowYs(cellsLines_.size(), selectedRow);
    for (std::size_t r = 0; r < cellsLines_.size(); ++r)
        for (auto& c : cellsLines_[r])
            if (auto* cell = c.get()) cell->setPosition({cell->position().x, ys[r]});
    const float last = ys.empty() ? 0 : ys.back();
    // Room for one more row is left under the last one. With three rows and the middle one
    // selected, the last is at -900 and the height is 1100.
    content_->setSizeDelta({contentWidth(), -(last - TaskTreeLayout::ROW_SPACING)});
}

// At least as wide as the screen, so that a narrow tree stands in the middle.
float TasksTree::contentWidth() const { return std::max(width_, MIN_CONTENT_WIDTH); }

// Content x is measured from the centre and y runs downward as negative, while scrollTo is given
// an offset from the top left, scaled by the zoom. With content 3000 wide, zoom 0.5 and a view of
// 1080 by 1920, the point (0, -2000) becomes (1500, 2000), then (750, 1000), and half the view is
// taken off to give (210, 40).
void TasksTree::scrollToContentPoint(glm::vec2 point, bool keepHorizontal) {
    auto* view = scrollRect_.get();
    if (!view) return;
    const float scale = content_->node().scale().y;
    const auto viewSize = view->node().component<eng::RectTransform>()->size();
    const glm::vec2 fromTopLeft{point.x + content_->size().x / 2, -point.y};
    // Has to be read before scrollTo, which moves both axes; afterwards only x is put back and the
    // new y is kept.
    const float keptX = view->normalizedPosition().x;
    view->scrollTo(fromTopLeft * scale - viewSize / 2.0f);
    if (keepHorizontal) view->setNormalizedPosition({keptX, view->normalizedPosition().y});
}

// Takes the first of the current tasks. Without a meta system, a current task or a cell for it,
// the view stays where it is.
void TasksTree::SetPositionToLastOpenedTask() {
    auto* conf = AppInfo::conf();
    if (!conf || !conf->metaSystem) return;
    const auto current = AppInfo::getCurrentTasks(AppInfo::TaskType::Task);
    if (current.empty() || !current.front()) return;
    // Only up or down: the tester keeps looking at the side of the tree they scrolled to.
    if (auto* c = cell(current.front()->name)) scrollToContentPoint(c->position(), true);
}

void TasksTree::OnScrollToChapter(int number) {
    // A chapter begins where the one before it ends: that line comes to the middle of the view,
    // a little left of the tree's middle. The first chapter begins at the tree's top.
    float begins = 0;
    // Chapters count from 1 and frames from 0, so chapter 3 starts at the bottom of frame 1: a top
    // of -700 and a height of 600 give -1300.
    if (number > 1) {
        const auto [top, height] = chaptersTasksTree_->frame(static_cast<std::size_t>(number - 2));
        begins = top - height;
    }
    scrollToContentPoint({-CHAPTER_VIEW_SHIFT, begins}, false);
}

// The task is taken from the cell at the click, so a later change of selection does not redirect a
// jump already under way.
void TasksTree::OnClickGoTo() {
    if (auto* c = currentTaskTreeCell_.get()) eng::spawn(goTo(this, c->Task, false));
}

void TasksTree::OnClickComplete() {
    if (auto* c = currentTaskTreeCell_.get()) eng::spawn(goTo(this, c->Task, true));
}

// The completion waits for the jump and the map's rebuild: both rewrite the task rows and the
// buildings that the completion's changes build on.
eng::Task<> TasksTree::goTo(eng::Handle<TasksTree> self, const db::propSO::Task* task, bool complete) {
    if (!task) co_return;
    // Without a meta system the jump is skipped, but the map rebuild and a requested completion
    // still go ahead.
    if (auto* conf = AppInfo::conf(); conf && conf->metaSystem)
        co_await conf->metaSystem->GoToTaskForCheats(task->name);
    co_await JumpMapRebuild::Run();
    // Does not depend on the tree: the completion is sent even if the tree was destroyed during
    // the waits. Only the closing below needs it.
    if (complete) signals::CompleteTaskSignal::dispatch(task);
    if (self) self->OnClickClose();
}

// Only hides the tree, so its cells and the selection are still there at the next showing.
void TasksTree::OnClickClose() { node().setActive(false); }

}  // namespace quorbel::qarn::devtools
