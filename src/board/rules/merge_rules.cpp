/*
 * Decides what happens when one chip is dragged onto another cell, and carries out merges and
 * taps. canMerge, canSwap and canMoveTo answer for a pair of cell views from the save and, where
 * the board is shown, from the state of its tiles. A merge signal starts DoMerge under a
 * semaphore, so merges run one after another; each reads its cells afresh and applies
 * mergeRuleHolds again before it changes the save. mergeResult names the chip that a merge yields,
 * and kickChip sends a tap to the generator, resource, totem or sundial code.
 */
#include "board/rules/action_scope.hpp"
#include "board/rules/board_display.hpp"
#include "board/rules/board_effects.hpp"
#include "board/rules/board_flights.hpp"
#include "board/rules/board_messages.hpp"
#include "board/rules/board_tutorial_signals.hpp"
#include "board/rules/chip_tile.hpp"
#include "board/rules/merge_signals.hpp"
#include "board/rules/merge_system.hpp"
#include "core/game_play_statistics.hpp"
#include "state/config/field.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::mergeSystem {

using namespace quorbel::qarn::signals;

// Adds to mergeRuleHolds what only the tiles know: a target still in flight, a bubble, a fallen
// star. Without a board view those tests are skipped and the saved state alone decides.
bool MergeSystem::canMerge(const std::optional<FCV>& source, const std::optional<FCV>& target) const {
    if (!source || !target || source->isEmpty() || target->isEmpty()) return false;
    // A chip dropped on itself (its cell redrawn mid-drag) would be a free level.
    if (source->propID == target->propID) return false;
    if (auto* view = board()) {
        const auto* dst = view->chipTileAt(*target, true);
        const auto* src = view->chipTileAt(*source, true);
        if (dst && dst->inFlight()) return false;
        if (src && src->underFallenStar()) return false;
        if ((dst && dst->underFallenStar()) || (src && src->inBubble()) || (dst && dst->inBubble())) return false;
    }
    return mergeRuleHolds(*source, *target);
}

// The part of the decision that needs no board view, so DoMerge can repeat it after waiting. The
// locks are tested first. An unknown lock refuses on the target but not on the source, where only
// bubbles and fallen stars refuse.
bool MergeSystem::mergeRuleHolds(const FCV& source, const FCV& target) const {
    if (const auto lock = lockAt(target.tilePos())) {
        const auto* l = getLock(lock->propTypeTextID);
        if (!l || !l->canMergeLockedChip()) return false;
    }
    if (const auto lock = lockAt(source.tilePos())) {
        const auto* l = getLock(lock->propTypeTextID);
        if (l && (l->isBubble || l->isFallenStar)) return false;
    }
    const bool joker = CanMergeIfJoker(source, target);
    const bool mirror = CanMergeIfMirror(source, target);
    std::string extra;
    // An extra merge settles the answer alone: if the chip it names does not exist, the pair is
    // refused without trying the other kinds.
    if (IsThereExtraMerge(source, target, extra)) return getChipByTextID(extra) != nullptr;
    // A mirror copies its target instead of raising it, so the target needs no next level.
    if (mirror) return true;
    // The ordinary and joker merges need a next level to exist, or both chips would be lost.
    return (IsTheSameTypeOrNotLastChipInHierarchy(source, target) || joker) && mergeResult(source, target);
}

// True when exactly one of the two is a joker. Two jokers give false and fall under the ordinary
// rule for equal chips. sourceIsJoker is set in either case, but it tells which side is the joker
// only when the result is true.
bool MergeSystem::IsJoker(const FCV& source, const FCV& target, bool& sourceIsJoker) const {
    const auto* s = getChipByTextID(source.propTypeTextID);
    const auto* t = getChipByTextID(target.propTypeTextID);
    sourceIsJoker = s && s->isJoker;
    const bool targetIsJoker = t && t->isJoker;
    return sourceIsJoker != targetIsJoker;
}

// The chip that is not the joker decides: it must be known, must not be a generator and must have
// a level above it, because the joker raises that chip.
bool MergeSystem::CanMergeIfJoker(const FCV& source, const FCV& target) const {
    bool sourceIsJoker = false;
    if (!IsJoker(source, target, sourceIsJoker)) return false;
    const FCV& other = sourceIsJoker ? target : source;
    const auto* chip = getChipByTextID(other.propTypeTextID);
    return chip && !isGenerator(other.propTypeTextID) && !chip->isLastChipInHierarchy;
}

