/*
 * Finds a cell for a new chip, creates the chip or generator in the save and puts it there, and
 * records which chip types the player has met. The cell searches mostly share freeCells, which
 * leaves out cells held by a ReservedCell. placeNewChip does the placing without a wait and opens
 * one ActionScope around creation and placement. The task forms wait a frame before they search or
 * place, so the choice rests on the board as it is after the wait.
 */
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "board/rules/action_scope.hpp"
#include "board/rules/board_tutorial_signals.hpp"
#include "board/rules/merge_signals.hpp"
#include "board/rules/merge_system.hpp"
#include "core/app_info.hpp"
#include "core/time_system.hpp"
#include "engine/core/random.hpp"
#include "state/config/field.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::mergeSystem {

using namespace quorbel::qarn::signals;

// Picks the candidate with the lowest weight from the source. The comparison is strict, so the
// first of equals wins: weights 3, 1, 1 give the second candidate. An empty list gives nullopt.
std::optional<MergeSystem::FieldCell> MergeSystem::getFreeCellAroundOf(const FieldCell& source,
                                                                       const std::vector<FieldCell>& free) const {
    const FieldCell* best = nullptr;
    std::int32_t bestWeight = 0;
    for (const auto& c : free) {
        const auto w = field_.weightFrom(source.colNumber, source.rowNumber, c.colNumber, c.rowNumber);
        if (!best || w < bestWeight) {
            best = &c;
            bestWeight = w;
        }
    }
    if (!best) return std::nullopt;
    // Only the coordinates are carried over; the other fields of the result keep their defaults,
    // so it names a place and not a prop.
    FieldCell out;
    out.colNumber = best->colNumber;
    out.rowNumber = best->rowNumber;
    return out;
}

// The reservation lasts as long as this object, which keeps a reference to the rules and so must
// not outlive them.
MergeSystem::ReservedCell::ReservedCell(MergeSystem& rules, FieldCell cell) : rules_(rules), cell_(cell) {
    rules_.reservedCells_.push_back(cell_);
}

MergeSystem::ReservedCell::~ReservedCell() {
    auto& list = rules_.reservedCells_;
    auto it = std::find_if(list.begin(), list.end(), [&](const FieldCell& c) {
        return c.colNumber == cell_.colNumber && c.rowNumber == cell_.rowNumber;
    });
    // One entry goes, not every match: if two objects reserve the same cell, it stays reserved
    // until the second is destroyed.
    if (it != list.end()) list.erase(it);
}

// Marks a prop as in use for the lifetime of this object; the timer handlers leave such a prop
// alone. Nested marks on one prop each add and remove their own entry.
MergeSystem::BusyProp::BusyProp(MergeSystem& rules, std::int32_t propID) : rules_(rules), propID_(propID) {
    rules_.busyProps_.push_back(propID_);
}

MergeSystem::BusyProp::~BusyProp() {
    auto& list = rules_.busyProps_;
    auto it = std::find(list.begin(), list.end(), propID_);
    if (it != list.end()) list.erase(it);
}

bool MergeSystem::isReserved(const FieldCell& cell) const {
    return std::any_of(reservedCells_.begin(), reservedCells_.end(), [&](const FieldCell& c) {
        return c.colNumber == cell.colNumber && c.rowNumber == cell.rowNumber;
    });
}

bool MergeSystem::isBusy(std::int32_t propID) const {
    return std::find(busyProps_.begin(), busyProps_.end(), propID) != busyProps_.end();
}

std::vector<MergeSystem::FieldCell> MergeSystem::freeCells() const {
    auto free = gs().getFreeCells(chipsLayer());
    std::erase_if(free, [&](const FieldCell& c) { return isReserved(c); });
    return free;
}

std::optional<MergeSystem::FieldCell> MergeSystem::freeCellAround(const FieldCell& cell) const {
    return getFreeCellAroundOf(cell, freeCells());
}

std::optional<MergeSystem::FieldCell> MergeSystem::firstFreeCell() const {
    const auto free = freeCells();
    if (free.empty()) return std::nullopt;
    return free.front();
}

