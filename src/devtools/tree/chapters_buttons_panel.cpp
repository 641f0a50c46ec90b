/*
 * Creates one numbered button per chapter from a template and passes each tap on as a chapter
 * number to a single shared callback.
 */
#include "devtools/tree/chapters_buttons_panel.hpp"

#include <fmt/format.h>

#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"

namespace quorbel::qarn::devtools {

void ChaptersButtonsPanel::load(const eng::Props& props) {
    chapterButtonTemplate = props.get("chapterButtonTemplate", std::string("devtools/tree/chapter_button"));
}

void ChaptersButtonsPanel::Init(std::size_t chapterCount, std::function<void(int)> clickCallback) {
    clickCallback_ = std::move(clickCallback);
    for (std::size_t i = 1; i <= chapterCount; ++i) {
        auto& b = eng::templates().instantiate(chapterButtonTemplate, node());
        b.setName(fmt::format("Chapter{}", i));
        eng::bindChild<eng::Label>(b, "Number").setText(fmt::format("{}", i));
        auto* button = b.component<eng::Button>();
        // Captured by value, so each button keeps its own number: the first is named Chapter1,
        // shows 1 and reports 1. Numbers start at 1, while ChaptersTasksTree::frame() counts from
        // 0.
        const int number = static_cast<int>(i);
        if (button)
            clicks_.push_back(button->onClick.connect([this, number] {
                // The callback is read at the time of the tap, and an empty one makes the tap do
                // nothing.
                if (clickCallback_) clickCallback_(number);
            }));
    }
}

}  // namespace quorbel::qarn::devtools
