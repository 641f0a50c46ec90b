#pragma once
// The row of numbered chapter buttons over the tree; a tap scrolls to that chapter's frame.

#include <functional>
#include <string>

#include "engine/scene/component.hpp"

namespace quorbel::qarn::devtools {

class ChaptersButtonsPanel : public eng::Component {
public:
    std::string chapterButtonTemplate;

    /// One button per chapter, numbered from 1.
    void Init(std::size_t chapterCount, std::function<void(int)> clickCallback);
    void load(const eng::Props& props) override;

private:
    std::function<void(int)> clickCallback_;
    std::vector<eng::Connection> clicks_;
};

}  // namespace quorbel::qarn::devtools
