#pragma once
// The one place the board camera's size is decided. The board must fit the free band of the
// screen between the task bar and the bottom panel (`fieldTargetRect`): the fitter measures the
// room the camera shows around that band and widens the camera, never below targetCameraSize,
// until the board with a small margin fits the band's width and height. On narrow screens
// (aspect below 0.59) offset() tells the panels how much smaller the board is drawn (7.11 over
// the fitted size; 0 until a narrow fit has run), so they can close up on it once fitKnown().
// The board's centring asks for a new fit whenever the band changes.

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/render/draw_target.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::ui {

class CameraSizeFitter : public eng::Component {
public:
    static constexpr float targetCameraSize = 7.11f;
    static constexpr float screenRatioThreshold = 0.59f;
    static float offset();
    static void resetOffset();
    /// Whether the last fit measured the laid-out band, so that offset() can be acted on.
    static bool fitKnown();
    /// Where the fitted board's tray is drawn, in screen pixels (y up), while the board is shown.
    static std::optional<eng::Rect> boardOnScreen();

    /// The board's size in world units when no board picture is bound, and the world room the
    /// camera shows beside and above and below the band at its base size (measured by
    /// CalculateFieldOffset once the band is laid out).
    float fieldWidth = 7.f, fieldHeight = 9.f;
    float widthOffset = 0.f, heightOffset = 0.f;
    /// World units kept free around the board inside the band.
    float margin = 0.f;
    float currentCameraSize = 0;

    void load(const eng::Props& props) override;
    /// Sets the camera to its base size and measures the room around the band there.
    void CalculateFieldOffset();
    /// Measures again and sizes the camera so the board fits the band.
    void FitCameraSize();
    /// The size at which the board's width fills the band's width.
    float SetCameraSizeByFieldWidth() const;
    /// The size at which the board's height fills the band's height.
    float SetCameraSizeByFieldHeight() const;
    /// The camera it sizes: the one named by "camera", else the one on its own object.
    eng::Camera* camera();

protected:
    void onStart() override;

private:
    glm::vec2 fieldSize() const;
    float aspect() const;

    eng::Handle<eng::Camera> _camera;
    eng::Handle<eng::RectTransform> fieldTargetRect;
    eng::Handle<eng::SpriteRenderer> mergeFieldRect;
    bool bandMeasured_ = false;
};

}  // namespace quorbel::qarn::ui