// The direction matters: the mirror has to be the dragged chip. A chip dropped on a mirror does
// not count here, nor does one mirror dropped on another.
bool MergeSystem::CanMergeIfMirror(const FCV& source, const FCV& target) const {
    const auto* s = getChipByTextID(source.propTypeTextID);
    const auto* t = getChipByTextID(target.propTypeTextID);
    if (!s || !t || !s->isMirror || t->isMirror || !t->isMirrorable) return false;
    if (const auto lock = lockAt(target.tilePos())) {
        const auto* l = getLock(lock->propTypeTextID);
        if (l && !l->hidesChip) return false;
    }
    return true;
}

// Pairs two different chips of equal level whose hierarchies share a dictionary entry. If the key
// is "wood", its value contains both "oak" and "elm", and the level text is "3", the result is
// "wood_3". The result is cleared first, so it is empty whenever this returns false.
bool MergeSystem::IsThereExtraMerge(const FCV& source, const FCV& target, std::string& result) const {
    result.clear();
    if (source.propID == target.propID || source.propTypeTextID == target.propTypeTextID) return false;
    const auto* s = getChipByTextID(source.propTypeTextID);
    const auto* t = getChipByTextID(target.propTypeTextID);
    if (!s || !t || !s->extraMergeable || !t->extraMergeable || s->level != t->level) return false;
    if (!content_.extraMergeConf) return false;
    for (const auto& [key, value] : content_.extraMergeConf->extraMergeDictionary) {
        // Both names are searched for inside one string, so their order in the value does not
        // matter. The first entry that contains both decides, and an empty key there ends the
        // search with false.
        if (value.find(s->hierarchy) == std::string::npos || value.find(t->hierarchy) == std::string::npos) continue;
        if (key.empty()) return false;
        result = key + "_" + s->stringLevel;
        return true;
    }
    return false;
}

// Both conditions must hold: the types are equal and the chip is not the last of its hierarchy.
bool MergeSystem::IsTheSameTypeOrNotLastChipInHierarchy(const FCV& source, const FCV& target) const {
    if (source.propTypeTextID != target.propTypeTextID) return false;
    const auto* s = getChipByTextID(source.propTypeTextID);
    return s && !s->isLastChipInHierarchy;
}

// Follows the same precedence as mergeRuleHolds: extra merge, then joker, then the ordinary step
// up. A joker on a chip of level 3 yields that chip's next level, whichever of the two was
// dragged. Null means there is nothing to give. Mirrors are not treated here; DoMerge handles them
// before it asks.
const db::Chip* MergeSystem::mergeResult(const FCV& source, const FCV& target) const {
    std::string extra;
    if (IsThereExtraMerge(source, target, extra)) return getChipByTextID(extra);
    bool sourceIsJoker = false;
    if (IsJoker(source, target, sourceIsJoker)) {
        const auto* other = getChipByTextID(sourceIsJoker ? target.propTypeTextID : source.propTypeTextID);
        return other ? other->nextLevelChip : nullptr;
    }
    const auto* s = getChipByTextID(source.propTypeTextID);
    return s ? s->nextLevelChip : nullptr;
}

bool MergeSystem::canSwap(const std::optional<FCV>& source, const std::optional<FCV>& target) const {
    if (!source || !target || source->isEmpty() || target->isEmpty()) return false;
    auto* view = board();
    const auto* dst = view ? view->chipTileAt(*target, true) : nullptr;
    const auto* src = view ? view->chipTileAt(*source, true) : nullptr;
    if (dst && dst->inFlight()) return false;
    // A known lock on the target settles the question: bubbles and fallen stars may be swapped,
    // other locks hold their chip in place.
    if (const auto lock = lockAt(target->tilePos())) {
        if (const auto* l = getLock(lock->propTypeTextID)) return l->isBubble || l->isFallenStar;
    }
    if (src && (src->inBubble() || src->underFallenStar())) return true;
    if (const_cast<MergeSystem*>(this)->IsThereAnyChestTimerOpenState(*source, *target)) return true;
    // Different types swap. Equal types swap only at the end of their hierarchy, where no ordinary
    // merge is possible.
    if (source->propTypeTextID != target->propTypeTextID) return true;
    const auto* chip = getChipByTextID(source->propTypeTextID);
    return chip && chip->isLastChipInHierarchy;
}

