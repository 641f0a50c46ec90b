#include "core/hud/bottom_panel_mb.hpp"

#include "core/app_info.hpp"
#include "core/game_mode_selector.hpp"
#include "core/hud/task_buttons.hpp"
#include "core/inject_service.hpp"
#include "core/signals/app_signals.hpp"
#include "core/signals/tutorial_signals.hpp"
#include "core/sound_system.hpp"
#include "core/ui/camera_size_fitter.hpp"
#include "core/ui/interaction.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"

namespace quorbel::qarn {

namespace {
enum Action { Back, Play };
}

void BottomPanelMB::load(const eng::Props&) {
    // The way back to the map sits apart, at the top, clear of the board's own panel.
    eng::Node* scope = node().parent() ? node().parent() : &node();
    _backBtn = &eng::bindChild<eng::Button>(*scope, "BackButton");
    _bar = &eng::bindNode(node(), "Bar");
    _playBtn = &eng::bindChild<eng::Button>(node(), "PlayButton");
    _pocketBtn = &eng::bindChild<eng::Button>(node(), "PocketButton");
    _taskBtnMergeObject = &eng::bindNode(node(), "TaskButtonMerge");
    _taskBtnMetaObject = &eng::bindNode(node(), "TaskButtonMeta");
}

void BottomPanelMB::onEnable() {
    clicks_.clear();
    clicks_.push_back(_backBtn->onClick.connect([this] {
        SoundSystem::PlaySound("common_Click_Sound");
        startRoutine(afterClick(_backBtn, 1.f, Back));
    }));
    clicks_.push_back(_playBtn->onClick.connect([this] {
        SoundSystem::PlaySound("common_Click_Sound");
        startRoutine(afterClick(_playBtn, 1.f, Play));
    }));
    // A task button that carries its own aggregator handler answers its tap alone: one tap, one
    // click sound, one list.
    auto* taskButtons = app::InjectService::Get<TaskButtons>();
    for (auto* task : {_taskBtnMergeObject.get(), _taskBtnMetaObject.get()})
        if (auto* b = task && !(taskButtons && taskButtons->handlesItsOwnTap(*task)) ? task->component<eng::Button>()
                                                                                     : nullptr)
            clicks_.push_back(b->onClick.connect([this] { OnClickTasksAggregator(); }));
    signals::binding::RegisterBottomPanelMBSignal::dispatch(eng::Handle<BottomPanelMB>(this));
    startRoutine(readyNextFrame());
    listen<signals::ShowTaskAggregatorTutorialSignal>([this] {
        for (auto* n : {_taskBtnMergeObject.get(), _taskBtnMetaObject.get()})
            if (n) n->setActive(true);
    });
    // The mode buttons lead to the other mode.
    listen<signals::MergeIsActiveSignal>([this] { showModeButtons(false); });
    listen<signals::MetaIsActiveSignal>([this] { showModeButtons(true); });
    listen<signals::ShowTaskPopupTutorialSignal>([this](const std::string& id) { startRoutine(ShowTaskPopup(id)); });
}

void BottomPanelMB::onUpdate(float) { SnapBottomPanel(); }

void BottomPanelMB::onDisable() {
    clicks_.clear();
    signals::binding::UnregisterBottomPanelMBSignal::dispatch();
}

eng::Task<> BottomPanelMB::readyNextFrame() {
    co_await eng::nextFrame();
    signals::BottomUIPanelIsReadySignal::dispatch();
}

eng::Task<> BottomPanelMB::afterClick(eng::Handle<eng::Button> button, float factor, int what) {
    if (auto* b = button.get()) co_await eng::delay(b->clickAnimationSeconds() * factor);
    switch (what) {
        case Back:
            signals::SwitchToMetaSignal::dispatch();
            break;
        default:
            signals::SwitchToMergeSignal::dispatch();
            break;
    }
}

void BottomPanelMB::showModeButtons(bool onMap) {
    // On the board its own panel holds the storehouse button, the pocket and the chip's details.
    if (auto* bar = _bar.get()) bar->setActive(onMap);
    _playBtn->node().setActive(onMap);
    if (auto* n = _taskBtnMetaObject.get()) n->setActive(onMap);
    _backBtn->node().setActive(!onMap);
    _pocketBtn->node().setActive(false);
}

void BottomPanelMB::OnClickTasksAggregator() {
    SoundSystem::PlaySound("common_Click_Sound");
    if (auto* taskButtons = app::InjectService::Get<TaskButtons>()) taskButtons->ShowAggregator();
}

// The fit is known only once the board has been shown and laid out, long after the panel's first
// frame, so the panel looks each frame and moves when the fit or the board's place changes. The map
// is not drawn smaller, and raised there the panel would float over the map with the sea showing
// beneath it: on the map it keeps its laid-out place at the foot of the screen.
void BottomPanelMB::SnapBottomPanel() {
    if (!ui::CameraSizeFitter::fitKnown()) return;
    const bool onBoard = GameModeSelector::IsShowMerge();
    const float a = onBoard ? ui::BoardBarSnap::bottomPanelFactor(ui::CameraSizeFitter::offset()) : 1.f;
    snap_.place(node(), ui::BoardBarSnap::Side::BelowBoard, a, ui::CameraSizeFitter::boardOnScreen(), 12.f);
}

eng::Task<> BottomPanelMB::ShowTaskPopup(std::string taskTextID) {
    const auto queueIdle = [] {
        auto* taskButtons = app::InjectService::Get<TaskButtons>();
        return !taskButtons || taskButtons->isQueueEmpty();
    };
    while (Interaction::IsPopupOrMessageVisible() || !queueIdle()) co_await eng::nextFrame();
    if (auto* taskButtons = app::InjectService::Get<TaskButtons>()) taskButtons->Show(taskTextID);
}

}  // namespace quorbel::qarn
