#include "core/game_mode_selector.hpp"

#include <utility>

#include <vector>

#include "core/app/app.hpp"
#include "core/board_ui_camera.hpp"
#include "core/game_play_statistics.hpp"
#include "core/popups/curtain_popup.hpp"
#include "core/signals/app_signals.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/canvas.hpp"
#include "state/config/records.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn {
namespace {

// The two mode roots, shared by every reader of the mode; per engine context.
struct Roots {
    eng::Handle<eng::Node> merge, meta;
};
Roots& roots() { return eng::Context::current().service<Roots>(); }

}  // namespace

void GameModeSelector::load(const eng::Props& props) {
    mergeTemplate = props.require<std::string>("mergeTemplate");
    metaTemplate = props.require<std::string>("metaTemplate");
    uiTemplate = props.require<std::string>("uiTemplate");
    uiCameraName = props.require<std::string>("uiCamera");
}

bool GameModeSelector::IsShowMeta() {
    auto* m = roots().meta.get();
    return m && m->activeSelf();
}

bool GameModeSelector::IsShowMerge() {
    auto* m = roots().merge.get();
    return m && m->activeSelf();
}

eng::Node* GameModeSelector::merge() { return roots().merge.get(); }
eng::Node* GameModeSelector::meta() { return roots().meta.get(); }

void GameModeSelector::onEnable() {
    using namespace signals;
    listen<AppReadySignal>(&GameModeSelector::Merge);
    listen<SwitchToMetaSignal>(&GameModeSelector::SwitchToMetaHandler);
    listen<SwitchToMergeSignal>(&GameModeSelector::SwitchToMergeHandler);
    listen<FieldWasInitedSignal>(&GameModeSelector::OnFieldInited);
}

eng::Camera* GameModeSelector::uiCamera() const {
    eng::Node* scene = eng::scenes().current();
    eng::Node* n = scene ? scene->findTail(uiCameraName) : nullptr;
    return n ? n->component<eng::Camera>() : nullptr;
}

// The root is built inactive, so the board's first activation happens with its camera set.
void GameModeSelector::Merge() {
    auto& r = roots();
    if (!r.merge) {
        auto built = eng::templates().build(mergeTemplate);
        built->setActive(false);
        r.merge = &node().addChild(std::move(built));
    }
    if (auto* board = r.merge->componentInChildren<BoardUiCamera>(true)) board->uiCamera = uiCamera();
    r.merge->setActive(true);
}

void GameModeSelector::OnFieldInited() {
    ui_ = &eng::templates().instantiate(uiTemplate, node());
    std::vector<eng::Canvas*> canvases;
    ui_->componentsInChildren(canvases);
    for (auto* c : canvases)
        if (c->mode != eng::Canvas::Mode::Overlay) c->cameraName = uiCameraName;
    signals::SwitchToMetaSignal::dispatch();
}

void GameModeSelector::SwitchToMetaHandler() {
    if (isJustLoadedGame_) {
        isJustLoadedGame_ = false;
        startRoutine(loadFirstMeta());  // the loading screen measures this first one with the scene's load
        return;
    }
    if (IsShowMeta()) {
        signals::MetaIsActiveSignal::dispatch();
        return;
    }
    measureSwitch(services::SceneName::merge, services::SceneName::city);
    ui::CurtainPopup::Show(ui::CurtainPopup::Scene::merge, ui::CurtainPopup::Scene::city, [h = eng::Handle(this)] {
        if (h) h->LoadMeta();
    });
}

// The first map comes behind the loading screen, which waits for it: it is built in the frame
// after the one that ended the board's hidden first boot and shown in the next, so that no one
// frame of the loading screen does all three.
eng::Task<> GameModeSelector::loadFirstMeta() {
    co_await eng::nextFrame();
    buildMeta();
    co_await eng::nextFrame();
    LoadMeta();
}

void GameModeSelector::buildMeta() {
    auto& r = roots();
    if (r.meta) return;
    auto built = eng::templates().build(metaTemplate);
    built->setActive(false);
    r.meta = &node().addChild(std::move(built));
}

void GameModeSelector::LoadMeta() {
    buildMeta();
    auto& r = roots();
    r.meta->setActive(true);
    signals::MetaIsActiveSignal::dispatch();
    if (r.merge) r.merge->setActive(false);
    signals::SwitchToTutorialSignal::dispatch("meta");
    switchMeasured();
    OpenMapStatistic();
}

void GameModeSelector::SwitchToMergeHandler() {
    if (IsShowMerge()) return;
    measureSwitch(services::SceneName::city, services::SceneName::merge);
    ui::CurtainPopup::Show(ui::CurtainPopup::Scene::city, ui::CurtainPopup::Scene::merge, [h = eng::Handle(this)] {
        if (h) h->LoadMerge();
    });
}

void GameModeSelector::LoadMerge() {
    Merge();
    if (auto* m = roots().meta.get()) m->setActive(false);
    signals::SwitchToTutorialSignal::dispatch("merge");
    switchMeasured();
    signals::CheckIsProgressBlockedSignal::dispatch();
}

void GameModeSelector::measureSwitch(services::SceneName from, services::SceneName to) {
    services::GamePlayStatistics::StartSceneLoadingMeasuring(from, to);
    measuringSwitch_ = true;
}

// Reported once the new mode is on screen, and only for a switch that was measured.
void GameModeSelector::switchMeasured() {
    if (!std::exchange(measuringSwitch_, false)) return;
    services::GamePlayStatistics::FinishSceneLoadingMeasuringAndSendEvent();
}

void GameModeSelector::OpenMapStatistic() {
    auto* app = App::I();
    if (!app) return;
    const auto info = app->getExpLevelsInfo();
    if (!info.current) {
        eng::logInfo("the map opened at an experience level the content does not name");
        return;
    }
    services::GamePlayStatistics::MapOpen(info.exp - info.current->exp);
}

}  // namespace quorbel::qarn
