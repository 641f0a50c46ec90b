#pragma once
// The scene object of one lock tile: the lock's picture over its cell. It lives and dies with
// the tile; holders keep a handle, never the pointer past the next wait.

#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "state/records/board.hpp"

namespace quorbel::qarn::db {
struct Lock;
class Field;
}  // namespace quorbel::qarn::db

namespace quorbel::qarn {

class LockOnFieldPresenter : public eng::Component {
public:
    static constexpr int SORT_ORDER = 16;

    db::orm::FieldCellView fieldCellView;
    const db::Lock* lock = nullptr;

    void configure(db::Field& field, const db::orm::FieldCellView& fcv);
    /// The lock hides the chip under it (a closed sand lock); an unknown lock hides nothing.
    bool HidesChip() const;
    bool isBubble() const;
    bool isFallenStar() const;

private:
    eng::SpriteRenderer* sprite_ = nullptr;
};

}  // namespace quorbel::qarn
