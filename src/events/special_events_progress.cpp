// Event progress: merges drop event chips, taps collect them, levels pay their rewards.
#include <algorithm>

#include "board/rules/merge_system.hpp"
#include "board/view/chip_on_field_presenter.hpp"
#include "board/view/dragged_chip_tile_presenter.hpp"
#include "board/view/merge_field_mb.hpp"
#include "core/time_system.hpp"
#include "core/visualisation_signals.hpp"
#include "engine/core/log.hpp"
#include "engine/input/fingers.hpp"
#include "events/constellation_widget.hpp"
#include "events/special_events_system.hpp"

#include "core/game_play_statistics.hpp"
#include "events/special_event_popup.hpp"
#include "state/config/config_store.hpp"
#include "state/config/field.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn {

using db::orm::FieldCellView;
using signals::gamestate::VisInfoType;
using signals::gamestate::VisualisationInfo;

// Counts one merge for each running event and drops an event chip near `target` when the count is
// full. Two events keep their count in the saved row, while MAGIC_LIGHTS keeps its own in memory.
// An event that is finished or has no time left is passed over.
eng::Task<> SpecialEventsSystem::TryToDropChipEvent(const db::Chip* result, FieldCellView target) {
    if (!cur_ || !gameState_ || !result) co_return;
    // The level is read before the first suspension, and `result` is not touched again, so the
    // chip need not outlive the waits below.
    const std::int32_t resultLevel = result->level;
    // A copy, because UpdateAllEvents replaces the list in cur_ while this loop is still going
    // over its rows.
    const auto rows = *cur_;
    for (const auto& row : rows) {
        if (IsCurrentSpecialEventFinished() || !IsSpecialEventStarted(row.textID)) continue;
        const auto* def = definition(row.textID);
        if (!def) continue;
        if (row.textID == STARFALL_NIGHT || row.textID == BEACH_CHILL_OUT) {
            auto cached = GetSpecialEvent(row.textID);
            // The new count is the cached one plus one, which is why UpdateAllEvents has to
            // follow: without it the next merge would start from the old number and write the same
            // value again.
            co_await gameState_->setSpecialEventMergeCounterAsync(row.textID, (cached ? cached->mergeCounter : 0) + 1);
            const auto fresh = co_await GetSpecialEventAsync(row.textID);
            if (!fresh) co_return;
            eng::logInfo("SE_MergeCounter {} - {}", fresh->mergeCounter, def->mergeCount);
            // With a mergeCount of 5 and 4 stored, this merge writes 5, drops a chip and puts the
            // count back to 0. The count also restarts when DoDropChip finds no free cell, so a
            // full board skips the drop instead of postponing it.
            if (fresh->mergeCounter >= def->mergeCount) {
                co_await DoDropChip(target, def);
                co_await gameState_->setSpecialEventMergeCounterAsync(row.textID, 0);
            }
            co_await UpdateAllEvents();
        } else if (row.textID == MAGIC_LIGHTS && resultLevel >= def->chipLevel) {
            // Only merges whose result has at least the configured level count here. The counter
            // goes back to zero before the drop is awaited, so a merge made during the drop
            // already counts towards the next one.
            if (++magicLightsMergeCounter_ >= def->mergeCount) {
                magicLightsMergeCounter_ = 0;
                co_await DoDropChip(target, def);
            }
        }
    }
    co_await UpdateAllEvents();
}

// Chooses the chip from the cycle of the event's level 0 entry, taking its chips in turn by a
// saved position. It returns without a drop if the board, a free cell or the cycle is missing.
eng::Task<> SpecialEventsSystem::DoDropChip(FieldCellView target, const db::propSO::SpecialEvent* def) {
    auto* rules = field_ ? field_->mergeSystem : nullptr;
    if (!rules || !field_->chipsLayer) co_return;
    const std::string id = def->name;
    const auto free = co_await gameState_->getFreeCellsAsync(field_->chipsLayer->name);
    // The free cell is looked for before the cycle is touched, so a full board does not use up a
    // chip's turn.
    const auto cell = rules->getFreeCellAroundOf(target, free);
    if (!cell) co_return;
    const db::propSO::Cycle* cycle = nullptr;
    // Key 0 is no level to reach, and GetLevels skips it; its entry carries the cycle of chips
    // that merges drop.
    for (const auto& l : levels(id))
        if (l.key == 0) cycle = l.cycle;
    if (!cycle || cycle->chips.empty()) co_return;
    auto row = gameState_->getExistentOrCreateNewCycle(cycle->name);
    const auto n = static_cast<std::int32_t>(cycle->chips.size());
    // Brings any saved position into 0..n-1, also a negative one or one saved for a longer cycle:
    // with 3 chips, 7 becomes 1 and -1 becomes 2.
    const auto position = ((row.position % n) + n) % n;
    const auto* chip = cycle->chips[static_cast<std::size_t>(position)];
    // The next position is stored before the drop, wrapping to 0 after the last chip. An empty
    // entry or a failed drop therefore passes its turn on and cannot hold up the cycle.
    gameState_->updateCycle(row.ID, position + 1 >= n ? 0 : position + 1);
    if (!chip) co_return;
    auto dropped = co_await rules->dropNewChipAtCell(chip->name, *cell, true, false);
    if (!dropped) co_return;
    dropped->layerTextID = field_->chipsLayer->name;
    DropAnimation(id, *dropped, target);
}

