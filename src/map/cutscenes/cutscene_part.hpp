#pragma once
// Marks one part of a cutscene on its timeline: the part's object is switched on while the part
// plays. It only writes the part's beginning and end to the log, to follow a cutscene's course.

#include "engine/scene/component.hpp"

namespace quorbel::qarn::map {

class CutscenePart : public eng::Component {
protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace quorbel::qarn::map
