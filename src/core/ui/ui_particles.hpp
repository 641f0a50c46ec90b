#pragma once
// Lets an interface canvas draw the particle system on its node, in tree order with the other
// graphics: flights and sparkles of the HUD live on overlay canvases, which draw graphics only.

#include "engine/ui/graphic.hpp"

namespace quorbel::qarn::ui {

class UiParticles : public eng::Graphic {
public:
    UiParticles() { raycastTarget = false; }
    void draw(eng::DrawTarget& target) override;
};

}  // namespace quorbel::qarn::ui
