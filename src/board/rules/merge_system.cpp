/*
 * Builds the board rules, connects them to signals and provides the lookups that the other rules
 * share. Content comes from the configuration store plus an optional settings file, and the
 * constructor registers the timer kinds. configure supplies the save, which most lookups need, and
 * then runs waiting schedules; enable subscribes the handlers and disable removes them. When the
 * save is replaced, RefreshHandler forgets what was remembered of the old one before it refreshes
 * the board. The remaining methods read cells, locks and chip details, or pass redraws and gem
 * charges on as signals.
 */
#include "board/rules/merge_system.hpp"
#include "board/rules/action_scope.hpp"

#include <algorithm>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "board/rules/board_display.hpp"
#include "board/rules/board_effects.hpp"
#include "board/rules/board_flights.hpp"
#include "board/rules/board_messages.hpp"
#include "board/rules/chip_tile.hpp"
#include "board/rules/chip_tile_pool.hpp"
#include "board/rules/merge_signals.hpp"
#include "board/rules/storehouse_window.hpp"
#include "core/hud/hud_signals.hpp"
#include "core/inject_service.hpp"
#include "core/signals/dev_panel_signals.hpp"
#include "core/signals/story_signals.hpp"
#include "core/time_system.hpp"
#include "core/timer_signals.hpp"
#include "engine/core/log.hpp"
#include "state/config/config_store.hpp"
#include "state/config/field.hpp"
#include "state/config/json_field.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::mergeSystem {

using namespace quorbel::qarn::signals;

// Collects plain pointers to objects that the store owns, so the store must outlive this content.
// The first hierarchy with bubble merges becomes the one for bubbles, and of the extra merge
// records only the first is used.
MergeSystemContent MergeSystemContent::fromStore(const db::ConfigStore& store) {
    MergeSystemContent c;
    for (const auto& h : store.hierarchies.all()) {
        c.chipHierarhies.push_back(h.get());
        if (!c.bubbleMergeHierarchy && !h->bubbleMerges.empty()) c.bubbleMergeHierarchy = h.get();
    }
    for (const auto& l : store.locks.all()) c.locks.push_back(l.get());
    if (!store.extraMerges.empty()) c.extraMergeConf = store.extraMerges.all().front().get();
    return c;
}

namespace {

/// Registers a kind with the timer service; the service owns it (the first kind of a name wins).
template <class Kind>
ATimeConsumer& registered(TimeSystem& timeSystem) {
    auto kind = std::make_unique<Kind>();
    // The name is copied before the move, because kind is empty afterwards. The consumer is then
    // looked up by that name, so the reference is to the registered one even when another of the
    // same name was there first.
    const std::string name = kind->name();
    timeSystem.addTimeConsumer(std::move(kind));
    return *timeSystem.getTimeConsumerByTextID(name);
}

}  // namespace

// The settings file is optional. If it is missing, unreadable as JSON, not an array or empty, the
// content from the store is returned with its default settings. Only the first record of the array
// is read.
MergeSystemContent MergeSystemContent::load(const db::ConfigStore& store, const std::string& configFolder) {
    auto c = fromStore(store);
    const std::string file = configFolder + "/mergeSystem.json";
    std::ifstream in(file);
    if (!in) return c;
    // The last two arguments turn off exceptions and allow comments. Broken JSON then gives a
    // discarded value, which is not an array and is caught by the next test.
    const auto records = nlohmann::json::parse(in, nullptr, true, true);
    if (!records.is_array() || records.empty()) return c;
    const auto& r = records.front();
    const std::string field = file + ": ";
    auto get = [&](const char* key, auto& into) { db::readOptionalField(r, key, into, field); };
    get("duplicateHintTimer", c.duplicateHintTimer);
    get("restoreAdsTime", c.restoreAdsTime);
    get("bubbleLifeTimer", c.bubbleLifeTimer);
    get("bubbleAdsAmount", c.bubbleAdsAmount);
    get("generatorAdsAmount", c.generatorAdsAmount);
    get("generatorBoostAdsAmount", c.generatorBoostAdsAmount);
    get("bubbleDropAfterTimerIsFinished", c.bubbleDropAfterTimerIsFinished);
    get("isBubblesMovable", c.isBubblesMovable);
    get("isLockedFallenStarMovable", c.isLockedFallenStarMovable);
    get("sundialExplosionDelay", c.sundialExplosionDelay);
    if (r.contains("chipJumpingConf"))
        c.chipJumpingConf = ChipJumpingConf::fromJson(r.at("chipJumpingConf"), file + ": chipJumpingConf");
    return c;
}