// Announces the dropped chip and plays its arrival. `dropped` must already carry its layer name,
// which DoDropChip sets just before the call, since the same cell goes out in the change signal.
void SpecialEventsSystem::DropAnimation(const std::string& id, const FieldCellView& dropped,
                                        const FieldCellView& target) {
    auto* rules = field_->mergeSystem;
    if (id == STARFALL_NIGHT && timeSystem_) {
        // The timer carries the chip's prop id, not its cell, and
        // FallenStarTimerCompleteSignalHandler uses that id to find the star and the lock above
        // it.
        timeSystem_->startTimer(dropped.propID, fallenStarKind_, fallenStarLifeTimer);
        rules->putLockAtCell(FALLEN_STAR_LOCK, dropped, true);
    }
    signals::FieldCellWasChangedSignal::dispatch(std::vector<FieldCellView>{dropped});
    // Drinks and lights fly out of the merge; a fallen star lands where it is, locked.
    if (id != STARFALL_NIGHT && field_->mergeFieldMB)
        field_->mergeFieldMB->runFlyingFromField(dropped, target, [field = field_, landed = dropped] {
            // The board is looked up again when the flight lands, since it may be gone by then.
            // The field pointer and the cell are captured by value because the callback can
            // outlast this call.
            if (auto* board = field->mergeFieldMB) board->ActivatePlopEffectAnimation(landed);
        });
    if (id == STARFALL_NIGHT && field_->mergeFieldMB)
        field_->mergeFieldMB->ActivateFallenStarStartEffectAnimation(dropped);
}

// Frees a fallen star when its time is up. The star is found by prop id and the lock by the star's
// row and column; if either is gone already, nothing is changed or selected.
eng::Task<> SpecialEventsSystem::FallenStarTimerCompleteSignalHandler(QarnTimer timer) {
    if (!gameState_ || !field_ || !field_->locksLayer) co_return;
    const auto chip = gameState_->getFieldCellViewByPropID(timer.propID);
    if (!chip) co_return;
    auto lock = gameState_->getFieldCellView(field_->locksLayer->name, chip->rowNumber, chip->colNumber);
    if (!lock || lock->isEmpty()) co_return;
    lock->layerTextID = field_->locksLayer->name;
    // The star breaks out of its shell with its sparkle before the lock's cell is drawn empty.
    if (auto* board = field_->mergeFieldMB)
        if (auto* presenter = board->getChipOnFieldPresenter(chip->tilePos(), false)) presenter->Unblock();
    gameState_->deleteLockOnField(*lock, true);
    // A chip held over the star meanwhile sees it free at once, not only when the finger moves.
    if (auto* board = field_->mergeFieldMB) {
        const auto* held = board->draggedChipTilePresenter();
        // The live fingers are checked for emptiness first, because front() needs at least one.
        if (held && held->dragNow && !eng::fingers().live().empty())
            board->DoFingerUpdate(eng::fingers().live().front());
    }
    // The freed star is picked up for the player, as if tapped, when the board is shown.
    if (field_->mergeFieldMB && field_->chipsLayer) {
        auto freed = *chip;
        freed.layerTextID = field_->chipsLayer->name;
        // The cell read by prop id carries no type: the selection needs it.
        if (auto prop = gameState_->getPropViewByID(timer.propID)) freed.propTypeTextID = prop->textID;
        co_await field_->mergeFieldMB->selectAndShowChipInfo(freed, false, false);
    }
}

