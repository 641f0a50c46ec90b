#pragma once
// A place where the character messages of some steps appear: the steps named, or every step of
// one screen (board or map). It offers itself to the tutorial when it is enabled and again
// before each of its steps starts, so a parent made before the tutorial was set up still counts;
// the tutorial keeps the first live parent offered for a step. A place beside a popup may name
// it: its messages are then drawn over that popup (and its shade) while it shows.

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::mg {
class TaskBarScrollController;
}

namespace quorbel::qarn::tutorial {

struct TutorialStepConfig;

class TutorialInfoMessageParent : public eng::Component {
public:
    enum class Screen { NONE, MERGE, META };

    std::vector<std::string> tutorialSteps;
    Screen screen = Screen::NONE;
    /// The popup this place's messages speak about, or empty.
    std::string overPopup;
    /// The board's task bar, when the place stands below it: the place moves as the bar closes up
    /// on the board, so a message never comes over the cell it points at.
    std::string followTaskBar;

    bool serves(const TutorialStepConfig& config) const;

    void load(const eng::Props& props) override;

protected:
    void onEnable() override;
    void onLateUpdate(float dt) override;

private:
    void offer(const TutorialStepConfig* config);
    std::optional<glm::vec2> laidOut_;  // the place's anchored position as authored
    eng::Handle<mg::TaskBarScrollController> taskBar_;
};

}  // namespace quorbel::qarn::tutorial
