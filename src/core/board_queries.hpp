#pragma once
// What the game below the board asks of the board's rules. The merge system answers while it
// lives (`app::Registration<BoardQueries>`), so the folders below the board read its chips and
// layers through this port without including it. With nothing registered there is no board.

#include <string>
#include <vector>

#include "core/app_info.hpp"
#include "core/chips_amount_model.hpp"
#include "core/inject_service.hpp"
#include "state/records/board.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn::db {
struct Chip;
struct Hierarchy;
struct Lock;
}  // namespace quorbel::qarn::db

namespace quorbel::qarn {

class BoardQueries {
public:
    virtual ~BoardQueries() = default;

    /// The chip of this content name, or none.
    virtual const db::Chip* getChipByTextID(const std::string& textID) const = 0;
    /// The hierarchy the chip of this content name belongs to, or none.
    virtual const db::Hierarchy* getHierarchyByChipTextId(const std::string& textID) const = 0;
    virtual bool isChip(const std::string& textID) const = 0;
    virtual bool isResource(const std::string& textID) const = 0;
    /// A chip of this content name lies on the board free of every lock.
    virtual bool isUnlockedChip(const std::string& textID) const = 0;
    virtual std::vector<db::orm::FieldCellView> GetFullyUnlockedChips() const = 0;
    virtual std::vector<db::orm::FieldCellView> GetHalfLockedChips() const = 0;
    virtual mergeSystem::ChipsAmountModel GetAmountOfChipsForStatic() const = 0;
    /// The totems' infinite-energy timers that still run.
    virtual std::vector<db::orm::QarnTimer> GetAnyActiveTotemTimers() = 0;
    /// The board's chip hierarchies, in search order, and its locks.
    virtual const std::vector<const db::Hierarchy*>& chipHierarhies() const = 0;
    virtual const std::vector<const db::Lock*>& locks() const = 0;

    /// The names of the board layers the chips and the locks stand on.
    virtual const std::string& chipsLayer() const = 0;
    virtual const std::string& locksLayer() const = 0;

    /// The registered board while the game is configured, or none.
    static BoardQueries* current() { return AppInfo::conf() ? app::InjectService::Get<BoardQueries>() : nullptr; }
};

}  // namespace quorbel::qarn