// Although it reads as a question, a yes also does the work: true means Collect has run to its
// end, including the case where the event was over and the chip just vanished. False means that
// the chip belongs to no event or could not be found, and leaves the board as it was.
eng::Task<bool> SpecialEventsSystem::IsEventCollectableChip(std::int32_t propID, db::orm::PropView view) {
    auto* rules = field_ ? field_->mergeSystem : nullptr;
    if (!gameState_ || !rules) co_return false;
    auto cell = gameState_->getFieldCellViewByPropID(propID);
    const auto* chip = rules->getChipByTextID(view.textID);
    if (!cell || !chip || chip->SE_Text_ID.empty()) co_return false;
    cell->propTypeTextID = view.textID;
    if (field_->chipsLayer) cell->layerTextID = field_->chipsLayer->name;
    co_await Collect(*cell, chip);
    co_return true;
}

// Turns a tapped event chip into experience and pays any level this completes. It shares the
// transition slot with the start and end of events, so an event cannot end halfway through a
// collect.
eng::Task<> SpecialEventsSystem::Collect(FieldCellView cell, const db::Chip* chip) {
    // One collect at a time: two overlapping taps must not both add to the same cached experience.
    auto permit = co_await transitions_.acquire();
    auto* rules = field_->mergeSystem;
    // The rows are read again after the wait for the slot, since whoever held it before may have
    // changed the experience or ended the event.
    co_await UpdateAllEvents();
    const std::string id = chip->SE_Text_ID;
    const auto cached = GetSpecialEvent(id);
    const auto* def = definition(id);
    if (!cached || !def || IsCurrentSpecialEventFinished()) {
        // The chip's event is over: a stale chip just vanishes.
        rules->DeleteChipOnFieldAndReturnToPool(cell, true);
        co_return;
    }
    const auto* resource = rules->getResource(chip->name);
    // A chip without a resource entry is worth 0: it is still taken from the board, but adds
    // nothing.
    const std::int32_t exp = resource ? resource->valueExpSE : 0;
    VisualisationInfo info;
    info.propTypeTextID = chip->name;
    info.seTextId = id;
    info.tilePos = cell.tilePos();
    info.shouldBlockInputDuringVis = true;
    db::PlayerProfileDiff diff;
    diff.seExp = exp;

    // Experience, level and rewards belong to one unit, which is marked done after CheckLevels has
    // returned.
    auto unit = gameState_->beginAction();
    // The tapped chip shrinks away on the board while its picture flies to the event's cell.
    if (auto* board = field_->mergeFieldMB) {
        board->DeleteChipWithDisappearEffect(cell);
        board->DeselectCursorAndShowMergeItemsLabel();
        // The emptied cell is announced like any other, for the hint, the marks and the bar.
        auto gone = cell;
        // Prop id 0 and no type make the copy an empty cell, while `cell` keeps the chip's data.
        gone.propID = 0;
        gone.propTypeTextID.clear();
        signals::FieldCellWasChangedSignal::dispatch(std::vector<FieldCellView>{gone});
    } else {
        rules->DeleteChipOnFieldAndReturnToPool(cell, true);
    }
    // Adding to the cached value is sound here because the slot is held and the cache was
    // refreshed above: 40 cached and a chip worth 10 store 50.
    gameState_->setSpecialEventExperience(id, cached->experience + exp);
    if (id == STARFALL_NIGHT) ++ConstellationView::starsCountSinceLastShow;
    // Read back from the game state, because cur_ still holds the experience from before this
    // chip.
    const auto fresh = gameState_->getSpecialEvent(id);
    if (!fresh) co_return;
    const auto reached = GetLevels(*fresh);
    // Has to be settled from `reached`, as CheckLevels resets the experience of STARFALL_NIGHT and
    // a later look at the row would no longer show that a level was completed.
    info.type = reached.empty() ? VisInfoType::collectResource : VisInfoType::seLevelComplete;
    co_await CheckLevels(*fresh, reached);
    unit.done();
    // The unit is closed before the signal goes out, so its listeners run after the change and not
    // inside it.
    unit.end();
    signals::RequestPlayerProfileChangeVisualisationSignal::dispatch(diff, info);
}