bool MergeSystem::canMoveTo(const std::optional<FCV>& source, const std::optional<FCV>& target) const {
    // A cell that an undo is about to fill is not free.
    return source && target && target->isEmpty() && !isReserved(*target);
}

void MergeSystem::MergeSignalHandler(const FCV& source, const FCV& target) {
    // A static coroutine with value parameters keeps the two views in its own frame. The
    // references given to the handler may be gone by the time the semaphore is acquired. The
    // permit is held until DoMerge has finished, its closing selection included.
    struct Run {
        static eng::Task<> merge(MergeSystem* self, FCV source, FCV target) {
            auto permit = co_await self->semaphore.acquire();
            co_await self->DoMerge(source, target);
        }
    };
    eng::spawn(Run::merge(this, source, target));
}

// Source and target with the same prop ID mean a level-up in place: one chip is replaced by its
// next level, and the rule for pairs is not applied. Otherwise the source is used up, and the
// target is either replaced by the result or, with a mirror, copied.
eng::Task<> MergeSystem::DoMerge(FCV source, FCV target) {
    if (source.layerTextID.empty()) source.layerTextID = chipsLayer();
    if (target.layerTextID.empty()) target.layerTextID = chipsLayer();
    const bool levelUp = source.propID == target.propID;
    ActionScope work(gs());
    // The views were taken when the finger lifted; a merge that waited its turn may find either
    // cell changed. Then nothing is merged and both cells are drawn as they are now.
    const auto freshSource = freshCell(source);
    const auto freshTarget = freshCell(target);
    if (!freshSource || !freshTarget || !sameChip(freshSource, source) || !sameChip(freshTarget, target) ||
        (!levelUp && !mergeRuleHolds(*freshSource, *freshTarget))) {
        // Redrawing returns a dragged tile to what the save holds. In a level-up both views are
        // the same cell, so one redraw is enough.
        if (freshSource) dispatchCellChanged(*freshSource);
        if (freshTarget && !levelUp) dispatchCellChanged(*freshTarget);
        co_return;
    }
    source = *freshSource;
    target = *freshTarget;
    const auto* sourceChip = getChipByTextID(source.propTypeTextID);
    const db::Chip* result = nullptr;
    if (!levelUp && sourceChip && sourceChip->isMirror) {
        const auto copyCell = nearestFreeFieldCell(target);
        // The copy goes to the free cell nearest the target. On a full board it takes the mirror's
        // own cell, which is why the mirror's prop ID is passed along with the request.
        FieldCell at = copyCell ? *copyCell : static_cast<const FieldCell&>(source);
        gs().incrementMirrorCounter();
        const auto copy = placeNewChip(target.propTypeTextID, at, true, true, source.propID);
        if (!copy) {
            dispatchCellChanged(source);
            dispatchCellChanged(target);
            co_return;
        }
        if (auto* flights = boardFlights()) {
            const FCV& copyView = *copy;
            flights->runFlyingFromField(copyView, target, [this, copyView] {
                if (auto* v = boardEffects()) v->ActivatePlopEffectAnimation(copyView);
            });
        }
        // The mirror is deleted only after the copy exists, so a copy that cannot be placed does
        // not cost the player the mirror.
        gs().deleteProp(source.propID);
        dispatchCellChanged(target);
        if (auto* effects = boardEffects()) effects->ActivateMirrorEffectAnimation(target);
    } else {
        // The result is determined before either chip is deleted; with a null result both are
        // still there to be redrawn.
        result = levelUp ? (sourceChip ? sourceChip->nextLevelChip : nullptr) : mergeResult(source, target);
        if (!result) {
            // No chip to give: both chips stay where they are.
            dispatchCellChanged(source);
            if (!levelUp) dispatchCellChanged(target);
            co_return;
        }
        // The old props go first because the result takes the target's cell. In a level-up they
        // are one prop, which must be deleted once.
        gs().deleteProp(source.propID);
        if (!levelUp) gs().deleteProp(target.propID);
        placeNewChip(result->name, target, true, false);
        MergeChipResultTutorialSignal::dispatch(result->name);
        // These extra drops follow the placement, so the target cell already holds the result when
        // they run.
        co_await DropBubbleIfNeeded(result, target);
        co_await eventsSystem_.TryToDropChipEvent(result, target);
    }
    // The cell is read again because target still describes the chip from before the merge.
    if (auto now = freshCell(target)) dispatchCellChanged(*now);
    auto* view = board();
    auto* messages = boardMessages();
    auto* presenter = view ? view->chipTileAt(target, true) : nullptr;
    if (presenter) presenter->hideExtraVisualisations();
    // The locks are kicked before the test for a tile, so they change even when the board is not
    // shown, and inside the same scope as the merge itself.
    kickLocksAroundOf(target.tilePos());
    work.end();
    if (!view || !presenter) co_return;
    presenter->activateAppearance();
    // After a mirror copy result is still null, so no merge message appears.
    if (result && messages) messages->ShowMergeMessage(presenter->shownCell().tilePos(), result->level);
    services::GamePlayStatistics::FirstInteractionOnce();
    co_await view->selectAndShowChipInfo(presenter->shownCell(), false, false);
}