// The timer kinds belong to the timer service and are held here by reference, so the service must
// outlive this object. Construction subscribes to nothing and sets no save: configure and enable
// do that.
MergeSystem::MergeSystem(MergeSystemContent content, db::Field& field, TimeSystem& timeSystem,
                         BoardSpecialEvents& events)
    : rebootGeneratorTimeConsumer(registered<RebootGeneratorTimeConsumer>(timeSystem)),
      generatorLifeTimeConsumer(registered<GeneratorLifeTimeConsumer>(timeSystem)),
      chestTimeConsumer(registered<ChestTimeConsumer>(timeSystem)),
      restoreAdsTimeConsumer(registered<RestoreAdsTimeConsumer>(timeSystem)),
      bubbleTimeConsumer(registered<BubbleTimeConsumer>(timeSystem)),
      totemTimeConsumer(registered<TotemTimeConsumer>(timeSystem)),
      chipFollowerTimeConsumer(registered<ChipFollowerTimeConsumer>(timeSystem)),
      accumulateCapacityTimeConsumer(registered<AccumulateCapacityTimeConsumer>(timeSystem)),
      content_(std::move(content)),
      field_(field),
      timeSystem_(timeSystem),
      eventsSystem_(events) {}

// The handlers capture this, so they must be gone before the object is.
MergeSystem::~MergeSystem() { disable(); }

// Drops what an earlier session left in the working lists, then subscribes. The undo offer and the
// paused bubble are not reset here; forgetReplacedSave does that.
void MergeSystem::enable() {
    _autoGenerators.clear();
    ReadyToDeleteFieldCellViews.clear();
    _droppedFromStorehouseFieldCellViews.clear();
    OnTimerCompleteActions.clear();
    listen();
}

void MergeSystem::disable() { listeners_.clear(); }

// The old subscriptions are cleared first, so calling this twice still leaves one handler per
// subscription and no signal is handled twice. Handlers that have to wait are coroutines and are
// spawned, because a signal dispatch does not wait for them.
void MergeSystem::listen() {
    listeners_.clear();
    on<OnStorehouseDropCompleteSignal>([this] { OnStorehouseDropComplete(); });
    on<ShowStorehouseSignal>([this](bool show) { OnShowStorehouseHandler(show); });
    on<ChestTimerCompleteSignal>([this](const QarnTimer& t) { eng::spawn(OnChestTimerCompleteHandler(t)); });
    on<DropToFieldFromStorehouse>([this](const db::orm::ChipInInventoryView& v, StorehouseCellQarn* const& cell) {
        eng::spawn(OnDropToFieldFromStorehouseHandler(v, cell));
    });
    on<StartChestWithTimerSignal>([this](const FCV& v) { StartChestWithTimerHandler(v); });
    on<SpeedUpSignal>([this](const FCV& v, const std::int32_t& price) { SpeedUpGenerator(v, price); });
    on<FallenStarUnlockSignal>(
        [this](const FCV& v, const std::int32_t& price) { eng::spawn(FallenStarUnlockSignalHandler(v, price)); });
    on<BubbleUnlockSignal>([this](const FCV& v, const std::int32_t& price) { eng::spawn(BubbleUnlock(v, price)); });
    on<AskToDropRandomKnownChipSignal>([this] { AskToDropRandomKnownChipSignalHandler(); });
    on<AskToDropChipWithTextIDSignal>([this](const std::string& id) { AskToDropChipWithTextIDSignalHandler(id); });
    on<AskToPutLockWithTextIDAtCellSignal>(
        [this](const std::string& id, const FieldCell& c) { AskToPutLockWithTextIDAtCellSignalHandler(id, c); });
    on<AskToPutInPocketNewChipWithTextIDSignal>([this](const std::string& id, const bool& instant) {
        AskToPutInPocketNewChipWithTextIDSignalHandler(id, instant);
    });
    on<AskToCreateInitialFieldSignal>([this] { AskToCreateInitialFieldSignalHandler(); });
    on<KickChipSignal>([this](const std::int32_t& id) { KickChipSignalHandler(id); });
    on<MergeSignal>([this](const FCV& s, const FCV& t) { MergeSignalHandler(s, t); });
    on<SwapSignal>([this](const FCV& s, const FCV& t) { SwapSignalHandler(s, t); });
    on<MoveToSignal>([this](const FCV& s, const FCV& t) { MoveToSignalHandler(s, t); });
    on<RebootGeneratorTimerCompleteSignal>(
        [this](const QarnTimer& t) { eng::spawn(RebootGeneratorTimerCompleteSignalHandler(t)); });
    on<GeneratorLifeTimerCompleteSignal>([this](const QarnTimer& t) { GeneratorLifeTimerCompleteSignalHandler(t); });
    on<BubbleTimerCompleteSignal>([this](const QarnTimer& t) { eng::spawn(BubbleTimerCompleteSignalHandler(t)); });
    on<TotemTimerCompleteSignal>([this](const QarnTimer& t) { TotemTimerCompleteSignalHandler(t); });
    on<AccumulateCapacityTimerCompleteSignal>(
        [this](const QarnTimer& t) { eng::spawn(AccumulateCapacityTimerCompleteSignalHandler(t)); });
    on<CompleteTaskSignal>([this](const db::propSO::Task* const& t) { CompleteTaskSignalHandler(t); });
    on<ChipAdsSignal>([this](const ChipDetails& d, const bool& shown, const shop::AdsPlacement& p) {
        eng::spawn(ChipAdsHandler(d, shown, p));
    });
    on<RestoreAdsTimeCompleteSignal>([this](const QarnTimer& t) { eng::spawn(RestoreAdsTimeCompleteHandler(t)); });
    // A reloaded save and a request to clear the props both make remembered prop IDs worthless, so
    // they share one handler.
    on<GameStateReinitializedSignal>([this] { RefreshHandler(); });
    on<AskToClearProps>([this] { RefreshHandler(); });
    on<ChipFollowerTimerCompleteSignal>([this](const QarnTimer& t) { ChipFollowerTimerCompleteHandler(t); });
    on<OnChipSelectedSignal>([this](const ChipDetails& d) { OnChipSelectedSignalHandler(d); });
    on<MetaIsActiveSignal>([this] { MetaIsActiveSignalHandler(); });
    // Losing the selection is treated exactly like the switch to the meta part of the game.
    on<OnDeselectedSignal>([this] { MetaIsActiveSignalHandler(); });
}

