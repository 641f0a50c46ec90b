#pragma once
// A building that gives energy on a tap and then reboots: its energy icon shows while collecting
// is possible; a tap collects, starts the reboot and flies the energy to the HUD.

#include "map/buildings/building_view.hpp"

namespace quorbel::qarn::map {

class BuildingInfoBubble;

class EnergyBuildingView : public BuildingView {
public:
    void Init(const MapElementConfig& config, const db::BaseBuilding* building) override;
    void OnBuildingClicked() override;
    bool ReportsTapsToTutorial() const override { return false; }
    void RefreshIcons() override;
    void HideIcons() override;
    void OnTimerComplete() override;
    eng::Node* energyIcon() const { return energyIcon_.get(); }

protected:
    const char* className() const override { return "EnergyBuildingView"; }

private:
    eng::Handle<eng::Node> energyIcon_;
    eng::Handle<BuildingInfoBubble> bubble_;
};

}  // namespace quorbel::qarn::map
