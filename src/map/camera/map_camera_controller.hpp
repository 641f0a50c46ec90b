#pragma once
// The touch camera of the story map. It keeps the table of fingers that are down and hands their
// steps to its gestures in a fixed order (pan, pinch, tap); the wheel zooms about the pointer and
// the border behaviour keeps the view inside the map after every move and zoom. Scripted moves
// and zooms run as tweens and report their end once. While enabled it centres on any map element
// it is asked to (MapCameraToElementSignal), by the element's object or, without one, its layout
// record.

#include <glm/vec2.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/inject_service.hpp"
#include "engine/anim/ease.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/render/draw_target.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/event.hpp"
#include "map/camera/i_camera_controller.hpp"

namespace quorbel::qarn::map {

class Map;
class BaseCameraBehaviour;
class CameraMoveBehaviour;
class CameraBaseZoomBehaviour;
class ZoomDesktopBehaviour;
class CameraTapBehaviour;
class CameraBorderBehaviour;

/// The camera's tuning.
struct CameraTuning {
    float MinZoom = 0.5f;
    float MaxZoom = 8;
    float ZoomAnimationDuration = 0.3f;
    float ScreenMoveErrorForTap = 10;
    float MoveAnimationDuration = 0.3f;
    float InertiaKoef = 0.85f;
    float MaxMoveSpeed = 30;
    float SmoothTime = 0.1f;
};

class MapCameraController : public eng::Component, public ICameraController {
public:
    CameraTuning tuning;

    eng::Event<glm::vec2> TapEvent;
    eng::Event<float> ZoomEvent;
    eng::Event<glm::vec2> MoveEvent;
    eng::Event<> MoveEndEvent;

    /// Binds the camera it drives and the border it keeps to; call before the first frame.
    void Init(eng::Camera& camera, eng::Rect border);
    /// The map whose elements ToCenter looks up.
    void setMap(Map& map);

    eng::Connection AddTapListener(std::function<void(glm::vec2)> fn) override {
        return TapEvent.connect(std::move(fn));
    }
    eng::Connection AddZoomListener(std::function<void(float)> fn) override { return ZoomEvent.connect(std::move(fn)); }
    eng::Connection AddMoveListener(std::function<void(glm::vec2)> fn) override {
        return MoveEvent.connect(std::move(fn));
    }

    void ToPosition(glm::vec2 position, bool animated, float duration, eng::Ease ease) override;
    /// Stops a scripted move where it stands, without reporting its end.
    void StopMove();
    void ToZoom(float zoom, bool animated, float duration, eng::Ease ease,
                std::function<void()> zoomComplete = nullptr);
    /// Moves onto the map element with that text id: the object the map made for it, else its
    /// layout record's position. An id that names no map element changes nothing.
    void ToCenter(const std::string& textId, bool animated, float duration, eng::Ease ease);
    float GetCurrentZoom() const;
    glm::vec2 position() const;
    eng::Camera* camera() const { return camera_.get(); }
    const std::map<int, glm::vec2>& touches() const { return touches_; }
    CameraBorderBehaviour* border() const { return cameraBorderBehaviour_.get(); }
    /// Switches the pan and its glide off (the tutorial holds the camera still); scripted moves still run.
    void setMoveEnabled(bool on);
    bool isGliding() const;

    // Finger steps, also driven by tests.
    void pointerDown(int finger, glm::vec2 screen);
    void pointerMove(int finger, glm::vec2 screen);
    void pointerUp(int finger, glm::vec2 screen);
    void wheel(glm::vec2 screen, float delta);

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // Called again by Init: the map may bind a controller before it was created.
    void addBehaviours();
    template <class Step>
    void eachAvailable(Step step);

    eng::Handle<eng::Camera> camera_;
    eng::Handle<Map> map_;
    std::map<int, glm::vec2> touches_;
    eng::Handle<CameraMoveBehaviour> cameraMoveBehaviour_;
    // The pinch takes finger steps; on a desktop the wheel zooms too, through its own behaviour.
    eng::Handle<CameraBaseZoomBehaviour> cameraZoomBehaviour_;
    eng::Handle<ZoomDesktopBehaviour> wheelZoomBehaviour_;
    eng::Handle<CameraTapBehaviour> cameraTapBehaviour_;
    eng::Handle<CameraBorderBehaviour> cameraBorderBehaviour_;
    std::vector<eng::Handle<BaseCameraBehaviour>> controllers_;
    // Views find the controller in the registry from its creation until it goes; a world torn
    // down whole frees it without its destroy hook, and the registration still ends with it.
    std::optional<app::Registration<MapCameraController>> registered_;
};

}  // namespace quorbel::qarn::map
