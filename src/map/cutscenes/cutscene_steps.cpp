/*
 * Carries out the steps of a cutscene as their nodes are switched on and off, reaching the map's
 * camera, lights and buildings through shared services that may be absent, in which case a step
 * does nothing. load() reads each step's settings, and the enable, start and disable hooks act on
 * them. CutsceneView, at the root, mutes audio tracks at the beginning and at the end runs the map
 * changes its children have not yet made. MapCameraAction differs from the steps: it acts when
 * Execute is called and queues its move.
 */
#include "map/cutscenes/cutscene_steps.hpp"

#include <vector>

#include "core/app_info.hpp"
#include "core/inject_service.hpp"
#include "core/sound_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/timeline_player.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/world.hpp"
#include "map/buildings/buildings_system.hpp"
#include "map/camera/map_camera.hpp"
#include "map/camera/map_camera_action.hpp"
#include "map/camera/map_camera_controller.hpp"
#include "map/cutscenes/map_lights.hpp"
#include "map/map.hpp"
#include "map/map_signals.hpp"
#include "meta/meta_actions_system.hpp"

namespace quorbel::qarn::map {
namespace {

MapCameraController* controller() {
    auto* map = app::InjectService::Get<Map>();
    return map ? map->cameraController() : nullptr;
}

// A missing name and an unknown one both give the fallback, so a misspelt ease raises no error.
eng::Ease easeOf(const eng::Props& props, eng::Ease fallback) {
    const auto name = props.get<std::string>("ease", "");
    if (name.empty()) return fallback;
    return eng::easeByName(name).value_or(fallback);
}

// Reads a light setting key by key over the defaults: {"Intensity": 0.5} changes the intensity and
// keeps the default colour and duration. A missing or non-object value gives the defaults whole.
MapLightConfig lightOf(const eng::Props& props, const char* key) {
    MapLightConfig c;
    const auto j = props.get<nlohmann::json>(key, nlohmann::json());
    if (!j.is_object()) return c;
    if (j.contains("Color")) {
        const auto v = j.at("Color").get<std::vector<float>>();
        // A colour needs exactly four numbers; a list of three is ignored and the default stays.
        if (v.size() == 4) c.Color = eng::Color{v[0], v[1], v[2], v[3]};
    }
    c.Intensity = j.value("Intensity", c.Intensity);
    c.Duration = j.value("Duration", c.Duration);
    return c;
}

void lightTo(const MapLightConfig& c, const char* when) {
    auto* lights = app::InjectService::Get<MapLights>();
    if (!lights) return;
    eng::logInfo("map light {}: colour ({}, {}, {}, {}) intensity {}", when, c.Color.r, c.Color.g, c.Color.b, c.Color.a,
                 c.Intensity);
    lights->GlobalLightToConfig(c);
}

}  // namespace

void MapCameraAction::load(const eng::Props& props) {
    Config.Enabled = props.get<bool>("enabled", true);
    Config.Duration = props.get<float>("duration", 0.8f);
    Config.NeedChangePos = props.get<bool>("needChangePos", true);
    Config.NeedChangeZoom = props.get<bool>("needChangeZoom", false);
    Config.Zoom = props.get<float>("zoom", 1.0f);
    Config.Ease = easeOf(props, eng::Ease::Unset);
    const auto p = props.get<std::vector<float>>("position", {});
    // Unless exactly two numbers are given, Config.Position keeps its earlier value.
    if (p.size() == 2) Config.Position = {p[0], p[1]};
}

void MapCameraAction::Execute() {
    // Through the queue: the camera goes there once what plays before it is over, and holds what
    // comes after until it arrives.
    if (Config.Enabled) mg::MetaActionsSystem::AddedMetaAction(mg::MetaActionType::MOVE_CAMERA_TO_TASK, Config);
}

void CutsceneView::load(const eng::Props& props) {
    showTopHudAndTaskIconsOnFinished = props.get<bool>("showTopHudAndTaskIconsOnFinished", true);
}

void CutsceneView::onEnable() {
    // With sound effects off, a cutscene's own sounds stay silent too.
    auto* sound = AppInfo::soundSystem();
    auto* player = node().component<eng::TimelinePlayer>();
    // Nothing is muted when there is no sound system to ask or no timeline to change.
    if (!sound || sound->isSFXOn() || !player || !player->timeline()) return;
    for (const auto& track : player->timeline()->tracks())
        if (track.type == "audio" && !track.name.empty()) player->mute(track.name, true);
    // One rebuild after the loop serves all the tracks muted above.
    player->rebuild();
}

void CutsceneView::onDisable() {
    // A skipped dialogue still leaves the map as its cutscene would have.
    std::vector<CutsceneChangeDecoration*> changes;
    node().componentsInChildren(changes, true);
    // Steps that already ran return at once on their activated_ flag, so only the pending changes
    // reach the map.
    for (auto* c : changes) c->Activate();
    // A cutscene that leads into more of the story keeps the map bare: the HUD its dialogue hid
    // stays hidden, and the task markers go.
    if (!showTopHudAndTaskIconsOnFinished && !eng::world().shuttingDown())
        signals::VisibleMapIconsSignal::dispatch(false);
}

void CutsceneCameraAction::load(const eng::Props& props) {
    needChangeZoom = props.get<bool>("needChangeZoom", false);
    zoom = props.get<float>("zoom", 1.0f);
    duration = props.get<float>("duration", 1.0f);
    ease = easeOf(props, eng::Ease::InOutSine);
}

// The target is this node's world position at the moment of starting. Move and zoom are given the
// same duration and ease, so they run side by side.
void CutsceneCameraAction::onStart() {
    auto* c = controller();
    if (!c) return;
    c->ToPosition(node().worldPosition(), true, duration, ease);
    if (needChangeZoom) c->ToZoom(zoom, true, duration, ease);
}

void CutsceneCameraShake::onEnable() {
    mapCamera_ = app::InjectService::Get<MapCamera>();
    // The injected camera comes first and the map's own is the second choice. The handle remembers
    // which one began to shake, so onDisable ends the shake on that camera, or does nothing if it
    // is gone.
    if (!mapCamera_)
        if (auto* map = app::InjectService::Get<Map>()) mapCamera_ = map->mapCamera();
    if (auto* camera = mapCamera_.get()) camera->StartShake();
}

void CutsceneCameraShake::onDisable() {
    if (auto* camera = mapCamera_.get()) camera->EndShake();
}

void CutsceneChangeDecoration::load(const eng::Props& props) {
    // Only the exact text "REMOVE" removes; any other value, a misspelling included, counts as
    // ADDED.
    operation = props.get<std::string>("operation", "ADDED") == "REMOVE" ? OperationType::REMOVE : OperationType::ADDED;
    decorationTextId = props.get<std::string>("decorationTextId", "");
    animationTextId = props.get<std::string>("animationTextId", "");
    sound = props.get<std::string>("sound", "");
}

// Called from onStart and again from CutsceneView::onDisable, whichever comes first doing the
// work. The flag is set before the system is looked up, so a call without a buildings system still
// uses up the single activation.
void CutsceneChangeDecoration::Activate() {
    if (activated_) return;
    activated_ = true;
    auto* system = AppInfo::buildingsSystem();
    if (!system) return;
    // Without an id of its own the step takes its node's name, so a node named after the
    // decoration needs no further setting.
    const std::string id = decorationTextId.empty() ? node().name() : decorationTextId;
    const std::string trigger = animationTextId.empty() ? "hide" : animationTextId;
    if (operation == OperationType::ADDED)
        system->AddedBuilding(id, trigger, sound);
    else
        system->DeleteBuilding(id, trigger, sound, nullptr);
}

void CutsceneMapLight::load(const eng::Props& props) {
    startConfigEnabled = props.get<bool>("startConfigEnabled", true);
    endConfigEnabled = props.get<bool>("endConfigEnabled", true);
    startConfig = lightOf(props, "startConfig");
    endConfig = lightOf(props, "endConfig");
}

// The two ends are switched separately: with endConfigEnabled false the light keeps the start
// setting after the step is over.
void CutsceneMapLight::onEnable() {
    if (startConfigEnabled) lightTo(startConfig, "to start");
}

void CutsceneMapLight::onDisable() {
    if (endConfigEnabled) lightTo(endConfig, "to end");
}

void CutsceneOverlayStep::load(const eng::Props& props) { animPath = props.get<std::string>("anim", ""); }

// Searches on first use and keeps a handle, from the node of the enclosing CutsceneView and not
// from this step. A failed search is not remembered, so the next enable searches and logs again.
eng::Animator* CutsceneOverlayStep::animator() {
    if (!animator_) {
        auto* root = node().componentInParent<CutsceneView>();
        auto* target = root && !animPath.empty() ? root->node().findTail(animPath) : nullptr;
        animator_ = target ? target->component<eng::Animator>() : nullptr;
        if (!animator_) eng::logError("Cutscene step {}: no animator at '{}'", node().name(), animPath);
    }
    return animator_.get();
}

void CutsceneOverlayStep::onEnable() {
    if (auto* a = animator(); a && a->isActiveAndEnabled()) a->play(showState_);
}

void CutsceneOverlayStep::onDisable() {
    // At the cutscene's end the overlay may be going too: then there is nothing left to hide.
    if (auto* a = animator_.get(); a && a->isActiveAndEnabled()) a->play(hideState_);
}

}  // namespace quorbel::qarn::map