// Lists the levels the row has earned but not been paid for. STARFALL_NIGHT can earn just the next
// level, as its experience restarts each time. BEACH_CHILL_OUT adds up, so one chip can earn
// several: at level 1 with 120 experience and thresholds of 100 and 110 for levels 2 and 3, both
// are returned. MAGIC_LIGHTS returns the next level whatever the experience, and
// CompleteMagicLightsTask checks its chips.
std::vector<EventLevel> SpecialEventsSystem::GetLevels(const Row& row) const {
    std::vector<EventLevel> out;
    for (const auto& l : levels(row.textID)) {
        if (l.key == 0) continue;
        if (row.textID == STARFALL_NIGHT) {
            if (l.key == row.level + 1 && row.experience >= l.expSE) out.push_back(l);
        } else if (row.textID == BEACH_CHILL_OUT) {
            if (l.key > row.level && row.experience >= l.expSE) out.push_back(l);
        } else if (row.textID == MAGIC_LIGHTS) {
            if (l.key == row.level + 1) out.push_back(l);
        }
    }
    return out;
}

// Pays each reached level: statistics, reward chips for the pocket and the new level number. It
// also notes in rewards_ which reward screens are due; they are shown later by
// ShowSERewardPopupSignalHandler.
eng::Task<> SpecialEventsSystem::CheckLevels(Row fresh, std::vector<EventLevel> reached) {
    // The caller holds the unit: the level and its rewards commit together or not at all.
    for (const auto& l : reached) {
        eng::logInfo("SpecialEventStageComplete {} stage {} counter {}", fresh.textID, l.key,
                     GetSpecialEventCounter(fresh.textID));
        services::GamePlayStatistics::SpecialEventStageComplete(fresh.textID, l.key,
                                                                GetSpecialEventCounter(fresh.textID));
        if (fresh.textID == STARFALL_NIGHT) {
            // Each level counts from zero, so a surplus is lost: 85 towards a threshold of 80
            // becomes 0, not 5.
            gameState_->setSpecialEventExperience(fresh.textID, 0);
            // The key is always 1, so a second level completed before the screen is shown replaces
            // the first note, and one screen is due. The noted row is the one from before the
            // level-up and still has the old level.
            rewards_[1] = fresh;
        } else {
            rewards_[l.key] = fresh;
        }
        for (const auto& reward : l.rewards) signals::AskToPutInPocketNewChipWithTextIDSignal::dispatch(reward, false);
        gameState_->setSpecialEventLevel(fresh.textID, l.key);
        eng::logInfo("{} LevelUP", fresh.textID);
    }
    // IsSELastLevelReached judges by the cached row, so without this refresh the last level would
    // go unnoticed.
    co_await UpdateAllEvents();
    const auto row = GetSpecialEvent(fresh.textID);
    // No finished screen is asked for here, because it follows the last reward screen. The event's
    // row and timer stay until its period runs out; the event is just marked as finished and its
    // chips are cleared.
    if (row && !reached.empty() && IsSELastLevelReached(*row)) co_await OnSpecialEventEnd(row, false);
}

// Hands in the chips that the next level asks for. A first pass finds every chip, and only then
// does a second one remove them and pay the level, so an order that is not ready changes nothing.
eng::Task<> SpecialEventsSystem::CompleteMagicLightsTask() {
    auto permit = co_await transitions_.acquire();
    if (!gameState_ || !field_ || !field_->mergeSystem) co_return;
    co_await UpdateAllEvents();
    if (!GetSpecialEvent(MAGIC_LIGHTS) || IsCurrentSpecialEventFinished()) co_return;
    const auto fresh = co_await GetSpecialEventAsync(MAGIC_LIGHTS);
    if (!fresh || !definition(MAGIC_LIGHTS)) co_return;
    const auto reached = GetLevels(*fresh);
    if (reached.empty()) co_return;
    // Every required chip must be found, each a different one, before anything is taken.
    std::vector<FieldCellView> taken;
    for (const auto& l : reached)
        for (const auto* required : {&l.requiredChip01, &l.requiredChip02}) {
            if (required->empty()) continue;
            std::optional<FieldCellView> found;
            for (const auto& prop : gameState_->getAccessableChipsByTextID(*required)) {
                // A chip can serve once per order: if both required chips are of the same kind,
                // the second search skips the prop already taken and needs another one.
                const bool used =
                    std::any_of(taken.begin(), taken.end(), [&](const auto& t) { return t.propID == prop.ID; });
                if (used) continue;
                found = gameState_->getFieldCellViewByPropID(prop.ID);
                if (found) break;
            }
            if (!found) {
                eng::logInfo("{} order is not ready: {} is missing", MAGIC_LIGHTS, *required);
                co_return;
            }
            found->propTypeTextID = *required;
            // The cell was found by prop id, so its type and layer are filled in here for
            // RemoveCollectedItemsFromField.
            found->layerTextID = field_->chipsLayer ? field_->chipsLayer->name : std::string();
            taken.push_back(*found);
        }
    // Removing the chips and paying for them is one unit.
    auto unit = gameState_->beginAction();
    const auto handedIn = RemoveCollectedItemsFromField(taken, MAGIC_LIGHTS);
    co_await CheckLevels(*fresh, reached);
    unit.done();
    unit.end();
    signals::RequestSEOrderCompleteVisualisationSignal::dispatch(handedIn);
}

