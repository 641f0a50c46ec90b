#pragma once
// A building that hosts the card game: while its game is available the cards icon shows and a
// tap plays; while it reboots the timer icon shows and a tap opens the recharge popup.

#include "engine/signals/signal.hpp"
#include "map/buildings/building_view.hpp"

namespace quorbel::qarn::map {

class BuildingTimerVisualiser;

class MinigameBuildingView : public BuildingView {
public:
    void Init(const MapElementConfig& config, const db::BaseBuilding* building) override;
    void OnBuildingClicked() override;
    /// The timer icon offers the recharge; the cards icon plays.
    void OnIconClicked(BuildingIcon& icon) override;
    /// The timer over a resting table is a button of its own: it offers the recharge at once.
    bool TryClick(glm::vec2 world) override;
    void TimerButtonClickHandler();
    bool ReportsTapsToTutorial() const override { return false; }
    void RefreshIcons() override;
    void HideIcons() override;
    void OnTimerComplete() override;
    BuildingTimerVisualiser* timerView() const { return timer_.get(); }

protected:
    const char* className() const override { return "MinigameBuildingView"; }
    void onEnable() override;

private:
    eng::Handle<eng::Node> gameIcon_, timerButton;
    eng::Handle<BuildingTimerVisualiser> timer_;
};

}  // namespace quorbel::qarn::map
