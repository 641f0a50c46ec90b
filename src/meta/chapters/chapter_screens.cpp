#include "meta/chapters/chapter_screens.hpp"

#include "meta/chapters/chapter_finished_popup.hpp"
#include "meta/chapters/chapter_started_popup.hpp"
#include "meta/chapters_system.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"

namespace quorbel::qarn::mg {

ChapterScreens::ChapterScreens(const ChaptersSystem& chapters) {
    start_ = signals::MetaActionStart::connect([&chapters](const MetaActionType& type, const std::any& data) {
        const bool finished = type == MetaActionType::SHOW_CHAPTER_FINISHED_SCREEN;
        if (!finished && type != MetaActionType::SHOW_CHAPTER_STARTED_SCREEN) return;
        const auto* chapter = std::any_cast<const db::propSO::Chapter*>(&data);
        if (!chapter || !*chapter) return;
        // The screen takes the place of the popup that was up; one still flying its rewards
        // finishes by itself under the screen.
        ChapterScreen* view = nullptr;
        if (finished) {
            if (auto* screen = ChapterFinishedPopup::Show(true, false)) {
                screen->SetIsLast(chapters.IsLast(**chapter));
                view = screen;
            }
        } else {
            view = ChapterStartedPopup::Show(true, false);
        }
        if (view) view->Init(**chapter, MetaActionsSystem::TakeCurrentAction(type));
    });
}

}  // namespace quorbel::qarn::mg
