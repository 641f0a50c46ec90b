/*
 * Keeps the board's view pointers current through signals and ranks how near one cell is to
 * another from a precomputed square of weights. configure() sizes and zeroes that square and
 * fillFCOM() numbers it. weightFrom() then shifts a cell offset by diff_ and reads the weight
 * through FCOM(), so configure() has to run first.
 */
#include "state/config/field.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.hpp"

namespace quorbel::qarn::db {

// The layer pointers are copied here, so they must already be resolved. The handlers capture this,
// so the field must keep its address while they are connected.
void Field::enable() {
    layers = {chipsLayer, locksLayer};
    listeners_.clear();
    listeners_.push_back(signals::RegisterMergeFieldMBSignal::connect([this](MergeFieldMB* v) { mergeFieldMB = v; }));
    listeners_.push_back(signals::UnregisterMergeFieldMBSignal::connect([this] { mergeFieldMB = nullptr; }));
    listeners_.push_back(signals::RegisterPocketMBSignal::connect([this](PocketMB* v) { pocketMB = v; }));
    listeners_.push_back(signals::UnregisterPocketMBSignal::connect([this] { pocketMB = nullptr; }));
}

void Field::disable() { listeners_.clear(); }

void Field::configure(mergeSystem::MergeSystem* rules) {
    mergeSystem = rules;
    // Wide enough for every offset between two cells, also on a board wider than tall.
    side_ = 2 * std::max(rows, cols) - 1;
    if (side_ < 1) side_ = 1;
    matrix_.assign(static_cast<std::size_t>(side_) * static_cast<std::size_t>(side_), 0);
    fillFCOM();
}

// Needs a matrix of zeros, since zero marks a cell not yet numbered.
void Field::fillFCOM() {
    const std::int32_t n = side_ * side_;
    diff_ = side_ / 2;
    std::int32_t c = diff_, r = diff_, dc = 0, dr = 1;
    auto at = [&](std::int32_t cc, std::int32_t rr) -> std::int32_t& {
        return matrix_[static_cast<std::size_t>(cc) * static_cast<std::size_t>(side_) + static_cast<std::size_t>(rr)];
    };
    auto inside = [&](std::int32_t cc, std::int32_t rr) { return cc >= 0 && rr >= 0 && cc < side_ && rr < side_; };
    for (std::int32_t w = 1;; ++w) {
        at(c, r) = w;
        // Leaving before the step keeps the walk from moving past the last cell.
        if (w == n) break;
        c += dc;
        r += dr;
        // Turn clockwise whenever the cell on the clockwise side is still unnumbered.
        if (inside(c + dr, r - dc) && at(c + dr, r - dc) == 0) {
            // Turns (dc, dr) into (dr, -dc): up (0, 1) becomes right (1, 0), then down (0, -1).
            const std::int32_t t = dc;
            dc = dr;
            dr = -t;
        }
    }
}

void Field::outFCOM() const {
    for (std::int32_t r = side_ - 1; r >= 0; --r) {
        std::string line;
        for (std::int32_t c = 0; c < side_; ++c) line += fmt::format("|{:03}|", FCOM(c, r));
        eng::logInfo("{}", line);
    }
}

std::int32_t Field::FCOM(std::int32_t colIndex, std::int32_t rowIndex) const {
    return matrix_.at(static_cast<std::size_t>(colIndex) * static_cast<std::size_t>(side_) +
                      static_cast<std::size_t>(rowIndex));
}

// On a 3 by 4 board side_ is 7 and diff_ is 3, so the cell just above the source reads FCOM(3, 4),
// which is 2.
std::int32_t Field::weightFrom(std::int32_t srcCol, std::int32_t srcRow, std::int32_t col, std::int32_t row) const {
    return FCOM(diff_ + (col - srcCol), diff_ + (row - srcRow));
}

bool Field::contains(glm::ivec3 t) const { return t.x >= 0 && t.x < cols && t.y >= 0 && t.y < rows && t.z == 0; }

}  // namespace quorbel::qarn::db
