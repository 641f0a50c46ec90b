#pragma once
// The board's presenter pool: one presenter per board cell that shows a chip. A caller may
// rely on this: a presenter is either free (inactive, under the pool) or handed out for
// exactly one cell; a free presenter still playing its way out (active) is never handed out,
// so a shrinking chip can't hide the next one. Absent (I() is null) before the board exists.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "board/rules/chip_tile_pool.hpp"
#include "core/inject_service.hpp"
#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn {

class ChipOnFieldPresenter;

class MergeObjectPooling : public eng::Component, public mergeSystem::ChipTilePool {
public:
    static MergeObjectPooling* I();

    std::string pooledTemplate = "board/chip_presenter";
    int capacity = 0;
    bool willGrow = true;

    void load(const eng::Props& props) override;
    void onCreate() override;
    void onDestroy() override;

    /// The presenter of the cell, else a free inactive one, else (growing) a new one; null when
    /// none may be made.
    ChipOnFieldPresenter* GetPooledObject(glm::ivec3 pos);
    ChipOnFieldPresenter* GetReceivedObject(glm::ivec3 pos) const;
    /// Gives the cell's presenter back, leaving it active when `setActive` (an effect plays out).
    void ReturnToPool(glm::ivec3 tilePos, bool setActive) override;
    void ChangeKey(glm::ivec3 src, glm::ivec3 dst);
    void SwapKey(glm::ivec3 src, glm::ivec3 dst);
    void Clear();

    std::size_t handedOut() const { return received_.size(); }
    std::size_t free() const { return pooled_.size(); }

private:
    using Key = std::pair<int, int>;
    static Key key(glm::ivec3 p) { return {p.x, p.y}; }
    ChipOnFieldPresenter* make();

    std::vector<eng::Handle<ChipOnFieldPresenter>> pooled_;
    std::map<Key, eng::Handle<ChipOnFieldPresenter>> received_;
    // The rules give tiles back here while this pool holds the board's slot.
    std::optional<app::Registration<mergeSystem::ChipTilePool>> registration_;
};

}  // namespace quorbel::qarn