std::optional<MergeSystem::FieldCell> MergeSystem::nearestFreeFieldCell(const FCV& around) const {
    return freeCellAround(around);
}

std::optional<MergeSystem::FieldCell> MergeSystem::nearestFreeCellInCircle(const FCV& around) const {
    const auto free = freeCells();
    std::vector<FieldCell> ring;
    // Ring positions that are off the free list are skipped, so a fully occupied ring ends as an
    // empty list and the result is nullopt, with no search further out.
    for (const auto& pos : GetPositionsInACircle(around.tilePos())) {
        for (const auto& c : free)
            if (c.colNumber == pos.x && c.rowNumber == pos.y) {
                ring.push_back(c);
                break;
            }
    }
    return getFreeCellAroundOf(around, ring);
}

// The cell is taken by value because the coroutine still needs it after the frame's wait, when the
// caller's argument may be gone.
eng::Task<std::optional<MergeSystem::FieldCell>> MergeSystem::GetNearestFreeFieldCell(FCV generator) {
    co_await eng::nextFrame();
    co_return nearestFreeFieldCell(generator);
}

eng::Task<std::optional<MergeSystem::FieldCell>> MergeSystem::GetNearestFreeCellInCircle(FCV generator) {
    co_await eng::nextFrame();
    co_return nearestFreeCellInCircle(generator);
}

eng::Task<std::optional<MergeSystem::FCV>> MergeSystem::dropNewChipAtCell(std::string textID, FieldCell cell,
                                                                          bool playSound, bool dispatchSignal,
                                                                          std::int32_t replaceablePropID) {
    // Refusing here saves the wait; placeNewChip asks again, since the answer may differ a frame
    // later.
    if (!canCreateChip(textID)) co_return std::nullopt;
    co_await eng::nextFrame();
    co_return placeNewChip(textID, cell, playSound, dispatchSignal, replaceablePropID);
}

std::optional<MergeSystem::FCV> MergeSystem::placeNewChip(const std::string& textID, const FieldCell& cell,
                                                          bool playSound, bool dispatchSignal,
                                                          std::int32_t replaceablePropID) {
    if (!canCreateChip(textID)) return std::nullopt;
    // The cell was chosen earlier; whoever filled it meanwhile keeps it.
    FieldCell target;
    const auto at = getFieldCellView(chipsLayer(), cell.colNumber, cell.rowNumber);
    // An occupied cell is accepted only when it holds the prop the caller agreed to replace, and 0
    // means none. With 42 given, a cell holding prop 42 is used, while one holding 43 sends the
    // chip to the nearest free cell.
    if (at && ((at->isEmpty() && !isReserved(*at)) || (replaceablePropID != 0 && at->propID == replaceablePropID))) {
        target.colNumber = at->colNumber;
        target.rowNumber = at->rowNumber;
    } else {
        const auto nearest = freeCellAround(cell);
        if (!nearest) return std::nullopt;
        target = *nearest;
    }
    // Opened before the chip is created, so that the new prop and its place on the field belong to
    // the same unit of work.
    ActionScope work(gs());
    const auto propID = GetNewChip(textID);
    if (propID == 0) return std::nullopt;
    // Mind the argument order: the row comes first here, while getFieldCellView takes the column
    // first.
    gs().putPropToField(target.rowNumber, target.colNumber, chipsLayer(), propID, dispatchSignal);
    OnNewChipOnFieldSignal::dispatch(textID, playSound);
    return getFieldCellView(chipsLayer(), target.colNumber, target.rowNumber);
}

eng::Task<> MergeSystem::dropNewChipAtFreeCell(std::string textID) {
    if (!canCreateChip(textID)) co_return;
    const auto free = co_await gs().getFreeCellsAsync(chipsLayer());
    if (free.empty()) co_return;
    // The list comes straight from the save and may contain reserved cells; placeNewChip moves
    // such a pick to the nearest unreserved one. The empty list has already returned, so the upper
    // bound is at least 0.
    const auto pick = free[static_cast<std::size_t>(eng::random().range(0, static_cast<int>(free.size()) - 1))];
    co_await dropNewChipAtCell(textID, pick, true, true);
}

