#pragma once
// A building on the map: its level's sprite, a tap area (the layout's click rectangle, else the
// sprite's bounds) and a row of icons above it. Subclasses add what a tap does and which icons
// show; the map asks TryClick in turn when the player taps.

#include <glm/vec2.hpp>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/render/draw_target.hpp"
#include "map/base_map_element_view.hpp"

namespace quorbel::qarn::map {

class BuildingIcon;

class BuildingView : public BaseMapElementView {
public:
    void Init(const MapElementConfig& config, const db::BaseBuilding* building) override;
    /// Takes the tap when the point lies in the tap area or on one of its icons.
    virtual bool TryClick(glm::vec2 world);
    /// A tap on the building or one of its icons: its tutorial mark hears it (unless the building
    /// acts on its taps itself), then the building acts.
    void TakeTap();
    /// The juice stand and the card table act on their taps and keep them from the tutorial.
    virtual bool ReportsTapsToTutorial() const { return true; }
    /// A plain building tells what it is; the other kinds do their own work.
    virtual void OnBuildingClicked();
    /// A tap on one of the building's own icons; the building acts as on a tap on itself.
    virtual void OnIconClicked(BuildingIcon&) { OnBuildingClicked(); }
    virtual void RefreshIcons() {}
    virtual void HideIcons() {}
    void Refresh() override { RefreshIcons(); }
    eng::Node* IconsParent() const { return iconsParent_.get(); }
    /// A task marker was put among the icons: the markers stand in a row left of the building's
    /// own icons (from the icons' place when it has none), the newest nearest, and come in again
    /// together.
    void OnChildIconAdded();
    static constexpr glm::vec2 ATTACHED_MARKER_STEP{-1.25f, 0.0f};
    const db::BaseBuilding* building() const { return building_; }
    const eng::Rect& tapArea() const { return rect_; }

protected:
    const char* className() const override { return "BuildingView"; }
    void onEnable() override;
    /// A tap that opens a building's popup is heard, as every other button of the game is.
    static void PlayTapSound();
    /// An icon sprite under the icons parent, hidden until shown.
    eng::Node& addIcon(const std::string& name, const std::string& sprite, glm::vec2 size, glm::vec2 offset = {0, 0});
    /// An icon of the building's own that the map takes taps on before the building's tap area.
    BuildingIcon& addBuildingIcon(const std::string& name, const std::string& sprite, glm::vec2 size);
    static void showIcon(eng::Node* icon, bool shown, bool animated);
    bool IconContains(glm::vec2 world) const;
    /// The point lies on this shown icon's picture.
    static bool IconAt(const eng::Node& icon, glm::vec2 world);

    const db::BaseBuilding* building_ = nullptr;
    eng::Handle<eng::Node> iconsParent_;
    eng::Handle<eng::SpriteRenderer> sprite_;
    eng::Rect rect_{};
};

}  // namespace quorbel::qarn::map