// The order matters: the save is set first because the steps after it read it, and the schedules
// come last because they already create chips.
void MergeSystem::configure(db::GameState& state) {
    gameState = &state;
    state.prepareField(field_);
    field_.configure(this);
    eventsSystem_.Init(gameState, &field_, &timeSystem_);
    processConfigSchedules();
}

// Only rows for this actor and for the configure moment are fetched. Rows with an action not known
// here are left in the save.
void MergeSystem::processConfigSchedules() {
    using db::orm::Schedule;
    for (const auto& row : gs().getSchedules(Schedule::ACTORS::MergeSystem, Schedule::ACTIVATORS::Configure)) {
        if (row.knownAction() == Schedule::ACTIONS::PutChipsIntoPocket) processPutInPocketSchedule(row);
    }
}

namespace {

// Inner blanks are kept: " a b " becomes "a b". Text made only of blanks gives an empty string,
// and that early return ensures that the second search finds a character.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

}  // namespace

// Reads a comma-separated list of chip names, so "a, b" puts "a" and then "b" into the pocket. The
// row is deleted in the same scope as the chips are made, which keeps the schedule from paying out
// again at the next start.
void MergeSystem::processPutInPocketSchedule(const db::orm::Schedule& row) {
    ActionScope work(gs());
    const std::string args = row.arguments.value_or("");
    std::size_t start = 0;
    // The comparison includes the end of the text, where substr is still valid and gives an empty
    // piece. For "a," the pieces are "a" and an empty name; missing arguments give one empty name.
    while (start <= args.size()) {
        const auto comma = args.find(',', start);
        const auto piece = trimmed(args.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        createAndPushChipToPocket(piece, true);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    gs().deleteSchedule(row);
}

// The old save is forgotten before the view refreshes, so the redraw cannot pick up stale entries.
// If no board is shown, needToRefresh stays set as a note that the refresh is still due.
void MergeSystem::RefreshHandler() {
    needToRefresh = true;
    forgetReplacedSave();
    if (auto* view = board()) {
        view->RefreshHandler();
        needToRefresh = false;
    }
}

// Hands the list over and leaves an empty one behind, so each recorded cell is delivered once and
// changes made later start a new list.
std::vector<MergeSystem::FCV> MergeSystem::takeCellsChangedAway() {
    return std::exchange(ReadyToDeleteFieldCellViews, {});
}

// Taken out in the same way: the caller receives the actions and must run them, because no copy
// remains here.
std::map<std::int32_t, std::function<void()>> MergeSystem::takeTimerCompleteActions() {
    return std::exchange(OnTimerCompleteActions, {});
}

void MergeSystem::forgetReplacedSave() {
    // Prop ids are reused from one save to another: nothing remembered of the old save may act on
    // the new one, whether the board is shown or not.
    _autoGenerators.clear();
    // Listed again from the save when next needed, not now: the developer clear deletes the props
    // only after this handler has run.
    autoGeneratorsOutdated_ = true;
    OnTimerCompleteActions.clear();
    ReadyToDeleteFieldCellViews.clear();
    _droppedFromStorehouseFieldCellViews.clear();
    _oldState.reset();
    undoSellPropID = 0;
    undoSellPropTextID.clear();
    // A bubble paused on the old save; the new save's paused bubble is found again on resume.
    bubbleItemID = 0;
    remainingSeconds = 0;
    isAllBubblesPaused = false;
}

// Takes the snapshot that CheckAllChips compares against. While the save is not ready nothing is
// stored, and an older snapshot stays as it was.
void MergeSystem::SaveState() {
    if (db::GameState::isSyncReady() && gameState) _oldState = gs().getFieldCells(chipsLayer());
}

void MergeSystem::ClearState() { _oldState.reset(); }

// Finds chips that were in the snapshot and are gone now, and has their cells rendered. If the
// snapshot holds A and B and the save now holds only A, B's cell is sent. Chips that are new since
// then are not reported. The snapshot is kept until ClearState or a new save removes it.
void MergeSystem::CheckAllChips() {
    if (!_oldState || !gameState) return;
    std::vector<FCV> vanished;
    const auto now = gs().getFieldCells(chipsLayer());
    for (auto cell : *_oldState) {
        const bool still = std::any_of(now.begin(), now.end(), [&](const FCV& c) { return FCComparer{}(c, cell); });
        if (still) continue;
        // A prop ID of 0 stands for no prop, so the view keeps its position but no longer points
        // to the vanished chip.
        cell.propID = 0;
        vanished.push_back(withLayer(cell, chipsLayer()));
    }
    if (!vanished.empty())
        if (auto* view = board()) view->renderChipsBySteps(vanished);
}

void MergeSystem::CompleteTaskSignalHandler(const db::propSO::Task* task) {
    if (!task || !gameState) return;
    // A task without a bubble configuration leaves the current one in force.
    if (!task->bubbleLogicTextID.empty()) {
        ActionScope work(gs());
        gs().setCurrentBubbleMergeConfigTextID(task->bubbleLogicTextID);
    }
    if (task->isOrder() || task->IsTimeOrder())
        if (auto* view = board()) view->DeselectCursorAndShowMergeItemsLabel();
}

// The bubble under the selection has its time stopped. Selecting any chip that is not in a bubble
// lets all paused bubbles run again.
void MergeSystem::OnChipSelectedSignalHandler(const ChipDetails& details) {
    if (details.isLockedByBubble)
        PauseBubble(details.fcv.propID);
    else
        UnpauseAllBubbles();
}

// Asks the hierarchies in order and returns the first match, or null for an unknown name. The chip
// belongs to the configuration, so the pointer is not to be freed.
const db::Chip* MergeSystem::getChipByTextID(const std::string& textID) const {
    for (const auto* h : content_.chipHierarhies)
        if (const auto* c = h->getChip(textID)) return c;
    return nullptr;
}

const db::Hierarchy* MergeSystem::getHierarchyByChipTextId(const std::string& textID) const {
    for (const auto* h : content_.chipHierarhies)
        if (h->getChip(textID)) return h;
    return nullptr;
}

// Tests only whether the text starts with the name of a hierarchy. With a hierarchy "ropes",
// "ropes_3" passes and "old_ropes_3" does not. The chip itself need not exist; canCreateChip adds
// that test.
bool MergeSystem::isChip(const std::string& textID) const {
    if (textID.empty()) return false;
    return std::any_of(content_.chipHierarhies.begin(), content_.chipHierarhies.end(),
                       [&](const db::Hierarchy* h) { return textID.rfind(h->name, 0) == 0; });
}

bool MergeSystem::isChip(const std::optional<db::orm::KnownPropType>& type) const {
    return type && isChip(type->textID);
}

bool MergeSystem::canCreateChip(const std::string& textID) const {
    // The prefix test alone lets a name like "ropes_99" into the save, which no render can show.
    return isChip(textID) && getChipByTextID(textID) != nullptr;
}

const db::Lock* MergeSystem::getLock(const std::string& textID) const {
    for (const auto* l : content_.locks)
        if (l->name == textID) return l;
    return nullptr;
}

// Both layer accessors dereference the configured layer, so the field must have its chips layer
// and locks layer set before any rule runs.
const std::string& MergeSystem::chipsLayer() const { return field_.chipsLayer->name; }
const std::string& MergeSystem::locksLayer() const { return field_.locksLayer->name; }

// The guarded form: without a save, before the save is ready or outside the field it gives
// nothing. The form with column and row makes none of these tests and needs a configured save.
std::optional<MergeSystem::FCV> MergeSystem::getFieldCellView(const std::string& layer, glm::ivec3 pos) const {
    if (!gameState || !db::GameState::isSyncReady() || !field_.contains(pos)) return std::nullopt;
    return getFieldCellView(layer, pos.x, pos.y);
}

std::optional<MergeSystem::FCV> MergeSystem::getFieldCellView(const std::string& layer, std::int32_t col,
                                                              std::int32_t row) const {
    // The argument order changes here: this class passes column then row, the save takes row then
    // column. The layer name is written into the result so that later reads and redraws know where
    // the view came from.
    auto v = gs().getFieldCellView(layer, row, col);
    if (v) v->layerTextID = layer;
    return v;
}

std::optional<std::string> MergeSystem::getPocketTopChipTextID() const {
    auto top = gs().getTopChipInPocket();
    if (!top) return std::nullopt;
    return top->textID;
}

// A chip counts as unlocked only if the locks layer has no entry at its position. Even a lock that
// leaves the chip visible excludes it.
std::vector<MergeSystem::FCV> MergeSystem::GetUnlockedChips() const {
    if (!gameState || !db::GameState::isSyncReady()) return {};
    const auto locks = gs().getFieldCells(locksLayer());
    std::vector<FCV> out;
    for (const auto& c : gs().getFieldCells(chipsLayer())) {
        const bool locked = std::any_of(locks.begin(), locks.end(), [&](const FCV& l) {
            return l.colNumber == c.colNumber && l.rowNumber == c.rowNumber;
        });
        if (!locked) out.push_back(withLayer(c, chipsLayer()));
    }
    return out;
}

// Starts from the locks instead of the chips: a lock must be known, must not hide its chip and
// must have a chip on the same cell. The views returned are those of the chips.
std::vector<MergeSystem::FCV> MergeSystem::GetHalfLockedChips() const {
    if (!gameState || !db::GameState::isSyncReady()) return {};
    const auto chips = gs().getFieldCells(chipsLayer());
    std::vector<FCV> out;
    for (const auto& l : gs().getFieldCells(locksLayer())) {
        const auto* lock = getLock(l.propTypeTextID);
        if (!lock || lock->hidesChip) continue;
        auto it = std::find_if(chips.begin(), chips.end(),
                               [&](const FCV& c) { return c.colNumber == l.colNumber && c.rowNumber == l.rowNumber; });
        if (it != chips.end()) out.push_back(withLayer(*it, chipsLayer()));
    }
    return out;
}

bool MergeSystem::isUnlockedChip(const std::string& textID) const {
    const auto cells = GetFullyUnlockedChips();
    return std::any_of(cells.begin(), cells.end(), [&](const FCV& c) { return c.propTypeTextID == textID; });
}

// Counts the board and the inventory together. The tests are independent, so a chip with several
// of these traits adds to several counters.
ChipsAmountModel MergeSystem::GetAmountOfChipsForStatic() const {
    ChipsAmountModel m;
    auto count = [&](const std::string& type) {
        if (IsTotem(type)) ++m.totems;
        if (const auto* c = getChipByTextID(type)) {
            if (c->isSundial) ++m.sundials;
            if (c->isMirror) ++m.mirrors;
        }
    };
    for (const auto& c : gs().getFieldCells(chipsLayer())) count(c.propTypeTextID);
    for (const auto& c : gs().getChipsInInventory()) count(c.textID);
    return m;
}

std::optional<std::vector<std::string>> MergeSystem::GetRequiredChips(const std::string& eventTextID) {
    return eventsSystem_.GetRequiredChips(eventTextID);
}

MergeSystem::ChipDetails MergeSystem::getChipDetails(const FCV& fcv) const {
    return getChipDetails(fcv, gs().getGeneratorView(fcv.propID));
}

// Gathers what the interface shows for one chip. The save and the configuration give most of it,
// and the tile adds only its handle and whether it is in a bubble. The generator view is passed
// in, so the direct and the awaited form share this code.
MergeSystem::ChipDetails MergeSystem::getChipDetails(const FCV& fcv, const std::optional<GeneratorView>& gView) const {
    ChipDetails d;
    d.fcv = fcv;
    // A view that carries only a prop ID gets its type from the save, because the chip lookup
    // below goes by type.
    if (d.fcv.propTypeTextID.empty() && fcv.propID != 0)
        if (auto prop = gs().getPropViewByID(fcv.propID)) d.fcv.propTypeTextID = prop->textID;
    if (d.fcv.layerTextID.empty()) d.fcv.layerTextID = chipsLayer();
    auto* view = board();
    auto* tile = view ? view->chipTileAt(d.fcv, false) : nullptr;
    if (tile) d.cofp = tile->tileHandle();
    d.chip = getChipByTextID(d.fcv.propTypeTextID);
    d.generatorView = gView;
    if (gView) d.generator = getGenerator(gView->textID);
    const auto lockCell = lockAt(d.fcv.tilePos());
    const db::Lock* lock = lockCell ? getLock(lockCell->propTypeTextID) : nullptr;
    d.isGenerator = gView.has_value();
    d.isTotem = IsTotem(d.fcv.propTypeTextID);
    // A lock counts only if the configuration knows it; an unknown lock name leaves the chip
    // marked as unlocked.
    d.isLocked = lock != nullptr;
    d.isLockedByBubble = lock && lock->isBubble;
    d.isLockedFallenStar = lock && lock->isFallenStar;
    // For an unknown type these fields keep their defaults, so the chip is offered neither for
    // sale nor for removal.
    if (d.chip) {
        d.isSellAble = !lock && d.chip->sellPrice > 0;
        d.isRemovable = !lock && d.chip->isRemovable;
        d.isLastInHierarchy = d.chip->isLastChipInHierarchy;
        d.isChestWithTimer = d.chip->isChestWithTimer;
        // The bubble price counts only while the tile is really in a bubble. Without a board view
        // there is no tile, and the ordinary unlock price alone decides.
        d.isUnlockable = d.chip->unlockPrice > 0 || (d.chip->unlockBubblePrice > 0 && tile && tile->inBubble());
        d.isThereChipFollower = d.chip->chipFollowerTimer > 0;
        d.adsAbleForBubble = d.chip->adsAbleForBubble;
        d.chipLevel = d.chip->level;
        d.SE_Text_ID = d.chip->SE_Text_ID;
    }
    // Speeding up needs an empty generator and a price in crystals: capacity 0 with price 5
    // qualifies, capacity 1 does not.
    d.isSpeedUpAble = gView && gView->capacity == 0 && d.generator && d.generator->skipRebootForCrystals() > 0;
    d.isChestWithTimerInited = gView && gView->capacity > 0;
    d.adsBoostable = d.generator && d.generator->adsBoost > 0;
    return d;
}

// The view is taken by value because it is used after the wait, when a caller's reference might no
// longer be valid.
eng::Task<MergeSystem::ChipDetails> MergeSystem::getChipDetailsAsync(FCV fcv) {
    auto gView = co_await getGeneratorViewAsync(fcv.propID);
    co_return getChipDetails(fcv, gView);
}

void MergeSystem::renderAllLocks() {
    auto cells = gs().getFieldCells(locksLayer());
    // The layer name is set on every view before rendering, so that each cell is drawn as part of
    // the locks layer.
    for (auto& c : cells) c.layerTextID = locksLayer();
    if (!cells.empty())
        if (auto* view = board()) view->renderLocksBySteps(cells);
}

void MergeSystem::renderAllChips() {
    auto cells = gs().getFieldCells(chipsLayer());
    for (auto& c : cells) c.layerTextID = chipsLayer();
    if (!cells.empty())
        if (auto* view = board()) view->RenderAllTypesOfChips(cells);
}

// The tile goes back to its pool by position, before the chip leaves the save. An empty layer name
// is filled in on the caller's own view, so the argument may come back changed.
void MergeSystem::DeleteChipOnFieldAndReturnToPool(FCV& fcv, bool dispatch) {
    if (auto* pool = tilePool()) pool->ReturnToPool(fcv.tilePos(), false);
    if (fcv.layerTextID.empty()) fcv.layerTextID = chipsLayer();
    gs().deleteChipOnField(fcv, dispatch);
}

// The view registers its parts where it registers itself with the field, so all are there together.
BoardDisplay* MergeSystem::board() const {
    // Gives null while no board view is registered with the field. Callers test for that each
    // time, which lets the rules work on the save with the board closed.
    return field_.mergeFieldMB ? app::InjectService::Get<BoardDisplay>() : nullptr;
}
BoardFlights* MergeSystem::boardFlights() const {
    return field_.mergeFieldMB ? app::InjectService::Get<BoardFlights>() : nullptr;
}
BoardEffects* MergeSystem::boardEffects() const {
    return field_.mergeFieldMB ? app::InjectService::Get<BoardEffects>() : nullptr;
}
BoardMessages* MergeSystem::boardMessages() const {
    return field_.mergeFieldMB ? app::InjectService::Get<BoardMessages>() : nullptr;
}
// The tile pool and the storehouse window are fetched without asking whether a board view is
// registered, unlike the four accessors above.
ChipTilePool* MergeSystem::tilePool() const { return app::InjectService::Get<ChipTilePool>(); }
StorehouseWindow* MergeSystem::storehouseWindow() const { return app::InjectService::Get<StorehouseWindow>(); }

void MergeSystem::dispatchCellChanged(const FCV& view) const { FieldCellWasChangedSignal::dispatch(std::vector{view}); }

MergeSystem::FCV MergeSystem::withLayer(FCV view, const std::string& layer) const {
    view.layerTextID = layer;
    return view;
}

// Reads by position, not by prop ID, so the cell returned may hold a different chip or none.
// Callers that need the same chip compare the result with sameChip.
std::optional<MergeSystem::FCV> MergeSystem::freshCell(const FCV& view) const {
    return getFieldCellView(view.layerTextID.empty() ? chipsLayer() : view.layerTextID, view.colNumber, view.rowNumber);
}

// Compares the prop ID and the type, because a chip of the same ID may have changed its type since
// it was seen. A view that was taken without a type is matched by ID alone.
bool MergeSystem::sameChip(const std::optional<FCV>& now, const FCV& seen) {
    return now && !now->isEmpty() && now->propID == seen.propID &&
           (seen.propTypeTextID.empty() || now->propTypeTextID == seen.propTypeTextID);
}

// A position outside the field and an empty cell both give nothing, so a caller can ask about any
// position and treat a result as a lock that is present.
std::optional<MergeSystem::FCV> MergeSystem::lockAt(glm::ivec3 pos) const {
    if (!field_.contains(pos)) return std::nullopt;
    auto v = getFieldCellView(locksLayer(), pos.x, pos.y);
    if (!v || v->isEmpty()) return std::nullopt;
    return v;
}

void MergeSystem::openGemShop(services::ShopOpeningSource source) const {
    ShowShopWithMessageSignal::dispatch(db::propSO::ShopBlock::BlockType::GEMS, glm::vec3(0.0f),
                                        shop::InfoMessageType::mergeField);
    services::GamePlayStatistics::ShopOpen(source);
}

// The price is given as a positive number and negated here: 30 becomes a change of -30 gems. The
// balance is not examined at this point. The source and the action travel with the change for the
// statistics.
void MergeSystem::chargeGems(std::int32_t price, const std::string& source, db::BalanceSpendAction action) const {
    db::PlayerProfileDiff diff;
    diff.gems = -price;
    diff.GPS_isShouldLogThisChange = true;
    diff.GPS_changeSource = source;
    diff.GPS_spendAction = action;
    RequestPlayerProfileChangeSignal::dispatch(diff, true);
}

}  // namespace quorbel::qarn::mergeSystem
