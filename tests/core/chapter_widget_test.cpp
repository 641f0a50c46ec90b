// The chapter badge on the real HUD: a completed story task only stores its share until the
// task's marker leaves the map, the badge opens the chapter's progress popup with its rewards,
// the settings show the same chapter line, and the badge stands on the map only.

#include "core/hud/chapter_widget.hpp"
#include "core/meta_action_type.hpp"
#include "core/popups/chapter_progress_popup.hpp"
#include "core/popups/settings_popup.hpp"
#include "core/signals/app_signals.hpp"
#include "core/signals/dev_panel_signals.hpp"
#include "core/ui/chapter_progress_widget.hpp"
#include "core/util/util.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "game_fixture.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"
#include "state/config/config_store.hpp"

namespace {

using quorbel::qarn::AppInfo;
using quorbel::qarn::ChapterWidget;
namespace signals = quorbel::qarn::signals;
namespace ui = quorbel::qarn::ui;
using quorbel::qarn::mg::MetaActionType;

class ChapterWidgetTest : public test::GameTest {
protected:
    ChapterWidget& widget() {
        std::vector<ChapterWidget*> found;
        eng::world().root().componentsInChildren(found, true);
        EXPECT_EQ(found.size(), 1u);
        return *found.front();
    }
    template <class T>
    T* find() {
        std::vector<T*> found;
        eng::world().root().componentsInChildren(found, true);
        return found.empty() ? nullptr : found.front();
    }
};

TEST_F(ChapterWidgetTest, TheBarFillsWhenTheTaskLeavesTheMapAndTheBadgeOpensTheChapter) {
    boot();
    run(3);
    const auto* chapter = AppInfo::getCurrentChapterSO();
    ASSERT_NE(chapter, nullptr);
    auto& badge = widget();
    EXPECT_EQ(badge.chapter(), chapter);
    EXPECT_FLOAT_EQ(badge.shownProgress(), 0.f);

    // A story task is done: the share is stored, the bar waits for the marker to go.
    const auto* task = chapter->TasksTextID.front();
    auto& tasks = AppInfo::conf()->metaSystem->tasksSystem();
    auto row = tasks.GetTaskORM(task->name);
    ASSERT_TRUE(row);
    tasks.UpdateTaskInDB(row, row->isAvailable, true);
    const float share = AppInfo::GetCurrentChapterProgress(false);
    ASSERT_GT(share, 0.f);
    signals::gamestate::VisualisationInfo info;
    info.type = signals::gamestate::VisInfoType::chapterProgress;
    signals::RequestPlayerProfileChangeVisualisationSignal::dispatch(quorbel::qarn::db::PlayerProfileDiff{}, info);
    EXPECT_FLOAT_EQ(badge.storedProgress(), share);
    EXPECT_FLOAT_EQ(badge.shownProgress(), 0.f);
    signals::MetaActionStart::dispatch(MetaActionType::REMOVE_TASK_FROM_MAP, std::any(task));
    EXPECT_FLOAT_EQ(badge.shownProgress(), share);

    // The developer's automatic play redraws it too.
    tasks.UpdateTaskInDB(tasks.GetTaskORM(task->name), row->isAvailable, false);
    signals::AutoPlayUpdateSignal::dispatch();
    EXPECT_FLOAT_EQ(badge.shownProgress(), 0.f);

    badge.OnClick();
    auto* popup = ui::ChapterProgressPopup::instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->shownRewards(), 0) << "rewards come after the start delay";
    EXPECT_FALSE(popup->showsEnergyReward());
    run(1.2);
    EXPECT_EQ(popup->shownRewards(), static_cast<int>(chapter->RewardsTextID.size()));
    EXPECT_EQ(popup->showsEnergyReward(), chapter->EnergyReward != 0);

    // With the chapter done and none open, the badge names the last one done, empty.
    gs().updateChapter({chapter->name, false, true});
    EXPECT_EQ(AppInfo::getCurrentChapterSO(), nullptr);
    EXPECT_EQ(AppInfo::GetLastCompleteChapter(), chapter);
    EXPECT_FLOAT_EQ(AppInfo::GetCurrentChapterProgress(false), 0.f);
    signals::AutoPlayUpdateSignal::dispatch();
    EXPECT_EQ(badge.chapter(), nullptr);
    EXPECT_EQ(badge.node().findTail("Number")->component<eng::Label>()->text(),
              std::to_string(chapter->chapterNumber()));
    EXPECT_FLOAT_EQ(badge.shownProgress(), 0.f);
    // Its popup is not left blank: it says the story goes on later, where the rewards stood.
    EXPECT_FALSE(popup->showsToBeContinued());
    eng::popups().hide(*popup->node().component<eng::Popup>(), true);
    run(0.5);
    badge.OnClick();
    popup = ui::ChapterProgressPopup::instance();
    ASSERT_NE(popup, nullptr);
    run(1.2);
    EXPECT_EQ(popup->shownRewards(), 0);
    EXPECT_TRUE(popup->showsToBeContinued());
}

TEST_F(ChapterWidgetTest, TheSettingsNameTheChapterAndTheBadgeStandsOnTheMapOnly) {
    boot();
    run(3);
    const auto* chapter = AppInfo::getCurrentChapterSO();
    ASSERT_NE(chapter, nullptr);
    ui::SettingsPopup::Show(true, true, ui::SettingsPopup::TargetCanvases::Default);
    run(0.2);
    auto* line = find<ui::ChapterProgressWidget>();
    ASSERT_NE(line, nullptr);
    auto& label = *line->node().findTail("Label")->component<eng::Label>();
    EXPECT_EQ(label.text(), "Chapter " + std::to_string(chapter->chapterNumber()) + ": " +
                                quorbel::qarn::util::localizeOrSrc(chapter->name + "_name"));

    auto& badge = widget();
    signals::SwitchToMergeSignal::dispatch();
    EXPECT_FALSE(badge.shown());
    signals::SwitchToMetaSignal::dispatch();
    run(0.6);
    EXPECT_TRUE(badge.shown());
}

}  // namespace
