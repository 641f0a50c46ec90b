#pragma once
// What a dialogue reads of its cutscene: the root of the cutscene that plays beside it on the map
// (`map::CutsceneView` is one). The dialogue holds it by a handle and reads it as it ends, so a
// cutscene gone by then brings the HUD back.

#include "engine/scene/component.hpp"

namespace quorbel::qarn::mg {

class DialogCutscene : public eng::Component {
public:
    /// When the dialogue ends the HUD and the task markers come back; a cutscene that leads into
    /// more of the story keeps the map bare instead.
    bool showTopHudAndTaskIconsOnFinished = true;
};

}  // namespace quorbel::qarn::mg