// Deletes the given cells from the board and returns what their flights need. The cells must carry
// their type, and each picture's type and tile are noted before its chip is deleted.
std::vector<VisualisationInfo> SpecialEventsSystem::RemoveCollectedItemsFromField(
    const std::vector<FieldCellView>& taken, const std::string& eventTextID) {
    std::vector<VisualisationInfo> handedIn;
    for (auto cell : taken) {
        VisualisationInfo info;
        info.propTypeTextID = cell.propTypeTextID;
        info.seTextId = eventTextID;
        info.tilePos = cell.tilePos();
        handedIn.push_back(info);
        field_->mergeSystem->DeleteChipOnFieldAndReturnToPool(cell, true);
    }
    return handedIn;
}

// None means that there is no running event to ask about. An empty list means that the event runs
// but its next level asks for no chips, or that there is no next level.
std::optional<std::vector<std::string>> SpecialEventsSystem::GetRequiredChips(const std::string& eventTextID) {
    const auto row = GetSpecialEvent(eventTextID);
    if (!row || IsCurrentSpecialEventFinished() || !definition(eventTextID)) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& l : levels(eventTextID))
        if (l.key == row->level + 1)
            for (const auto* c : {&l.requiredChip01, &l.requiredChip02})
                if (!c->empty()) out.push_back(*c);
    return out;
}

// The cached row decides, not the level in `row`, which may be older; `row` only names the event.
bool SpecialEventsSystem::IsSELastLevelReached(const Row& row) const {
    const auto* def = definition(row.textID);
    const auto cached = GetSpecialEvent(row.textID);
    if (!def || !cached) return false;
    // The dictionary also holds the entry with key 0, hence the minus one: 6 entries are keys 0 to
    // 5, and level 5 is the last.
    return cached->level >= static_cast<std::int32_t>(def->eventDictionary.size()) - 1;
}

// Shows the reward screens noted by CheckLevels, lowest level first, once the caller's signal asks
// for them. If the event's row is no longer cached, the notes stay where they are.
void SpecialEventsSystem::ShowSERewardPopupSignalHandler(const std::string& seTextId) {
    if (rewards_.empty() || !GetSpecialEvent(seTextId)) return;
    // The screens are taken once: a later flight does not show them again.
    auto shown = std::exchange(rewards_, {});
    // The entry with the highest level; its row names the event for the check on the finished
    // screen.
    const auto last = shown.rbegin()->second;
    SpecialEventPopup* lastScreen = nullptr;
    for (const auto& [level, row] : shown) {
        eng::logInfo("{} reward screen for level {}", row.textID, level);
        lastScreen = row.textID == STARFALL_NIGHT ? ShowStarfallRewardPopup(row, level)
                                                  : ShowBeachChillOutRewardPopup(row, level);
    }
    // After the last level the finished screen follows the last reward screen, which hands over
    // to it when closed; without a screen to wait for, it is queued at once.
    const bool finished = IsSELastLevelReached(last);
    // lastScreen is null when its popup does not exist, and then nothing would ever hand over to
    // the finished screen.
    if (finished && lastScreen)
        lastScreen->QueueFinishedScreenOnClose();
    else
        OnShowFinishPopup(last, finished);
}

SpecialEventPopup* SpecialEventsSystem::ShowStarfallRewardPopup(const Row& row, std::int32_t level) {
    // StarFallNight rewards on its main screen, which lights the stars of the level.
    return showScreen("SpecialEventMainPopup", row, level, {}, false, true);
}

SpecialEventPopup* SpecialEventsSystem::ShowBeachChillOutRewardPopup(const Row& row, std::int32_t level) {
    // Drinks and lights have a reward screen of their own for each level.
    return showScreen("SpecialEventRewardPopup", row, level, {}, false, true);
}

}  // namespace quorbel::qarn