// A reserved cell on either side cancels the swap, and both cells are redrawn from the save.
// Otherwise both are reserved for as long as the swap is awaited; the reservations end when this
// coroutine does.
eng::Task<> MergeSystem::swapPropsBetweenCellsInAllLayers(std::int32_t srcRow, std::int32_t srcCol, std::int32_t dstRow,
                                                          std::int32_t dstCol,
                                                          std::pair<std::string, std::string> layers) {
    // A cell that an undo will write a frame from now takes no chip meanwhile.
    FieldCell src, dst;
    src.rowNumber = srcRow;
    src.colNumber = srcCol;
    dst.rowNumber = dstRow;
    dst.colNumber = dstCol;
    if (isReserved(src) || isReserved(dst)) {
        ActionScope redraw(gs());
        for (const auto& c : {src, dst})
            if (auto now = getFieldCellView(chipsLayer(), c.colNumber, c.rowNumber)) dispatchCellChanged(*now);
        co_return;
    }
    ActionScope work(gs());
    // And while the save swaps a frame from now, no undo or drop of ours may choose these cells.
    ReservedCell keepSource(*this, src), keepTarget(*this, dst);
    co_await gs().swapPropsBetweenCellsInAllLayers(srcRow, srcCol, dstRow, dstCol, layers);
}

// Only starts the flight, with no completion callback. Without a board view the signal has no
// effect.
void MergeSystem::SwapSignalHandler(const FCV& source, const FCV& target) {
    if (auto* flights = boardFlights()) flights->runFlyingFromFieldOnSwap(source, target, nullptr);
}

void MergeSystem::MoveToSignalHandler(const FCV& source, const FCV& target) {
    if (auto* flights = boardFlights()) flights->runFlyingFromFieldOnMoveTo(target, nullptr);
}

void MergeSystem::KickChipSignalHandler(std::int32_t propID) { eng::spawn(kickChip(propID)); }

// The first matching kind takes the tap, and generators are asked first. A prop that no longer
// exists, or one of no listed kind, is ignored.
eng::Task<> MergeSystem::kickChip(std::int32_t propID) {
    if (auto gView = co_await getGeneratorViewAsync(propID)) {
        co_await kickGenerator(*gView);
        co_return;
    }
    const auto view = gs().getPropViewByID(propID);
    if (!view) co_return;
    if (isResource(view->textID)) {
        // A special event has the first claim on a resource; the ordinary collection runs only if
        // the event does not take it.
        if (!co_await eventsSystem_.IsEventCollectableChip(propID, *view)) CollectResource(propID, *view);
    } else if (IsTotem(view->textID)) {
        ConsumeTotem(*view);
    } else if (const auto* chip = getChipByTextID(view->textID); chip && chip->isSundial) {
        co_await ConsumeSundial(*view);
    }
}

}  // namespace quorbel::qarn::mergeSystem
