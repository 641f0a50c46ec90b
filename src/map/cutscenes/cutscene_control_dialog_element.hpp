#pragma once
// A cutscene step that flips one element of the dialogue over the map (its covers, speech bubble,
// portraits or skip button) each time the step is switched on: shown goes hidden, hidden comes back.
// An unknown element name in the template is a content error.

#include "engine/scene/component.hpp"
#include "meta/dialogs/dialog.hpp"

namespace quorbel::qarn::map {

class CutsceneControlDialogElement : public eng::Component {
public:
    mg::DialogElements dialogElementToControl = mg::DialogElements::CHARACTERS;
    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
};

}  // namespace quorbel::qarn::map
