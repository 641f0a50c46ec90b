/*
 * Draws the chapter badge from AppInfo's data and moves it by signals. The bar has two paths:
 * Render reads the current share, stores it and animates to it at once, while a chapterProgress
 * request only refreshes _chapterProgress, which a later REMOVE_TASK_FROM_MAP action hands to
 * animateTo. Hiding works through the canvas group, so the component stays enabled and keeps
 * listening while it can't be seen. load has to bind the button and the group before onEnable,
 * which uses both unchecked.
 */
#include "core/hud/chapter_widget.hpp"

#include <fmt/format.h>

#include "core/app_info.hpp"
#include "core/game_mode_selector.hpp"
#include "core/meta_action_type.hpp"
#include "core/popups/chapter_progress_popup.hpp"
#include "core/signals/app_signals.hpp"
#include "core/signals/dev_panel_signals.hpp"
#include "core/signals/story_signals.hpp"
#include "core/sound_system.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/anim/particle_system.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn {

using signals::gamestate::VisInfoType;

void ChapterWidget::load(const eng::Props& props) {
    chapterNumberLabel = &eng::bindChild<eng::Label>(node(), props.get<std::string>("numberLabel", "Number"));
    chapterProgress = &eng::bindChild<eng::Slider>(node(), props.get<std::string>("bar", "Bar"));
    uiButton = &eng::bindChild<eng::Button>(node(), "");
    // The sparkles are optional: without the node the handle stays empty and animateTo moves the
    // bar alone.
    if (auto* sparkles = node().findTail(props.get<std::string>("particles", "Sparkles")))
        widgetParticles = sparkles->component<eng::ParticleSystem>();
    group_ = &eng::bindChild<eng::CanvasGroup>(node(), "");
}

void ChapterWidget::onEnable() {
    click_ = uiButton->onClick.connect([this] { OnClick(); });
    listen<signals::InitMapCompleteSignal>([this] { Render(); });
    listen<signals::AutoPlayUpdateSignal>([this] { Render(); });
    listen<signals::RequestPlayerProfileChangeVisualisationSignal>(
        [this](const db::PlayerProfileDiff&, const signals::gamestate::VisualisationInfo& info) {
            // Stored only: the bar moves when the task's marker leaves the map.
            if (info.type == VisInfoType::chapterProgress) _chapterProgress = AppInfo::GetCurrentChapterProgress(false);
        });
    listen<signals::MetaActionStart>([this](mg::MetaActionType type, const std::any&) {
        if (type == mg::MetaActionType::SHOW_CHAPTER_STARTED_SCREEN) {
            Render();
            // Render has just stored the current share; this clears the stored copy only, and the
            // bar keeps the target Render gave it.
            _chapterProgress = 0;
        } else if (type == mg::MetaActionType::REMOVE_TASK_FROM_MAP) {
            animateTo(_chapterProgress);
        }
    });
    listen<signals::SwitchToMetaSignal>([this] { startRoutine(showLater()); });
    listen<signals::SwitchToMergeSignal>([this] {
        // Drops a showLater still waiting. With the map asked for at 0 s and the board at 0.3 s,
        // it would otherwise bring the badge back at 0.5 s, over the board.
        stopRoutines();
        setShown(false);
    });
    setShown(GameModeSelector::IsShowMeta());
    Render();
}

eng::Task<> ChapterWidget::showLater() {
    co_await eng::delay(0.5);
    setShown(true);
}

void ChapterWidget::setShown(bool shown) {
    auto* g = group_.get();
    g->alpha = shown ? 1.f : 0.f;
    g->interactable = g->blocksRaycasts = shown;
}

bool ChapterWidget::shown() const { return group_ && group_->alpha > 0.f; }

void ChapterWidget::onDisable() { click_.reset(); }

void ChapterWidget::Render() {
    chapter_ = AppInfo::getCurrentChapterSO();
    const db::propSO::Chapter* shown = chapter_ ? chapter_ : AppInfo::GetLastCompleteChapter();
    if (auto* label = chapterNumberLabel.get()) label->setText(shown ? fmt::format("{}", shown->chapterNumber()) : "");
    const float progress = chapter_ ? AppInfo::GetCurrentChapterProgress(false) : 0.f;
    _chapterProgress = progress;
    animateTo(progress);
}

void ChapterWidget::animateTo(float progress) {
    auto* bar = chapterProgress.get();
    if (!bar) return;
    // Compared before setValue moves the bar. The margin keeps rounding noise quiet: 0.25 to 0.5
    // sparkles, while a redraw at 0.5 or a drop to 0 does not.
    const bool grows = progress > bar->value() + 1e-4f;
    bar->setValue(progress, true);
    if (auto* sparkles = widgetParticles.get(); sparkles && grows) sparkles->play();
}

float ChapterWidget::shownProgress() const {
    auto* bar = chapterProgress.get();
    return bar ? bar->value() : 0.f;
}

void ChapterWidget::OnClick() {
    SoundSystem::PlaySound("common_Click_Sound");
    // Refreshes chapter_ first, so the popup gets the chapter that is current at the tap.
    Render();
    if (auto* popup = ui::ChapterProgressPopup::Show(true, false, ui::ChapterProgressPopup::TargetCanvases::Default))
        popup->Init(chapter_);
}

}  // namespace quorbel::qarn
