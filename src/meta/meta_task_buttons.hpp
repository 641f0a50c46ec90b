#pragma once
// The meta layer's answers to the HUD's task buttons (`core/hud/task_buttons.hpp`), registered for
// as long as this object lives; the meta system holds one, so every meta system answers while it
// lives.

#include <string>

#include "core/hud/task_buttons.hpp"
#include "core/inject_service.hpp"

namespace quorbel::qarn::mg {

class MetaTaskButtons final : public TaskButtons {
public:
    MetaTaskButtons() = default;
    MetaTaskButtons(const MetaTaskButtons&) = delete;
    MetaTaskButtons& operator=(const MetaTaskButtons&) = delete;

    void ShowAggregator() override;
    void Show(const std::string& taskTextID) override;
    bool isQueueEmpty() const override;
    bool handlesItsOwnTap(const eng::Node& button) const override;

private:
    app::Registration<TaskButtons> registration_{this};
};

}  // namespace quorbel::qarn::mg
