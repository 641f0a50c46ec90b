#pragma once
// What the storehouse standing on the map holds: its picture, name and level, and how many cells
// the board's storehouse has (the level's capacity plus the cells bought in the shop).

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "map/popups/map_popup.hpp"

namespace quorbel::qarn::db {
struct StorehouseBuilding;
}

namespace quorbel::qarn::map {

class StorehousePopup : public MapPopup<StorehousePopup> {
public:
    static constexpr const char* NAME = "StorehousePopup";
    static constexpr std::string_view className = NAME;
    static constexpr const char* LABEL_STORAGE_CELLS = "label_StorageCells";
    /// Hides the popup on screen and shows this one for the storehouse; nullptr without its template.
    static StorehousePopup* open(const db::StorehouseBuilding& storehouse);

    void load(const eng::Props& props) override;
    void Init(const db::StorehouseBuilding& storehouse);

protected:
    void onEnable() override;

private:
    void Refresh();

    const db::StorehouseBuilding* data_ = nullptr;
    eng::Handle<eng::Label> cellsAmountLabel_;
};

}  // namespace quorbel::qarn::map
