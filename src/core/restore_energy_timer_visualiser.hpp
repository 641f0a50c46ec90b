#pragma once
// The countdown under the energy counter: the time to the next restored unit, shown while
// energy is below capacity and cleared when it is full or the save is not ready.

#include "core/a_timer_visualiser.hpp"

namespace quorbel::qarn {

class RestoreEnergyTimerVisualiser : public ATimerVisualiser {
public:
    std::string_view className() const override { return "RestoreEnergyTimerVisualiser"; }
    void render(const db::orm::QarnTimer& timer, const ATimeConsumer& kind) override;
    void show() override;
    void hide() override;
    void hideTimerGO();
    void setTimerLabelActive(bool active);
    void registerThis();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void showText(const std::string& text);
};

}  // namespace quorbel::qarn
