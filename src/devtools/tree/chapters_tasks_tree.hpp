#pragma once
// The coloured frames around each chapter's tasks in the tree, one per chapter in chapter
// order. A frame spans from the lowest bottom to the highest top of its placed cells (height 0
// at 0 when none is placed); its number is red while the chapter has no saved row, green once
// completed, grey otherwise, always faint.

#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::devtools {

class TaskTreeCell;

class ChaptersTasksTree : public eng::Component {
public:
    std::string cellTemplate;

    void Init(const std::vector<const db::propSO::Chapter*>& chapters);
    /// Fits every frame to its chapter's cells.
    void Fit(const std::map<std::string, eng::Handle<TaskTreeCell>>& cells);
    std::size_t frameCount() const { return frames_.size(); }
    /// A frame's top and height in the content (0 and 0 for a frame without cells).
    std::pair<float, float> frame(std::size_t i) const;

    void load(const eng::Props& props) override;

private:
    std::vector<const db::propSO::Chapter*> chapters_;
    std::vector<eng::Handle<eng::Node>> frames_;
};

}  // namespace quorbel::qarn::devtools
