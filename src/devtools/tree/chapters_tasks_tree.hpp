#pragma once
// The coloured frames around each chapter's tasks in the tree, one per chapter in chapter
// order. A frame spans from the lowest bottom to the highest top of its placed cells (height 0
// at 0 when none is placed); its number is red while the chapter has no saved row, green once
// completed, grey otherwise, always faint, and is read again each time the tree is shown.

#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::devtools {

class TaskTreeCell;

/// One chapter's frame: its number, coloured by the chapter's saved state.
class ChapterTaskTreeCell : public eng::Component {
public:
    void Init(const db::propSO::Chapter* chapter);
    /// Colours the number by the chapter's row in the save as it is now.
    void refresh();
    eng::Label* numberText() const { return numberText_.get(); }

protected:
    void onEnable() override { refresh(); }

private:
    const db::propSO::Chapter* chapter_ = nullptr;
    eng::Handle<eng::Label> numberText_;
};

class ChaptersTasksTree : public eng::Component {
public:
    std::string cellTemplate;

    void Init(const std::vector<const db::propSO::Chapter*>& chapters);
    /// Fits every frame to its chapter's cells.
    void Fit(const std::map<std::string, eng::Handle<TaskTreeCell>>& cells);
    std::size_t frameCount() const { return frames_.size(); }
    /// A frame's top and height in the content (0 and 0 for a frame without cells).
    std::pair<float, float> frame(std::size_t i) const;
    ChapterTaskTreeCell* chapterCell(std::size_t i) const { return i < frames_.size() ? frames_[i].get() : nullptr; }

    void load(const eng::Props& props) override;

private:
    std::vector<const db::propSO::Chapter*> chapters_;
    std::vector<eng::Handle<ChapterTaskTreeCell>> frames_;
};

}  // namespace quorbel::qarn::devtools
