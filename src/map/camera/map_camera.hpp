#pragma once
// The story map's camera object. It stands in front of every element (its plane lies
// CAMERA_PLANE_BORDER before the nearest one), shakes while a cutscene asks it to, and holds the
// one completion of the scripted move under way: a newer MoveTo replaces it (the replaced one is
// dropped, which for a queue step's lease still ends that step once), and the end of any animated
// move of the camera runs whatever is pending then. A move without animation jumps, unclamped,
// and runs its completion at once. The shake is drawn, not moved: it is off again before the
// frame's gestures and moves run.

#include <glm/vec2.hpp>

#include <functional>

#include "engine/anim/ease.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/event.hpp"

namespace eng {
class Animator;
}

namespace quorbel::qarn::map {

class MapCameraController;
class MapConfig;

/// The camera the map is seen through, with its shake and its move completions. The map adds it
/// to the camera object after the camera controller, so its late update comes after the frame's
/// pan and glide.
class MapCamera : public eng::Component {
public:
    ~MapCamera() override;
    static constexpr float ANIMATION_DURATION = 0.3f;
    static constexpr float CAMERA_PLANE_BORDER = 2.0f;
    /// The child whose animator shakes the view: its position is the shake's offset.
    static constexpr const char* SHAKE_NODE = "Shake";
    static constexpr const char* SHAKE_TRIGGER = "shake";
    static constexpr const char* IDLE_TRIGGER = "idle";

    eng::Camera* Camera() const { return camera_.get(); }
    /// Puts the camera's plane CAMERA_PLANE_BORDER in front of the nearest element of the layout.
    void Init(const MapConfig& mapConfig);
    void MoveTo(glm::vec2 position, bool withAnim, float duration, eng::Ease ease,
                std::function<void()> callbackComplete);
    void StartShake();
    void EndShake();
    /// The end of an animated move: runs the pending completion, once.
    void OnCompleteMove();
    bool hasPendingMove() const { return static_cast<bool>(callbackMoveComplete_); }
    /// Where the shake holds the view this frame, from the camera's own place.
    glm::vec2 shakeOffset() const;
    /// Puts the camera back where the frame's moves left it; the map calls it before the moves
    /// of the next frame.
    void TakeShakeOff();

protected:
    void onCreate() override;
    void onStart() override;
    void onLateUpdate(float dt) override;
    void onDisable() override;
    void onDestroy() override;

private:
    void bindController();
    /// The shake child's animator, found when first needed.
    eng::Animator* animator();

    eng::Handle<eng::Camera> camera_;
    eng::Handle<MapCameraController> mapCameraController_;
    eng::Handle<eng::Animator> animator_;
    eng::Handle<eng::Node> shake_;
    eng::Connection moveEnd_;
    std::function<void()> callbackMoveComplete_;
    glm::vec2 appliedShake_{0, 0};
};

}  // namespace quorbel::qarn::map
