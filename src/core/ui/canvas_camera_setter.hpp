#pragma once
// Gives a canvas its drawing mode when it starts and, for a camera or world canvas, the hub's
// camera of the chosen kind (META, MERGE, UI). An overlay canvas gets no camera.

#include "core/app_conf.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/canvas.hpp"

namespace quorbel::qarn::ui {

class CanvasCameraSetter : public eng::Component {
public:
    void load(const eng::Props& props) override;

protected:
    void onStart() override;

private:
    eng::Canvas::Mode _renderMode = eng::Canvas::Mode::Camera;
    CameraType _cameraType = CameraType::UI;
};

}  // namespace quorbel::qarn::ui
