#pragma once
// Keeps the board inside the free band of the screen between the task bar and the bottom panel:
// the board's camera fitter (on the same object) sizes the camera so the tray fits the band, and
// the tray is then centred in it, so no interface covers a cell at any screen size. It does both
// again whenever the safe area is applied or the band changes (a resize, a rotation, the first
// layout).

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "core/ui/camera_size_fitter.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/event.hpp"

namespace quorbel::qarn {

class FieldCentering : public eng::Component {
public:
    void load(const eng::Props& props) override;
    /// Centres and fits the board now.
    void Center();

protected:
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate(float dt) override;

private:
    eng::RectTransform* rectTransform_ = nullptr;  // the band, on the board's canvas
    eng::Node* objCentering_ = nullptr;            // the board's root
    eng::SpriteRenderer* tray_ = nullptr;
    eng::Camera* camera_ = nullptr;
    eng::Handle<ui::CameraSizeFitter> fitter_;
    std::optional<float> appliedSize_;
    glm::vec2 lastBand_{0, 0}, lastBandSize_{0, 0};
    eng::Connection safeAreaDone_;
};

}  // namespace quorbel::qarn
