#include "meta/chapters/chapter_screens.hpp"

#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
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
        const char* name = finished ? "ChapterFinishedPopup" : "ChapterStartedPopup";
        if (!chapter || !*chapter || !eng::popups().has(name)) return;
        auto* popup = eng::popups().get(name);
        auto* view = popup ? popup->node().component<ChapterScreen>() : nullptr;
        if (!view) return;
        if (auto* f = dynamic_cast<ChapterFinishedPopup*>(view)) f->SetIsLast(chapters.IsLast(**chapter));
        eng::popups().show(*popup, false);
        view->Init(**chapter, MetaActionsSystem::TakeCurrentAction(type));
    });
}

}  // namespace quorbel::qarn::mg
