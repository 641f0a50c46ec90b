#pragma once
// A place where the character messages of some steps appear: the steps named, or every step of
// one screen (board or map). It offers itself to the tutorial when it is enabled and again
// before each of its steps starts, so a parent made before the tutorial was set up still counts;
// the tutorial keeps the first live parent offered for a step.

#include <string>
#include <vector>

#include "engine/scene/component.hpp"

namespace quorbel::qarn::tutorial {

struct TutorialStepConfig;

class TutorialInfoMessageParent : public eng::Component {
public:
    enum class Screen { NONE, MERGE, META };

    std::vector<std::string> tutorialSteps;
    Screen screen = Screen::NONE;

    bool serves(const TutorialStepConfig& config) const;

    void load(const eng::Props& props) override;

protected:
    void onEnable() override;

private:
    void offer(const TutorialStepConfig* config);
};

}  // namespace quorbel::qarn::tutorial
