#pragma once
// "Chapter N" with the chapter's name, shown when a chapter opens. The game's sound dims while it
// is up; closing it gives the sound back and runs the chapter's camera step on the map, if the
// chapter has one.

#include "core/popups/base_popup.hpp"
#include "meta/chapters/chapter_screen.hpp"

namespace quorbel::qarn::mg {

class ChapterStartedPopup : public qarn::ui::BasePopup<ChapterStartedPopup, ChapterScreen> {
public:
    static constexpr std::string_view className = "ChapterStartedPopup";

protected:
    eng::Task<> Open() override;
    void OnClose() override;
};

}  // namespace quorbel::qarn::mg
