#pragma once
// The little bubble that rises over a juice stand once its energy is collected: the stand's
// name, the energy it gives and the time until it gives again. The timer follows the stand's
// rest; the next tap on the map sends the bubble away. It rises where the whole of it is seen:
// a stand at the map's edge has it moved inside the view, clear of the bars over the map.

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::db {
struct EnergyBuilding;
}

namespace quorbel::qarn::map {

class BuildingInfoBubble : public eng::Component {
public:
    void Init(const db::EnergyBuilding& energyBuilding);
    /// Rises over the building; a shown bubble just refreshes.
    void Show();
    void Hide();
    bool NeedShowBadge() const { return true; }
    const eng::Label* timerLabel() const { return _timerLabel.get(); }

protected:
    void onCreate() override;
    void onEnable() override;

private:
    void RefreshTimer(std::int32_t remaining);
    void FillLabels();
    void KeepInView();

    const db::EnergyBuilding* _energyBuilding = nullptr;
    std::int32_t buildingPropId = 0;
    std::optional<glm::vec2> home_;  // where it rises when the view leaves it room
    eng::Handle<eng::Label> _nameLabel, _energyAmountLabel, _timerLabel;
};

}  // namespace quorbel::qarn::map