// Creates the prop without placing it and returns its id, or 0 on failure. A text id with a
// generator configuration becomes a generator, any other a plain chip.
std::int32_t MergeSystem::GetNewChip(const std::string& textID) {
    const auto* g = getGenerator(textID);
    if (!g) return gs().createChip(textID);
    std::int32_t capacity = 0;
    bool initialRebootWasStarted = false;
    // A generator with no initial reboot is ready at once: a minCapacity of 5 and a scale of 2
    // give 10. Otherwise it starts empty with the flag unset, and TryToStartTimer can start its
    // first reboot.
    if (g->initialRebootTime <= 0) {
        capacity = g->minCapacity * capacityScaleOf(*g);
        initialRebootWasStarted = true;
    }
    const auto propID = gs().createGenerator(textID, *g->cycle, capacity, initialRebootWasStarted);
    if (propID == 0) return 0;
    // Prop ids are reused after deletion: a new generator must not inherit an old boost.
    forgetBoost(propID);
    if (g->lifetime > 0 && gs().getGeneratorView(propID))
        timeSystem_.startTimer(propID, generatorLifeTimeConsumer, g->lifetime);
    return propID;
}

void MergeSystem::forgetBoost(std::int32_t propID) {
    // The count is written only when there is something to clear, which spares the save a needless
    // write.
    if (gs().getGenBoostedAdsCount(propID) != 0) gs().setGenBoostedAdsCount(propID, "0");
}

int MergeSystem::capacityScaleOf(const db::propSO::Generator& g) const {
    // Without a trigger task the configured scale applies for good.
    if (!g.capacityTaskTrigger.empty() && AppInfo::IsTaskCompleted(g.capacityTaskTrigger)) return 1;
    return g.capacityScale;
}

eng::Task<> MergeSystem::MeetChipToPlayer(std::string textID) { return MeetChipsDrawnToPlayer({std::move(textID)}); }

eng::Task<> MergeSystem::MeetChipsDrawnToPlayer(std::vector<std::string> textIDs) {
    if (!gameState || textIDs.empty()) co_return;
    // A type the player knows already needs no write. A new one is written as part of the move
    // that drew it: taking part in its unit now keeps that unit open over the frame's wait, so
    // the move and the meeting reach the save in one commit. A whole board drawn at once holds
    // many chips of few types: each type is read once, and the board once after the wait.
    std::map<std::string, bool, std::less<>> known;
    bool anyNew = false;
    for (const auto& textID : textIDs) {
        // try_emplace inserts a type once, so the save is asked once per type: "a", "a", "b" cost
        // two reads.
        auto [it, first] = known.try_emplace(textID, false);
        if (first) it->second = gs().isChipKnownToPlayer(textID);
        anyNew = anyNew || !it->second;
    }
    std::optional<ActionScope> work;
    if (anyNew) work.emplace(gs());
    co_await eng::nextFrame();
    // The state may have gone away during the wait, so it is tested again before use.
    if (!gameState) co_return;
    std::set<std::string, std::less<>> unlocked;
    for (const auto& c : GetFullyUnlockedChips()) unlocked.insert(c.propTypeTextID);
    for (const auto& textID : textIDs) {
        // The board is judged after the wait: a type with no fully unlocked chip there by now is
        // neither recorded nor announced.
        if (!unlocked.contains(textID)) continue;
        if (!known[textID])
            gs().meetChipTypeToPlayer(textID);
        else
            MeetChipToPlayerTutorialSignal::dispatch(textID);  // a repeated meeting is still announced
        MeetUnlockedChipToPlayerTutorialSignal::dispatch(textID);
    }
}

// Records the whole board first and announces it in a second pass, so a listener to the first
// signal already finds every type recorded.
void MergeSystem::MeetChipsToPlayer() {
    ActionScope work(gs());
    for (const auto& c : GetFullyUnlockedChips()) gs().meetChipTypeToPlayer(c.propTypeTextID);
    for (const auto& c : GetFullyUnlockedChips()) MeetUnlockedChipToPlayerTutorialSignal::dispatch(c.propTypeTextID);
}

}  // namespace quorbel::qarn::mergeSystem
