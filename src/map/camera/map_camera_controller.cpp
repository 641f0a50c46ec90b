/*
 * Adds the camera's behaviours to its own node, feeds them finger steps and passes their callbacks
 * on as events. Init has to bind a camera before the behaviours have one to work on, and it also
 * wires the callbacks to the events. Finger signals change the touch table first and are then
 * offered through eachAvailable, where a behaviour's IsAvailable decides whether it takes the
 * step. Scripted moves go straight to the pan behaviour and scripted zooms to the pinch behaviour,
 * without passing through that filter.
 */
#include "map/camera/map_camera_controller.hpp"

#include "engine/input/fingers.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"
#include "map/camera/camera_border_behaviour.hpp"
#include "map/camera/camera_move_behaviour.hpp"
#include "map/camera/camera_tap_behaviour.hpp"
#include "map/camera/zoom_desktop_behaviour.hpp"
#include "map/camera/zoom_mobile_behaviour.hpp"
#include "map/map.hpp"
#include "map/map_tutorial_signals.hpp"
#include "meta/meta_signals.hpp"

namespace quorbel::qarn::map {

void MapCameraController::onCreate() {
    registered_.emplace(this);
    addBehaviours();
}

void MapCameraController::addBehaviours() {
    // The pan handle stands for the whole set, so whichever of onCreate and Init runs second adds
    // nothing.
    if (cameraMoveBehaviour_) return;
    cameraMoveBehaviour_ = &node().addComponent<CameraMoveBehaviour>();
    cameraTapBehaviour_ = &node().addComponent<CameraTapBehaviour>();
    cameraBorderBehaviour_ = &node().addComponent<CameraBorderBehaviour>();
    cameraZoomBehaviour_ = &node().addComponent<ZoomMobileBehaviour>();
    wheelZoomBehaviour_ = &node().addComponent<ZoomDesktopBehaviour>();
    // The order here is the order in which steps are offered. The wheel and the border are left
    // out: they take no finger steps, and onDestroy does not clear them.
    controllers_ = {eng::Handle<BaseCameraBehaviour>(cameraMoveBehaviour_.get()),
                    eng::Handle<BaseCameraBehaviour>(cameraZoomBehaviour_.get()),
                    eng::Handle<BaseCameraBehaviour>(cameraTapBehaviour_.get())};
}

void MapCameraController::Init(eng::Camera& camera, eng::Rect border) {
    camera_ = &camera;
    addBehaviours();
    auto* move = cameraMoveBehaviour_.get();
    auto* zoom = cameraZoomBehaviour_.get();
    auto* wheelZoom = wheelZoomBehaviour_.get();
    auto* tap = cameraTapBehaviour_.get();
    auto* edge = cameraBorderBehaviour_.get();
    // The wiring is all or nothing: with one behaviour gone, none is bound.
    if (!move || !zoom || !wheelZoom || !tap || !edge) return;
    zoom->Init(*this, camera);
    wheelZoom->Init(*this, camera);
    move->Init(*this, camera);
    tap->Init(*this, camera);
    edge->Init(*this, camera);
    edge->SetBorder(border);
    // Pinch and wheel report through the same event, so listeners need not know which one zoomed.
    // The callbacks are assigned rather than connected, so a second Init replaces them instead of
    // reporting twice.
    zoom->callbackZoomChange = [this](float z) { ZoomEvent.dispatch(z); };
    wheelZoom->callbackZoomChange = [this](float z) { ZoomEvent.dispatch(z); };
    move->moveCallback = [this](glm::vec2 p) { MoveEvent.dispatch(p); };
    move->moveEndCallback = [this] { MoveEndEvent.dispatch(); };
    tap->tapCallback = [this](glm::vec2 p) { TapEvent.dispatch(p); };
}

void MapCameraController::setMap(Map& map) { map_ = &map; }

void MapCameraController::onEnable() {
    signals::MapCameraControllerSetSignal::dispatch(this);
    listen<eng::FingerDownSignal>([this](const eng::Finger& f) {
        // A finger that lands on the interface never enters the table, so the two handlers below
        // ignore it until it is lifted, even when it slides onto the map.
        if (!f.startedOverUi) pointerDown(f.index, f.screen);
    });
    listen<eng::FingerUpdateSignal>([this](const eng::Finger& f) {
        // The frames in which a finger lands or lifts belong to the other two handlers.
        if (!f.down && !f.up && touches_.contains(f.index)) pointerMove(f.index, f.screen);
    });
    listen<eng::FingerUpSignal>([this](const eng::Finger& f) {
        if (touches_.contains(f.index)) pointerUp(f.index, f.screen);
    });
    listen<signals::MapCameraToElementSignal>(
        [this](const std::string& textId) { ToCenter(textId, true, 0, eng::Ease::Linear); });
    auto* zoom = cameraZoomBehaviour_.get();
    // Enabling returns the view to zoom 1 unless a zoom is under way. Before Init there is no
    // camera and this is skipped.
    if (camera_ && zoom && !zoom->isZooming()) ToZoom(1, false, 0, eng::Ease::Linear);
}

// A finger held across a disable is forgotten: its later updates and release are ignored until it
// goes down again.
void MapCameraController::onDisable() { touches_.clear(); }

void MapCameraController::onDestroy() {
    registered_.reset();
    for (auto& behaviour : controllers_)
        if (auto* b = behaviour.get()) b->Clear();
}

// ---- fingers

template <class Step>
void MapCameraController::eachAvailable(Step step) {
    // Asked one by one: a step may change what the next behaviour sees.
    const auto list = controllers_;
    // Walks a copy of the list, and passes over handles that have come up empty.
    for (const auto& behaviour : list)
        if (auto* b = behaviour.get(); b && b->IsAvailable()) step(*b);
}

void MapCameraController::pointerDown(int finger, glm::vec2 screen) {
    // The table is filled first, so a behaviour that looks at touches() while being asked already
    // counts this finger.
    touches_[finger] = screen;
    eachAvailable([](BaseCameraBehaviour& b) { b.TouchBegan(); });
}

void MapCameraController::pointerMove(int finger, glm::vec2 screen) {
    if (auto it = touches_.find(finger); it != touches_.end()) it->second = screen;
    eachAvailable([](BaseCameraBehaviour& b) { b.TouchMoved(); });
}

// The lifted finger stays in the table, at its last position, while TouchEnded runs, and only then
// is it erased. With fingers 0 and 1 down, lifting 1 sends TouchEnded with two entries and then
// TouchBegan with finger 0 alone. A finger that is not in the table brings no TouchBegan.
void MapCameraController::pointerUp(int finger, glm::vec2 screen) {
    if (auto it = touches_.find(finger); it != touches_.end()) it->second = screen;
    eachAvailable([](BaseCameraBehaviour& b) { b.TouchEnded(); });
    // The fingers left down start afresh: a pinch that loses a finger becomes a pan.
    if (touches_.erase(finger)) eachAvailable([](BaseCameraBehaviour& b) { b.TouchBegan(); });
}

void MapCameraController::wheel(glm::vec2 screen, float delta) {
    // The wheel behaviour also listens to the wheel signal itself, so passing that signal on to
    // here as well would zoom twice.
    if (auto* w = wheelZoomBehaviour_.get()) w->wheel(screen, delta);
}

// ---- moves and zooms

glm::vec2 MapCameraController::position() const {
    auto* c = camera_.get();
    return c ? c->node().position() : glm::vec2(0);
}

float MapCameraController::GetCurrentZoom() const {
    auto* zoom = cameraZoomBehaviour_.get();
    return zoom ? zoom->GetCurrentZoom() : 1.0f;
}

void MapCameraController::setMoveEnabled(bool on) {
    if (auto* move = cameraMoveBehaviour_.get()) move->setEnabled(on);
}

bool MapCameraController::isGliding() const {
    auto* move = cameraMoveBehaviour_.get();
    return move && move->isGliding();
}

void MapCameraController::ToPosition(glm::vec2 p, bool animated, float duration, eng::Ease ease) {
    if (auto* move = cameraMoveBehaviour_.get()) move->ToPosition(p, animated, duration, ease);
}

void MapCameraController::StopMove() {
    if (auto* move = cameraMoveBehaviour_.get()) move->StopMove();
}

void MapCameraController::ToZoom(float zoom, bool animated, float duration, eng::Ease ease,
                                 std::function<void()> zoomComplete) {
    if (auto* z = cameraZoomBehaviour_.get()) z->ToZoom(zoom, animated, duration, ease, std::move(zoomComplete));
}

void MapCameraController::ToCenter(const std::string& textId, bool animated, float duration, eng::Ease ease) {
    auto* map = map_.get();
    if (!map) return;
    // The element's object is asked first because it knows where it stands now; the record only
    // holds the layout's place.
    if (auto* element = map->GetMapElement(textId)) {
        ToPosition(element->worldPosition(), animated, duration, ease);
        return;
    }
    if (const auto* record = map->MapConfig().find(textId)) ToPosition(record->Position, animated, duration, ease);
}

}  // namespace quorbel::qarn::map
