#pragma once
// The rest of a working building: "Ready in" with the time left and a ring that fills as the
// building gets ready again.

#include <string>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::db::orm {
struct QarnTimer;
}

namespace quorbel::qarn::map {

class CraftBuildingInfoPopupTimerWidget : public eng::Component {
public:
    static constexpr const char* TIME_HINT_LOC_ID = "label_BuildingRewardTimeHint";

    void load(const eng::Props& props) override;
    void render(const db::orm::QarnTimer& timer);
    float fill() const;

private:
    eng::Handle<eng::Label> rewardTimeHintLabel_;
    eng::Handle<eng::Image> _timerImage;
    std::string rewardTimeHintString;
};

}  // namespace quorbel::qarn::map
