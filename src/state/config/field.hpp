#pragma once
// The board's shape and its free-cell order. The content gives rows, columns, the initial
// content and the two layers; configure() builds the spiral matrix that ranks every offset from
// a cell (centre 1, up 2, up-right 3, then clockwise ring by ring), so the nearest free cell is
// the one of smallest weight. Weights never tie, and they do not depend on the board's size.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/signals/signal.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn {
class MergeFieldMB;
class PocketMB;
namespace mergeSystem {
class MergeSystem;
}
}  // namespace quorbel::qarn

namespace quorbel::qarn::signals {
/// The board view and the pocket view announce themselves while enabled; each then takes the
/// field from the signal's listener side (Field keeps the view until it unregisters).
struct RegisterMergeFieldMBSignal : eng::Signal<RegisterMergeFieldMBSignal, MergeFieldMB*> {};
struct UnregisterMergeFieldMBSignal : eng::Signal<UnregisterMergeFieldMBSignal> {};
struct RegisterPocketMBSignal : eng::Signal<RegisterPocketMBSignal, PocketMB*> {};
struct UnregisterPocketMBSignal : eng::Signal<UnregisterPocketMBSignal> {};
}  // namespace quorbel::qarn::signals

namespace quorbel::qarn::db {

class Field : public ConfigRecord {
public:
    const FieldContent* initialFieldContent = nullptr;
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    const propSO::FieldLayer* chipsLayer = nullptr;
    const propSO::FieldLayer* locksLayer = nullptr;

    /// Chip layer, lock layer; set when the field is enabled.
    std::vector<const propSO::FieldLayer*> layers;
    MergeFieldMB* mergeFieldMB = nullptr;  // the board view while it is enabled
    PocketMB* pocketMB = nullptr;          // the pocket view while it is enabled
    mergeSystem::MergeSystem* mergeSystem = nullptr;

    /// Sets the layers and listens for the views (from load until disable).
    void enable();
    void disable();

    void configure(mergeSystem::MergeSystem* rules);
    void fillFCOM();
    /// Logs the matrix, top row first, each weight as "|NNN|".
    void outFCOM() const;

    std::int32_t matrixSideSize() const { return side_; }
    std::int32_t diffFCOM() const { return diff_; }
    void setDiffFCOM(std::int32_t d) { diff_ = d; }
    /// The weight at matrix indices [column, row].
    std::int32_t FCOM(std::int32_t colIndex, std::int32_t rowIndex) const;
    /// The weight of cell (col, row) seen from source (srcCol, srcRow).
    std::int32_t weightFrom(std::int32_t srcCol, std::int32_t srcRow, std::int32_t col, std::int32_t row) const;
    /// On the board: 0 <= x < cols, 0 <= y < rows, z = 0.
    bool contains(glm::ivec3 tile) const;

private:
    std::int32_t side_ = 0;
    std::int32_t diff_ = 0;
    std::vector<std::int32_t> matrix_;
    std::vector<eng::Connection> listeners_;
};

}  // namespace quorbel::qarn::db
