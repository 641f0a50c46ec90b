/*
 * Lets listed generators drop their chips without a tap and puts those below full capacity on
 * their reboot timer. A pass over the whole list and a call for one generator both take the
 * semaphore before kicking, and both end in the same check routine. The list lives in memory and
 * is rebuilt from the save on the next use after it was marked outdated.
 */
#include "board/rules/action_scope.hpp"
#include "board/rules/board_display.hpp"
#include "board/rules/merge_system.hpp"
#include "core/time_system.hpp"
#include "state/config/field.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::mergeSystem {

namespace {

/// Clears a flag on every way out of a routine, a stopped one included.
struct FlagGuard {
    bool& flag;
    ~FlagGuard() { flag = false; }
};

}  // namespace

void MergeSystem::FillAutoGeneratorsList(const std::vector<FCV>& cells) {
    // A list dropped by a refresh is made whole from the save, these cells included.
    if (autoGeneratorsOutdated_) {
        listedAutoGenerators();
        return;
    }
    appendAutoGenerators(cells);
}

std::vector<MergeSystem::GeneratorView>& MergeSystem::listedAutoGenerators() {
    // The mark is cleared only when the save can be read; until then callers get the old list and
    // a later call tries again.
    if (autoGeneratorsOutdated_ && gameState && db::GameState::isSyncReady()) {
        autoGeneratorsOutdated_ = false;
        _autoGenerators.clear();
        appendAutoGenerators(gs().getFieldCells(chipsLayer()));
    }
    return _autoGenerators;
}

void MergeSystem::appendAutoGenerators(const std::vector<FCV>& cells) {
    for (const auto& cell : cells) {
        if (cell.isEmpty() || cell.propTypeTextID.empty()) continue;
        const auto* g = getGenerator(cell.propTypeTextID);
        if (!g || !g->autoInit || !g->autoCreationChip) continue;
        if (auto row = gs().getGeneratorView(cell.propID)) _autoGenerators.push_back(*row);
    }
}

// With a view only that generator is checked; without one the whole list is walked, and a second
// pass started meanwhile returns at once.
eng::Task<> MergeSystem::TryDropFromAutoGenerator(std::optional<GeneratorView> gView) {
    if (gView) {
        if (auto* view = board())
            if (const auto held = view->draggedChip(); view->isChipDragged() && held && held->propID == gView->propID)
                co_return;  // the generator in the player's finger does not drop
        auto permit = co_await semaphore.acquire();
        co_await CheckAutoGenerator(*gView);
        co_return;
    }
    if (_isDropping) co_return;
    _isDropping = true;
    FlagGuard clear{_isDropping};
    listedAutoGenerators();
    // The list may grow (a render adds generators) or shrink (a sale) while the pass waits.
    for (std::size_t i = 0; i < _autoGenerators.size(); ++i) {
        // The permit is taken anew for each generator, so other holders of the semaphore can run
        // between two of them.
        auto permit = co_await semaphore.acquire();
        if (i >= _autoGenerators.size()) break;
        // A copy, because the waits below may let the list reallocate or shrink.
        const auto listed = _autoGenerators[i];
        auto fresh = co_await getGeneratorViewAsync(listed.propID);
        if (!fresh) continue;
        // After the wait the index may belong to another generator, so the capacity is written
        // back only when the prop still matches.
        if (i < _autoGenerators.size() && _autoGenerators[i].propID == listed.propID)
            _autoGenerators[i].capacity = fresh->capacity;
        co_await CheckAutoGenerator(*fresh);
    }
}

eng::Task<> MergeSystem::CheckAutoGenerator(GeneratorView gView) {
    if (!db::GameState::isSyncReady() || !gameState) co_return;
    // Fixed before the loop, which lowers the capacity itself. From 3, a refusal on the second
    // kick leaves 2 and sends no update here; three successful kicks leave 0 and send one.
    const auto count = gView.capacity;
    bool isCapacityChanged = false;
    for (std::int32_t k = 0; k < count; ++k) {
        if (!co_await kickGenerator(gView)) break;
        isCapacityChanged = true;
        --gView.capacity;
    }
    if (gView.capacity == 0 && isCapacityChanged) eng::spawn(OnGeneratorUpdate(gView.propID));
    const auto* g = getGenerator(gView.textID);
    if (!g || gView.capacity >= g->maxCapacity || !gView.initialRebootWasStarted) co_return;
    // A generator that left the board meanwhile gets no timer.
    if (!gs().getGeneratorView(gView.propID)) co_return;
    // A reboot already running is left to finish, since a second timer would refill the generator
    // twice.
    if (!GetTimersByPropIDAndConsumerName(gView.propID, rebootGeneratorTimeConsumer.name()).empty()) co_return;
    {
        ActionScope work(gs());
        timeSystem_.startTimerIfNotExistTimerInProgress(gView.propID, rebootGeneratorTimeConsumer, g->rebootTime);
    }
    eng::spawn(OnGeneratorUpdate(gView.propID));
}

// The eight neighbours, from y + 1 round through x + 1. They are not checked against the board's
// edge: (0, 0) also yields (-1, -1, 0).
std::vector<glm::ivec3> MergeSystem::GetPositionsInACircle(glm::ivec3 c) {
    return {{c.x, c.y + 1, 0}, {c.x + 1, c.y + 1, 0}, {c.x + 1, c.y, 0}, {c.x + 1, c.y - 1, 0},
            {c.x, c.y - 1, 0}, {c.x - 1, c.y - 1, 0}, {c.x - 1, c.y, 0}, {c.x - 1, c.y + 1, 0}};
}

}  // namespace quorbel::qarn::mergeSystem
