/*
 * Draws one frame per chapter beside the task cells and colours its number by the saved state.
 * Init() creates the frames, and Fit() stretches them once the task cells have their positions,
 * since it reads those positions and heights. Afterwards frame() gives back the top and height
 * that Fit() stored in each frame's transform. Frames and chapters are matched by index.
 */
#include "devtools/tree/chapters_tasks_tree.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/app_info.hpp"
#include "devtools/tree/task_tree_cell.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::devtools {

namespace {
constexpr std::uint32_t NO_ROW = 0xE85A45, COMPLETED = 0x3F8F2E, OPEN = 0x7D766A;
constexpr float LABEL_ALPHA = 0.4f;
}  // namespace

void ChapterTaskTreeCell::Init(const db::propSO::Chapter* chapter) {
    chapter_ = chapter;
    numberText_ = &eng::bindChild<eng::Label>(node(), "Number");
    numberText_->setText(fmt::format("{}", chapter->chapterNumber()));
    refresh();
}

void ChapterTaskTreeCell::refresh() {
    auto* number = numberText_.get();
    // Enabling a cell also refreshes it, which can come before Init() has set the label and the
    // chapter.
    if (!number || !chapter_) return;
    auto* gs = AppInfo::gameState();
    const auto row = gs ? gs->getChapter(chapter_->name) : std::nullopt;
    // No game state counts the same as no saved row.
    number->color = eng::Color::hex(!row ? NO_ROW : row->isCompleted ? COMPLETED : OPEN).withAlpha(LABEL_ALPHA);
}

void ChaptersTasksTree::load(const eng::Props& props) {
    cellTemplate = props.get("cellTemplate", std::string("devtools/tree/chapter_frame"));
}

void ChaptersTasksTree::Init(const std::vector<const db::propSO::Chapter*>& chapters) {
    // Only the pointers are copied, so the chapter records must outlive this component.
    chapters_ = chapters;
    for (const auto* chapter : chapters) {
        auto& frame = eng::templates().instantiate(cellTemplate, node());
        auto* cell = frame.component<ChapterTaskTreeCell>();
        if (!cell) throw std::runtime_error(cellTemplate + " has no ChapterTaskTreeCell");
        cell->Init(chapter);
        frames_.emplace_back(cell);
    }
}

void ChaptersTasksTree::Fit(const std::map<std::string, eng::Handle<TaskTreeCell>>& cells) {
    for (std::size_t i = 0; i < frames_.size() && i < chapters_.size(); ++i) {
        auto* frame = frames_[i] ? &frames_[i]->node() : nullptr;
        if (!frame) continue;
        // Start values beyond any real edge, so the first placed cell replaces both. Cells at y
        // -100 and -200, each 40 high, give top -80 and bottom -220: a frame 140 high placed at
        // -80.
        float bottom = std::numeric_limits<float>::max(), top = std::numeric_limits<float>::lowest();
        for (const auto* task : chapters_[i]->TasksTextID) {
            const auto it = task ? cells.find(task->name) : cells.end();
            if (it == cells.end() || !it->second) continue;
            const auto* cell = it->second.get();
            bottom = std::min(bottom, cell->position().y - cell->height() / 2);
            top = std::max(top, cell->position().y + cell->height() / 2);
        }
        // Top is still below bottom only when no cell was found; without this the height would be
        // a huge negative number.
        if (top < bottom) top = bottom = 0;
        auto* rt = frame->component<eng::RectTransform>();
        rt->setSizeDelta({rt->sizeDelta().x, top - bottom});
        rt->setAnchoredPosition({rt->anchoredPosition().x, top});
    }
}

std::pair<float, float> ChaptersTasksTree::frame(std::size_t i) const {
    const auto* f = i < frames_.size() && frames_[i] ? &frames_[i]->node() : nullptr;
    if (!f) return {0, 0};
    const auto* rt = f->component<eng::RectTransform>();
    return {rt->anchoredPosition().y, rt->sizeDelta().y};
}

}  // namespace quorbel::qarn::devtools
