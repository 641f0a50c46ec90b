#pragma once
// The touch camera of the story map. One finger pans (the map follows the finger, smoothed, and
// keeps gliding after a fast lift, slowing by InertiaKoef a frame); two fingers pinch-zoom about
// their centre; the wheel zooms about the pointer (away from the user zooms out). A finger that
// lifts within ScreenMoveErrorForTap pixels of where it went down is a tap at that point. Every
// move and zoom keeps the view inside the map's border; scripted moves and zooms run as tweens
// and report their end once. While enabled it centres on any map element it is asked to
// (MapCameraToElementSignal), by the element's object or, without one, its layout record.

#include <glm/vec2.hpp>

#include <functional>
#include <map>
#include <string>

#include "engine/anim/ease.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/render/draw_target.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/event.hpp"

namespace eng {
struct Finger;
}  // namespace eng

namespace quorbel::qarn::map {

class Map;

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

class MapCameraController : public eng::Component {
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

    void ToPosition(glm::vec2 position, bool animated, float duration, eng::Ease ease,
                    std::function<void()> moveComplete = nullptr);
    void ToZoom(float zoom, bool animated, float duration, eng::Ease ease,
                std::function<void()> zoomComplete = nullptr);
    /// Moves onto the map element with that text id: the object the map made for it, else its
    /// layout record's position. An id that names no map element changes nothing.
    void ToCenter(const std::string& textId, bool animated, float duration, eng::Ease ease);
    float GetCurrentZoom() const { return currentZoom_; }
    glm::vec2 position() const;
    eng::Camera* camera() const { return camera_.get(); }
    /// Switches the pan and its glide off (the tutorial holds the camera still); scripted moves still run.
    void setMoveEnabled(bool on) { moveEnabled_ = on; }
    bool isGliding() const;

    // Finger steps, also driven by tests.
    void pointerDown(int finger, glm::vec2 screen);
    void pointerMove(int finger, glm::vec2 screen);
    void pointerUp(int finger, glm::vec2 screen);
    void wheel(glm::vec2 screen, float delta);

protected:
    void onEnable() override;
    void onDisable() override;
    void onUpdate(float dt) override;
    void onLateUpdate(float dt) override;

private:
    glm::vec2 toWorldScale(glm::vec2 screen) const;
    glm::vec2 toWorld(glm::vec2 screen) const;
    glm::vec2 touch(std::size_t index) const;
    void touchBegan();
    void touchMoved();
    void touchEnded();
    void changeOrtho(float size, glm::vec2 centre);
    void setCamera(glm::vec2 p, bool raiseMove);
    void clampToBorder();

    eng::Handle<eng::Camera> camera_;
    eng::Handle<Map> map_;
    eng::Rect border_{};
    float startSize_ = 9.6f, minOrtho_ = 1, maxOrtho_ = 20, currentZoom_ = 1;
    std::map<int, glm::vec2> touches_;
    // pan
    glm::vec2 prev_{0, 0}, moveDirection_{0, 0}, target_{0, 0}, velocity_{0, 0};
    bool moveEnabled_ = true;
    // pinch
    float distance_ = 0;
    glm::vec2 centre_{0, 0};
    // tap
    glm::vec2 tapStart_{0, 0};
    eng::Tween moveTween_, zoomTween_;
};

}  // namespace quorbel::qarn::map
