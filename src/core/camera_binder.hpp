#pragma once
// Registers the camera on its node with the hub while enabled, under its kind (META, MERGE, UI).
// Template: {"type": "CameraBinder", "cameraType": "UI"}.

#include "core/app_conf.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn {

class CameraBinder : public eng::Component {
public:
    CameraType cameraType = CameraType::UI;
    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace quorbel::qarn
