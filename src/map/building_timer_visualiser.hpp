#pragma once
// The reboot ring of a card table: a pie over the timer icon that fills as the rest runs out,
// redrawn on every tick of the building's timer. It stays bound while the map is hidden (the
// tick goes on), and lets go of its prop only when destroyed, so a rebuilt view takes over.

#include <string_view>

#include "core/a_timer_visualiser.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn::map {

class BuildingTimerVisualiser : public ATimerVisualiser {
public:
    std::string_view className() const override { return "BuildingTimerVisualiser"; }
    void Bind(std::int32_t buildingPropId);
    void render(const db::orm::QarnTimer& timer, const ATimeConsumer& kind) override;
    /// The timer service's hide at completion: the building view decides what shows next.
    void hide() override {}
    float fill() const;

protected:
    void onCreate() override;
    void onDisable() override {}
    void onDestroy() override;

private:
    eng::Handle<eng::RadialFill> ring_;
};

}  // namespace quorbel::qarn::map
