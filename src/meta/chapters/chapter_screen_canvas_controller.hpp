#pragma once
// The full-screen blackout of the popups' canvas behind the chapter screens. A caller may rely on
// SetBlackoutImage switching only its "Blackout" child; a screen finds the controller among its
// parents, so a canvas without one simply shows no blackout.

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::mg {

class ChapterScreenCanvasController : public eng::Component {
public:
    void load(const eng::Props& props) override;
    void SetBlackoutImage(bool shown);

private:
    eng::Handle<eng::Node> blackoutImage;
};

}  // namespace quorbel::qarn::mg
