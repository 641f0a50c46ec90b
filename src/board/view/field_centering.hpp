#pragma once
// Keeps the board inside the free band of the screen between the task bar and the bottom panel:
// the band follows the two bars (a small gap below the one and above the other), the board's
// camera fitter (on the same object) sizes the camera so the tray fits the band, and the tray is
// then centred in it, so no interface covers a cell at any screen size. It does all this again
// whenever the safe area is applied, a bar moves or the band changes (a resize, a rotation, the
// first layout). Once the first fit is known, the board's own bottom panel closes up on the board
// as the HUD's bottom panel does.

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
    /// Sets the band's upper and lower edges from the bars; true if it moved.
    bool followBars();
    void snapBottomPanelOnce();

    eng::RectTransform* rectTransform_ = nullptr;  // the band, on the board's canvas
    eng::Node* objCentering_ = nullptr;            // the board's root
    eng::SpriteRenderer* tray_ = nullptr;
    eng::Camera* camera_ = nullptr;
    eng::RectTransform* taskBar_ = nullptr;      // above the band
    eng::RectTransform* bottomPanel_ = nullptr;  // below the band
    eng::Node* bottomBackdrop_ = nullptr;
    float barGap_ = 0, panelGap_ = 0;
    bool panelSnapped_ = false;
    eng::Handle<ui::CameraSizeFitter> fitter_;
    std::optional<float> appliedSize_;
    glm::vec2 lastBand_{0, 0}, lastBandSize_{0, 0};
    eng::Connection safeAreaDone_;
};

}  // namespace quorbel::qarn
