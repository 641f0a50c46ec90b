#pragma once
// What the game below the board asks of the board's rules. The merge system answers while it
// lives (`app::Registration<BoardQueries>`), so the folders below the board read its chips and
// layers through this port without including it. With nothing registered there is no board.

#include <string>

#include "core/app_info.hpp"
#include "core/inject_service.hpp"

namespace quorbel::qarn::db {
struct Chip;
}

namespace quorbel::qarn {

class BoardQueries {
public:
    virtual ~BoardQueries() = default;

    /// The chip of this content name, or none.
    virtual const db::Chip* getChipByTextID(const std::string& textID) const = 0;
    /// The name of the board layer the chips stand on.
    virtual const std::string& chipsLayer() const = 0;

    /// The registered board while the game is configured, or none.
    static BoardQueries* current() { return AppInfo::conf() ? app::InjectService::Get<BoardQueries>() : nullptr; }
};

}  // namespace quorbel::qarn
