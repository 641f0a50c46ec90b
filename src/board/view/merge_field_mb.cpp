/*
 * Draws the merge board and turns finger input into selections, merges, swaps, moves and
 * storehouse drops. A press records the cell in the dragged presenter; a release or swipe rereads
 * that cell from the rules and hands the drop to tryMerge, which picks the action. Changed cells
 * come back as signals that redraw chips through the object pool and locks through their own
 * tilemap. Waits run as coroutines, so code after one looks up the rules, the cell or the board's
 * handle again. The first enable is a hidden boot that draws once, switches its parent off and
 * only then counts as live.
 */
#include "board/view/merge_field_mb.hpp"

#include <algorithm>
#include <cmath>

#include "board/rules/merge_signals.hpp"
#include "board/rules/merge_system.hpp"
#include "board/view/board_view_signals.hpp"
#include "board/view/chip_on_field_presenter.hpp"
#include "board/view/chip_sprites.hpp"
#include "board/view/cursor_mb.hpp"
#include "board/view/dragged_chip_tile_presenter.hpp"
#include "board/view/info_block.hpp"
#include "board/view/lock_on_field_presenter.hpp"
#include "board/view/merge_object_pooling.hpp"
#include "board/view/pocket_mb.hpp"
#include "board/view/storehouse_qarn_popup.hpp"
#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/hud/storehouse_button.hpp"
#include "core/popups/popup_signals.hpp"
#include "core/signals/app_signals.hpp"
#include "core/signals/story_signals.hpp"
#include "core/sound_system.hpp"
#include "core/ui/interaction.hpp"
#include "core/ui/text_hints/text_hint_message_system.hpp"
#include "core/util/util.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/app/app_signals.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/input/fingers.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/tilemap.hpp"
#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "state/config/config_store.hpp"
#include "state/config/field.hpp"
#include "state/config/records.hpp"
#include "state/db_signals.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn {

namespace {

// Holds the registered board by handle, so current() gives null instead of a stale pointer once
// that board is gone.
struct BoardSlot {
    eng::Handle<MergeFieldMB> board;
};
BoardSlot& slot() { return eng::Context::current().service<BoardSlot>(); }

// Tilemaps address a cell by column and row alone, so the z of a tile position is dropped.
glm::ivec2 cell2(glm::ivec3 p) { return {p.x, p.y}; }

// Setting the chip tile at a cell binds a pooled presenter to that cell.
class ChipTile : public eng::Tile {
public:
    explicit ChipTile(MergeFieldMB& board) : board_(&board) {}
    void startUp(eng::Tilemap& map, glm::ivec2 cell) override {
        auto* pool = MergeObjectPooling::I();
        // Without a pool or a living board the tile stays set but gets no presenter; callers of
        // getChipOnFieldPresenter must expect null.
        if (!pool || !board_) return;
        auto* p = pool->GetPooledObject({cell.x, cell.y, 0});
        if (!p) return;
        // A lifted chip belongs to the drag. Redrawing its cell must not pull its presenter back
        // under the map while the finger holds it.
        if (board_->IsThisFcvDragged(*p)) return;
        p->node().setParent(map.node(), true);
        // A chip in flight is parented to the map but not attached to the cell, which leaves its
        // position to the flight.
        if (!p->isFlying) map.attachObject(cell, p->node());
    }

private:
    // The tilemap shares this tile, so the tile may outlast the board; startUp tests the handle
    // before using it.
    eng::Handle<MergeFieldMB> board_;
};

// A lock tile gives its cell the lock's own object, which dies with the tile.
class LockTile : public eng::Tile {
public:
    // Makes the lock's object with its renderer first, so the presenter finds one when configured.
    // The presenter is still blank here: renderLocksBySteps configures it in a later pass.
    void startUp(eng::Tilemap& map, glm::ivec2 cell) override {
        auto& obj = map.createObject(cell, "Lock");
        obj.addComponent<eng::SpriteRenderer>();
        obj.addComponent<LockOnFieldPresenter>();
    }
};

class FloorTile : public eng::Tile {
public:
    explicit FloorTile(std::string s) { sprite = std::move(s); }
};

// The fallback is static because a reference is returned; a local string would be gone by the time
// the caller compares it.
const std::string& chipsLayerName(const MergeFieldMB& b) {
    static const std::string none;
    return b.rules() ? b.rules()->chipsLayer() : none;
}
const std::string& locksLayerName(const MergeFieldMB& b) {
    static const std::string none;
    return b.rules() ? b.rules()->locksLayer() : none;
}

}  // namespace

// Null before a board is enabled and after the registered one is disabled, so callers have to test
// it.
MergeFieldMB* MergeFieldMB::current() { return slot().board.get(); }

// Climbs from the part's parent to the nearest board above it and gives that board's chip layer.
// The result is null when no board is found, or when the one found has not bound its chip map.
eng::Node* MergeFieldMB::homeLayerOf(const eng::Component& part) {
    for (auto* n = part.node().parent(); n; n = n->parent())
        if (auto* b = n->component<MergeFieldMB>()) return b->chipsTM_ ? &b->chipsTM_->node() : nullptr;
    return nullptr;
}

// Binds the map parts below this node and the camera, panel and buttons below its parent, so the
// node must already have a parent here. The child names and paths are part of the contract with
// the board template.
void MergeFieldMB::load(const eng::Props&) {
    floorTM_ = &eng::bindChild<eng::Tilemap>(node(), "Floor");
    chipsTM_ = &eng::bindChild<eng::Tilemap>(node(), "Chips");
    locksTM_ = &eng::bindChild<eng::Tilemap>(node(), "Locks");
    cursor_ = &eng::bindChild<CursorMB>(node(), "Cursor");
    dragged_ = &eng::bindChild<DraggedChipTilePresenter>(node(), "Dragged");
    mainCamera_ = &eng::bindChild<eng::Camera>(*node().parent(), "MergeCamera");
    infoBlock_ = &eng::bindChild<InfoBlock>(*node().parent(), "BoardCanvas/SafeArea/BottomPanel/InfoPanel");
    hintsRoot_ = &eng::bindNode(*node().parent(), "BoardCanvas/Hints");
    storehouseButton_ = &eng::bindNode(*node().parent(), "BoardCanvas/SafeArea/BottomPanel/StorehouseButton");
    // The same button is bound twice: as a node for the finger hit test and as a view for its glow
    // and effects.
    storehouseButtonView_ =
        &eng::bindChild<StorehouseButton>(*node().parent(), "BoardCanvas/SafeArea/BottomPanel/StorehouseButton");
    storehouseCarried_ = &eng::bindChild<eng::Image>(*storehouseButton_, "Carried");
    // One tile object of each kind serves the whole board. What differs from cell to cell lives in
    // the presenters, not in the tile.
    chipTile_ = std::make_shared<ChipTile>(*this);
    lockTile_ = std::make_shared<LockTile>();
}

// Null until configure has run, or when the field has no merge system. Coroutines ask again after
// a wait rather than trust the earlier pointer.
mergeSystem::MergeSystem* MergeFieldMB::rules() const { return field_ ? field_->mergeSystem : nullptr; }

// Keeps the field even when the view has no parts, so rules() still works for a board that only
// registers.
void MergeFieldMB::configure(db::Field& field) {
    field_ = &field;
    if (!bound()) return;
    floorTM_->clearAll();
    // Static tiles are shared by later configure calls, so laying the floor again makes no new
    // tile objects.
    static const auto light = std::make_shared<FloorTile>("sprites/ui/board/cell_light");
    static const auto dark = std::make_shared<FloorTile>("sprites/ui/board/cell_dark");
    // The parity of row plus column makes the checkerboard: cell (0, 0) sums to 0 and is light,
    // (1, 0) sums to 1 and is dark. Tiles take column first, then row.
    for (int r = 0; r < field.rows; ++r)
        for (int c = 0; c < field.cols; ++c) floorTM_->setTile({c, r}, (r + c) % 2 ? dark : light);
    // The tray frames the board's own size.
    if (auto* tray = node().find("Tray"))
        if (auto* sprite = tray->component<eng::SpriteRenderer>()) {
            // Cells are one unit wide, so a board of 7 columns and 9 rows centres its tray at
            // (3.5, 4.5) and sizes it 7.7 by 9.7, which leaves a rim of 0.35 on each side.
            tray->setPosition({field.cols * 0.5f, field.rows * 0.5f});
            sprite->setSize({field.cols + 0.7f, field.rows + 0.7f});
        }
}

// Has three paths: a view without parts only registers, the first enable of a full view draws with
// its camera off, and later enables also reset selection and listen for input. The drawing starts
// last, after the board is registered.
void MergeFieldMB::onEnable() {
    if (!bound()) {
        // A view without its parts (made in code, not from the board template) only registers.
        slot().board = eng::Handle<MergeFieldMB>(this);
        effectsRegistration_.emplace(this);
        messagesRegistration_.emplace(this);
        flightsRegistration_.emplace(this);
        displayRegistration_.emplace(this);
        viewQueriesRegistration_.emplace(this);
        signals::RegisterMergeFieldMBSignal::dispatch(this);
        return;
    }
    if (auto* conf = AppInfo::conf(); conf && conf->content)
        configure(const_cast<db::ConfigStore*>(conf->content)->field());
    // False only on the hidden first boot; the first onDisable sets it. Until then the board takes
    // no input and shows no hint.
    if (isEnabled_) {
        fingerIndex_ = 0;
        isSwiped_ = false;
        storehouseBuilt_ = AppInfo::GetBuiltStorehouse() != nullptr;
        cursor_->Deselect();
        infoBlock_->SetMergeItemsLabel(true);
        listenLive();
        CheckDuplicateHint(false);
        // The board is the shown mode from this enable on (the hidden first boot is not shown).
        signals::MergeIsActiveSignal::dispatch();
    } else {
        // The camera stays off while the boot draws; the onDisable that ends the boot turns it on
        // again.
        mainCamera_->node().setActive(false);
    }
    // These settings go to the shared finger input, not to a copy owned by the board.
    auto& f = eng::fingers();
    f.swipeThreshold = 30;
    f.tapThreshold = 0.3f;
    // The slot is filled before the register signal goes out, so a listener that calls current()
    // already finds this board.
    slot().board = eng::Handle<MergeFieldMB>(this);
    effectsRegistration_.emplace(this);
    messagesRegistration_.emplace(this);
    flightsRegistration_.emplace(this);
    displayRegistration_.emplace(this);
    viewQueriesRegistration_.emplace(this);
    signals::RegisterMergeFieldMBSignal::dispatch(this);
    dispatchTutorialTapSignalAllowed_ = false;
    // Starts the redraw only after the registrations above, because the drawing may lead back to
    // the board through them.
    RefreshHandler();
    startRoutine(tutorialTapSignalDelayRoutine());
}

// Called from live enables only, so the hidden boot reacts neither to fingers nor to cell changes.
void MergeFieldMB::listenLive() {
    listen<signals::FieldCellWasChangedSignal>(&MergeFieldMB::FieldCellWasChangedSignalHandler);
    // An empty view means there is nothing to select again, so the selection is dropped; otherwise
    // the returned chip is selected with its click.
    listen<signals::UndoSellVisualiseSignal>([this](const FCV& undo) {
        if (undo.isEmpty())
            DeselectCursorAndShowMergeItemsLabel();
        else
            startRoutine(selectRoutine(undo, true));
    });
    listen<signals::CompleteTaskSignal>([this](const db::propSO::Task*) { CheckChipsForTasks(); });
    // An expired time order, or an event screen that consumed chips, leaves marks to redo.
    listen<signals::TimeOrderTimerCompleteSignal>([this](const db::orm::QarnTimer&) { CheckChipsForTasks(); });
    listen<signals::CheckTaskSignal>([this] { CheckChipsForTasks(); });
    listen<TapAnyTutorialSignal>(&MergeFieldMB::TapAnyTutorialSignalHanlder);
    listen<signals::TutorialInfoWindowShownSignal>(&MergeFieldMB::TutorialInfoWindowShownSignalHandler);
    listen<InteractionFingerDownSignal>(&MergeFieldMB::OnFingerDownHandler);
    listen<InteractionFingerUpdateSignal>(&MergeFieldMB::OnFingerUpdateHandler);
    listen<InteractionFingerUpSignal>(&MergeFieldMB::OnFingerUpHandler);
    listen<InteractionFingerTapSignal>(&MergeFieldMB::OnFingerTapHandler);
    listen<InteractionFingerSwipeSignal>(&MergeFieldMB::OnFingerSwipeHandler);
    listen<InteractionShowPopupSignal>([this] { OnOnShowPopup(); });
    // Deselected at the end of the frame, when the popup's own first frame has run.
    listen<signals::OnShowPopup>([this](eng::Popup*) { popupAnnounced_ = true; });
    // The release of a held finger may never arrive once the app is paused, so the lifted chip
    // goes home at once.
    listen<eng::ApplicationPauseSignal>([this](bool paused) {
        if (paused) returnDraggedChipTilePresenter();
    });
    // An action the save undid (a failed write, an error mid-merge) may have drawn its result already.
    listen<signals::GSDBActionRolledBackSignal>([this] {
        // Several rollbacks before the redraw share one routine: the first finds false and starts
        // it, the next ones find true and leave.
        if (std::exchange(redrawAfterRollbackPending_, true)) return;
        startRoutine(redrawAfterRollbackRoutine());
    });
}

// Undoes the enable in an order that matters: the hint and the lifted chip are put back while the
// board is still registered, and the rules save last.
void MergeFieldMB::onDisable() {
    if (!bound()) {
        signals::UnregisterMergeFieldMBSignal::dispatch();
        effectsRegistration_.reset();
        messagesRegistration_.reset();
        flightsRegistration_.reset();
        displayRegistration_.reset();
        viewQueriesRegistration_.reset();
        // Another board may have taken the slot already; it is emptied only if it still points
        // here.
        if (slot().board.get() == this) slot().board = {};
        return;
    }
    // Stops the pulsing and restores both chips, so neither stays at a stretched scale while the
    // board is off.
    CancelDuplicateHint();
    returnDraggedChipTilePresenter();
    // Ends the hidden boot. The routine that drew the board switches off the parent, which leads
    // here; from now on isEnabled_ stays true.
    if (!isEnabled_) {
        signals::FieldWasInitedSignal::dispatch();
        isEnabled_ = true;
        mainCamera_->node().setActive(true);
    }
    signals::UnregisterMergeFieldMBSignal::dispatch();
    effectsRegistration_.reset();
    messagesRegistration_.reset();
    flightsRegistration_.reset();
    displayRegistration_.reset();
    viewQueriesRegistration_.reset();
    if (slot().board.get() == this) slot().board = {};
    // The state is saved after the lifted chip has been returned and the drag cleared.
    if (auto* r = rules()) r->SaveState();
}

void MergeFieldMB::onLateUpdate(float) {
    // Seen at the frame's end, so a popup shown any way at all (through the popup base, the
    // queue or the framework itself) counts, once per showing.
    const bool shown = Interaction::IsPopupShown();
    // The announcement is taken and cleared in one step. A popup that opens and closes within a
    // frame is still caught by it, though IsPopupShown is false by now.
    const bool announced = std::exchange(popupAnnounced_, false);
    // An announcement counts even when another popup was already up; without one, only the change
    // from hidden to shown does. A popup that merely stays open triggers nothing on later frames.
    if (announced || (shown && !popupSeen_)) OnShowPopupHandler(eng::popups().current());
    popupSeen_ = shown;
}

void MergeFieldMB::OnShowPopupHandler(eng::Popup*) {
    // Any popup coming up deselects the board, and a lifted chip goes home.
    if (!isEnabled_ || !bound()) return;
    // The chip goes home first and on its own, because the deselect below may be refused by the
    // tutorial.
    returnDraggedChipTilePresenter();
    DeselectCursorAndShowMergeItemsLabel();
}

void MergeFieldMB::onStart() {
    if (auto* r = rules()) r->StartRestoreAdsAmountTimer();
}

// Silences the tutorial tap signal at once; the routine lifts the silence after two seconds.
// onEnable does the same.
void MergeFieldMB::BlockTapMergeSignal() {
    dispatchTutorialTapSignalAllowed_ = false;
    startRoutine(tutorialTapSignalDelayRoutine());
}

eng::Task<> MergeFieldMB::tutorialTapSignalDelayRoutine() {
    co_await eng::delay(2.0f);
    dispatchTutorialTapSignalAllowed_ = true;
}

// ---------------------------------------------------------------- positions

glm::vec2 MergeFieldMB::getChipTileWorldPos(glm::ivec3 tilePos) const {
    // A board without parts has no map to ask, so the cell's own coordinates stand in as the lower
    // corner.
    if (!bound()) return glm::vec2(tilePos.x, tilePos.y);
    // The map gives a cell's centre and half a cell is taken off to reach its corner: with the map
    // at the origin, cell (2, 3) has its centre at (2.5, 3.5) and its corner at (2, 3).
    return chipsTM_->cellToWorld(cell2(tilePos)) - glm::vec2(0.5f, 0.5f);
}

glm::vec2 MergeFieldMB::cellCentreWorld(glm::ivec3 tilePos) const {
    return bound() ? chipsTM_->cellToWorld(cell2(tilePos)) : glm::vec2(tilePos.x + 0.5f, tilePos.y + 0.5f);
}

// Needs a bound board: the camera is used without a test, unlike in cellCentreWorld.
glm::vec2 MergeFieldMB::cellScreenPosition(glm::ivec3 tilePos) const {
    return mainCamera_->worldToScreen(cellCentreWorld(tilePos));
}

// Goes from screen to world to cell. The cell may lie outside the board; GetFieldCellViewAtPos
// does the range check.
glm::ivec3 MergeFieldMB::tileAtScreen(glm::vec2 screen) const {
    const auto c = chipsTM_->worldToCell(mainCamera_->screenToWorld(screen));
    return {c.x, c.y, 0};
}

// Gives the finger's place relative to the chip layer, the same space in which GetClosestPoint
// puts the centre of cell (x, y) at (x + 0.5, y + 0.5).
glm::vec2 MergeFieldMB::fingerLocal(const eng::Finger& finger) const {
    return mainCamera_->screenToWorld(finger.screen) - chipsTM_->node().worldPosition();
}

// The prop id alone is not enough: the presenter must also be the very object the drag holds, and
// a drag must be under way.
bool MergeFieldMB::IsThisFcvDragged(const ChipOnFieldPresenter& presenter) const {
    if (!bound()) return false;
    return dragged_->dragNow && dragged_->fieldCellView &&
           dragged_->fieldCellView->propID == presenter.fieldCellView.propID && dragged_->held() == &presenter;
}

ChipOnFieldPresenter* MergeFieldMB::getChipOnFieldPresenter(const FCV& cell, bool setPosition) {
    return getChipOnFieldPresenter(cell.tilePos(), setPosition);
}

// Finds the presenter the pool keeps for a cell, and as a side effect moves it under the chip
// layer unless it is being dragged. Null when the board is unbound, the pool is absent or the cell
// has no presenter.
ChipOnFieldPresenter* MergeFieldMB::getChipOnFieldPresenter(glm::ivec3 tilePos, bool setPosition) {
    if (!bound()) return nullptr;
    auto* pool = MergeObjectPooling::I();
    auto* p = pool ? pool->GetReceivedObject(tilePos) : nullptr;
    if (!p) return nullptr;
    const bool draggedNow = IsThisFcvDragged(*p);
    if (!draggedNow) p->node().setParent(chipsTM_->node(), true);
    // With setPosition the chip snaps to its cell's centre, but never out of a flight or from
    // under the finger. Callers about to start a flight pass false, so it does not jump to the
    // target first.
    if (setPosition && !p->isFlying && !draggedNow) p->node().setWorldPosition(cellCentreWorld(tilePos));
    return p;
}

// Hands the presenter to the rules as their own ChipTile type, which is not the tile class at the
// top with the same short name.
mergeSystem::ChipTile* MergeFieldMB::chipTileAt(const FCV& cell, bool setPosition) {
    return getChipOnFieldPresenter(cell, setPosition);
}

mergeSystem::ChipTile* MergeFieldMB::chipTileAt(glm::ivec3 tilePos, bool setPosition) {
    return getChipOnFieldPresenter(tilePos, setPosition);
}

// Null when the cell has no lock object. A lock just set is found at once, but holds no lock
// record until it is configured.
LockOnFieldPresenter* MergeFieldMB::getLockOnFieldPresenter(const FCV& cell) const {
    if (!bound()) return nullptr;
    auto* obj = locksTM_->object({cell.colNumber, cell.rowNumber});
    return obj ? obj->component<LockOnFieldPresenter>() : nullptr;
}

// ---------------------------------------------------------------- rendering

void MergeFieldMB::RefreshHandler() {
    // A board that draws nothing still marks the refresh as done, so the request does not stay
    // open.
    if (!bound()) {
        if (auto* r = rules(); r && r->refreshRequested()) r->refreshDone();
        return;
    }
    auto* r = rules();
    // The request is read once, because refreshDone clears it before the routine starts and the
    // routine reports the value at its end.
    const bool reinit = r && r->refreshRequested();
    if (reinit) {
        r->ClearState();
        ClearAllChips();
        DeselectCursorAndShowMergeItemsLabel();
        r->refreshDone();  // consumed here, so later enables don't reinitialise again
    }
    startRoutine(refreshAndRenderCurrentRoutine(reinit));
}

// Draws the board over two frames: cells changed while it was away first, then the full draw with
// the timers' waiting actions, then bubbles or the end of the boot.
eng::Task<> MergeFieldMB::refreshAndRenderCurrentRoutine(bool isReinit) {
    auto* r = rules();
    if (!r) co_return;
    if (auto cells = r->takeCellsChangedAway(); !cells.empty()) signals::FieldCellWasChangedSignal::dispatch(cells);
    co_await eng::nextFrame();
    // The field may have changed during the frame's wait, so the pointer from before it is not
    // used again.
    r = rules();
    if (!r) co_return;
    // The chips are checked before the draw, so the draw shows the state that check leaves.
    r->CheckAllChips();
    refreshAndRenderCurrent();
    // Waiting timer actions run after the draw has been started, so those that touch a chip come
    // after its cell was handled. Blank actions are skipped.
    auto actions = r->takeTimerCompleteActions();
    for (auto& [id, action] : actions)
        if (action) action();
    co_await eng::nextFrame();
    r = rules();
    if (isEnabled_) {
        // Bubbles are checked only on a live board; the hidden boot goes to the other branch.
        if (r) r->CheckBubbles();
    } else if (auto* parent = node().parent()) {
        parent->setActive(false);  // ends the hidden first boot
    }
    signals::OnMergeRefreshed::dispatch(isReinit);
}

// Runs the full draw in one save action when there is a game state, and without one otherwise.
void MergeFieldMB::refreshAndRenderCurrent() {
    // MergeIsActiveSignal is not sent from here: the live enable sends it at once, so the
    // curtain and the task bar need not wait for the draw.
    auto* r = rules();
    if (!r) return;
    // Meeting the chips in sight and those the drawing meets are one change to the save.
    std::optional<db::UnitOfWork::Holder> work;
    if (auto* gs = AppInfo::gameState()) work.emplace(gs->beginAction());
    r->MeetChipsToPlayer();
    // Locks come before chips, because renderChipsRoutine asks for the lock presenter of a cell
    // and passes it to the chip.
    r->renderAllLocks();
    r->renderAllChips();
    // Reached only when the steps above have returned; an exception leaves the holder to end
    // without being marked done.
    if (work) work->done();
}

// Throws away the drawn tiles and pooled presenters and draws again from the rules, since a
// presenter may still show the result that was undone.
eng::Task<> MergeFieldMB::redrawAfterRollbackRoutine() {
    struct Pending {
        // The guard clears the flag on every way out: a normal end, an early return, an exception,
        // or the routine being destroyed while it waits. Otherwise later rollbacks would start no
        // redraw.
        bool& flag;
        ~Pending() { flag = false; }
    } pending{redrawAfterRollbackPending_};
    // The routine that failed ends first; then the board shows what the save holds again.
    co_await eng::nextFrame();
    auto* r = rules();
    if (!bound() || !r || !db::GameState::isSyncReady()) co_return;
    // The lifted chip is let go before the pool is emptied, so the drag does not keep a presenter
    // the pool has taken back.
    returnDraggedChipTilePresenter();
    chipsTM_->clearAll();
    locksTM_->clearAll();
    if (auto* pool = MergeObjectPooling::I()) pool->Clear();
    DeselectCursorAndShowMergeItemsLabel();
    r->renderAllLocks();
    r->renderAllChips();
}

void MergeFieldMB::FieldCellWasChangedSignalHandler(const std::vector<FCV>& cells) {
    if (!cells.empty()) RenderAllTypesOfChips(cells);
}

// The layer of the first cell decides for the whole list, so a list must hold cells of one layer.
// A list of another layer draws nothing but still restarts the hint's wait.
void MergeFieldMB::RenderAllTypesOfChips(std::vector<FCV> cells) {
    if (cells.empty()) return;
    const auto& layer = cells.front().layerTextID;
    if (layer == chipsLayerName(*this))
        renderChipsBySteps(std::move(cells));
    else if (layer == locksLayerName(*this))
        renderLocksBySteps(cells);
    // The pair hinted before may be gone: the quiet spell starts over from this change.
    if (isEnabled_) CheckDuplicateHint(false);
}

// The list moves into the routine's own frame, because the caller's copy may be gone when the
// routine resumes.
void MergeFieldMB::renderChipsBySteps(std::vector<FCV> cells) { startRoutine(renderChipsRoutine(std::move(cells))); }

// Brings each listed cell into line with its view: an empty one loses its tile and presenter, a
// filled one gets both and is configured with its lock.
eng::Task<> MergeFieldMB::renderChipsRoutine(std::vector<FCV> cells) {
    if (!bound()) co_return;
    auto* r = rules();
    if (!r || !field_) co_return;
    auto* pool = MergeObjectPooling::I();
    std::vector<std::string> met;
    // Text ids are gathered before drawing, and empty cells add none.
    for (const auto& fcv : cells)
        if (!fcv.propTypeTextID.empty()) met.push_back(fcv.propTypeTextID);
    // Spawned rather than awaited, so the chips appear without waiting for this to finish.
    eng::spawn(r->MeetChipsDrawnToPlayer(std::move(met)));
    for (const auto& fcv : cells) {
        const auto pos = fcv.tilePos();
        if (fcv.isEmpty()) {
            // The presenter is fetched before its tile is cleared, because a sold chip still needs
            // it for the effect. Only cells emptied for another reason return it to the pool here.
            auto* p = getChipOnFieldPresenter(pos, true);
            chipsTM_->clearTile(cell2(pos));
            if (p && fcv.reason == FCV::Reason::Sold)
                p->activateSoldEffect();
            else if (pool)
                pool->ReturnToPool(pos, false);
            continue;
        }
        // Setting the tile runs ChipTile::startUp, which binds a pooled presenter; the lookup on
        // the next line relies on that.
        chipsTM_->setTile(cell2(pos), chipTile_);
        auto* p = getChipOnFieldPresenter(pos, true);
        // There may be no presenter when the pool is missing or has none to give; the tile then
        // stays and the loop goes on.
        if (!p) continue;
        // Null for a cell without a lock object, which configure takes to mean an open chip.
        auto* lock = getLockOnFieldPresenter(fcv);
        p->configure(*field_, fcv, lock);
        p->node().setActive(true);
        // merge() noted this cell before sending its signal. The mark is cleared on first use, so
        // a later redraw of the same chip does not pop again.
        if (pendingMerge_ && *pendingMerge_ == pos) {
            pendingMerge_.reset();
            p->activatePlopEffect();  // the merge result pops in place
        }
    }
    // A live board lets automatic generators drop once the cells are drawn; the hidden boot only
    // notes them in their list.
    if (isEnabled_)
        co_await r->TryDropFromAutoGenerator(std::nullopt);
    else
        r->FillAutoGeneratorsList(cells);
    // What the orders want may have come or gone with these cells.
    CheckChipsForTasks();
}

// Works in passes: first all lock tiles, then the locks and the chips under them, and last the
// chips that lost their lock.
void MergeFieldMB::renderLocksBySteps(const std::vector<FCV>& cells) {
    if (!bound()) return;
    for (const auto& fcv : cells) {
        if (fcv.isEmpty())
            locksTM_->clearTile({fcv.colNumber, fcv.rowNumber});
        else
            locksTM_->setTile({fcv.colNumber, fcv.rowNumber}, lockTile_);
    }
    // Starts only after the first pass, when each filled cell has had its lock tile set. Chips
    // that are inactive or have no presenter are left alone; they read their lock when drawn.
    for (const auto& fcv : cells) {
        if (fcv.isEmpty() || !field_) continue;
        if (auto* lock = getLockOnFieldPresenter(fcv)) lock->configure(*field_, fcv);
        // The chip under the lock changes its look with it (covered, greyed, in a bubble).
        if (auto* p = getChipOnFieldPresenter(fcv.tilePos(), false); p && p->node().activeSelf())
            p->configure(*field_, p->fieldCellView, getLockOnFieldPresenter(fcv));
    }
    // A cell freed of its lock shows its chip again.
    for (const auto& fcv : cells)
        if (fcv.isEmpty() && field_)
            if (auto* p = getChipOnFieldPresenter(fcv.tilePos(), false); p && p->node().activeSelf())
                p->configure(*field_, p->fieldCellView, nullptr);
    // A chip under a lock cannot be handed in: the orders' marks follow the locks too.
    CheckChipsForTasks();
}

// Does more than the clearing in redrawAfterRollbackRoutine: it also hides the current popup and
// announces a change of the pocket.
void MergeFieldMB::ClearAllChips() {
    if (!bound()) return;
    chipsTM_->clearAll();
    locksTM_->clearAll();
    if (auto* pool = MergeObjectPooling::I()) pool->Clear();
    eng::popups().hideCurrent(true);
    signals::PocketWasChangedSignal::dispatch();
}

// ---------------------------------------------------------------- flights

void MergeFieldMB::runFlyingFromGenerator(FCV target, FCV generator, std::function<void()> onLanded) {
    SoundSystem::PlaySound("common_CreateChip_Sound");
    flyFromField(std::move(target), std::move(generator), std::move(onLanded));
}

// The same flight as from a generator, only without the creation sound.
void MergeFieldMB::runFlyingFromField(FCV target, FCV source, std::function<void()> onLanded) {
    flyFromField(std::move(target), std::move(source), std::move(onLanded));
}

// Returns at once; the views and the callback move into the routine, which owns them until it
// ends.
void MergeFieldMB::flyFromField(FCV target, FCV source, std::function<void()> onLanded) {
    startRoutine(flyFromFieldRoutine(std::move(target), std::move(source), std::move(onLanded)));
}

eng::Task<> MergeFieldMB::flyFromFieldRoutine(FCV target, FCV source, std::function<void()> onLanded) {
    if (!bound()) co_return;
    const auto from = cellCentreWorld(source.tilePos());
    // Asked for without positioning, because the flight is about to place the chip at the source
    // cell.
    auto* p = getChipOnFieldPresenter(target, false);
    // With no presenter there is no flight, and onLanded is not called.
    if (!p) {
        eng::logError("Exception which should not be exist");
        co_return;
    }
    p->runKinkFlyingFrom(from, std::move(onLanded));
    co_await eng::nextFrame();
}

// Plays the end of a drag once the cells have changed. On a swap, the chip at target flies over
// from the source cell, while the chip at source flies from where the finger let go. A move has
// only the second flight.
void MergeFieldMB::flyFromDraggedPresenter(std::optional<FCV> target, FCV source, std::function<void()> onLanded) {
    if (!bound()) return;
    const auto draggedAt = dragged_->node().worldPosition();
    const auto sourceCentre = cellCentreWorld(source.tilePos());
    // The callback is copied here and moved into the second flight, so on a swap both landings may
    // call it.
    if (target)
        if (auto* t = getChipOnFieldPresenter(*target, true)) t->runFlyingFrom(sourceCentre, onLanded);
    if (auto* s = getChipOnFieldPresenter(source, true)) {
        const auto pos = source.tilePos();
        // The view given is the drop cell as it was (empty for a move): the chip is the presenter's.
        const FCV shown = s->fieldCellView;
        auto self = eng::Handle<MergeFieldMB>(this);
        // The board may be switched off or gone before the landing, so the handle is tested before
        // afterReturn refreshes the panel and cursor.
        s->runFlyingFrom(draggedAt, [self, pos, shown, onLanded = std::move(onLanded)] {
            if (onLanded) onLanded();
            if (self && self->isActiveAndEnabled()) self->startRoutine(self->afterReturn(pos, shown));
        });
    }
}

void MergeFieldMB::runFlyingFromFieldOnSwap(FCV target, FCV source, std::function<void()> onLanded) {
    flyFromDraggedPresenter(std::move(target), std::move(source), std::move(onLanded));
}

void MergeFieldMB::runFlyingFromFieldOnMoveTo(FCV source, std::function<void()> onLanded) {
    flyFromDraggedPresenter(std::nullopt, std::move(source), std::move(onLanded));
}

void MergeFieldMB::runFlyingFromPocket(FCV target) { flyFromPocket(std::move(target)); }

// Needs the target's presenter and a registered pocket; without either the chip just stays at its
// cell.
void MergeFieldMB::flyFromPocket(FCV target) {
    if (!bound()) return;
    auto* p = getChipOnFieldPresenter(target, true);
    if (!p || !field_ || !field_->pocketMB) return;
    // The pocket sits on the interface (screen pixels); its place is carried into the board.
    glm::vec2 from = cellCentreWorld(target.tilePos()) + glm::vec2(0, -3);
    // The start three units below the target serves only when the pocket has no rectangle.
    // Otherwise its centre, in screen pixels, is carried into board space by the camera.
    if (const auto* rt = field_->pocketMB->node().component<eng::RectTransform>())
        from = mainCamera_->screenToWorld(rt->worldRect().center());
    // This handle is to the chip, not the board: the landing pop is skipped if the presenter is
    // gone by then.
    auto self = eng::Handle<ChipOnFieldPresenter>(p);
    p->runFlyingFrom(from, eng::whileAlive(self, &ChipOnFieldPresenter::activatePlopEffect));
}

// ---------------------------------------------------------------- selection

eng::Task<> MergeFieldMB::selectAndShowChipInfo(FCV cell, bool playSound, bool) {
    co_await selectRoutine(std::move(cell), playSound);
}

// Moves the cursor at once and fills the panel when the details arrive. An empty cell selects
// nothing and leaves the present selection as it is.
eng::Task<> MergeFieldMB::selectRoutine(FCV cell, bool playSound) {
    if (!bound()) co_return;
    auto* r = rules();
    if (!r || cell.isEmpty()) co_return;
    // The click sounds only when the selection moves; releasing on the chip already selected is
    // silent.
    if (playSound && !cursor_->isSelected(cell.tilePos())) SoundSystem::PlaySound("common_Click_Sound");
    cursor_->Select(cell.tilePos());
    auto self = eng::Handle<MergeFieldMB>(this);
    auto details = co_await r->getChipDetailsAsync(cell);
    if (!self) co_return;
    // The chip may have left the cell while its details were read (collected, merged).
    const auto now = r->getFieldCellView(r->chipsLayer(), cell.tilePos());
    // The prop id is compared, not just the cell: another chip may have taken the same place
    // during the wait, and its details would be wrong.
    if (!now || now->propID != cell.propID) {
        DeselectCursorAndShowMergeItemsLabel();
        co_return;
    }
    SetInfoPanel(details);
    // Details without a presenter have no chip to highlight, so the panel just filled is cleared
    // again.
    if (auto* p = details.cofp.get())
        p->activateSelect();
    else
        DeselectCursorAndShowMergeItemsLabel();
    signals::OnChipSelectedSignal::dispatch(details);
}

void MergeFieldMB::SetInfoPanel(const mergeSystem::ChipDetails& details) {
    if (infoBlock_) infoBlock_->ShowInfo(details, true);
}

// Cursor, panel focus and label change together, so none points at a chip the others have let go.
// When the tutorial blocks it, nothing changes and no signal goes out.
void MergeFieldMB::DeselectCursorAndShowMergeItemsLabel() {
    if (!bound() || InfoBlock::blockedByTutorial(nullptr)) return;
    cursor_->Deselect();
    infoBlock_->Unfocus();
    infoBlock_->SetMergeItemsLabel(true);
    signals::OnDeselectedSignal::dispatch();
}

// Gives nothing when the panel is absent or shows no chip, so callers can tell that from a real
// prop id.
std::optional<std::int32_t> MergeFieldMB::infoPanelPropID() const {
    if (!infoBlock_ || !infoBlock_->chipDetails) return std::nullopt;
    return infoBlock_->chipDetails->fcv.propID;
}

bool MergeFieldMB::infoPanelInFocus() const { return infoBlock_ && infoBlock_->inFocus; }

bool MergeFieldMB::isChipDragged() const { return dragged_ && dragged_->dragNow; }

std::optional<MergeFieldMB::FCV> MergeFieldMB::draggedChip() const {
    return dragged_ ? dragged_->fieldCellView : std::nullopt;
}

// Forgets the cell but leaves dragNow as it was; releaseDraggedChip clears both. Neither moves the
// presenter or redraws the cell.
void MergeFieldMB::detachDraggedChip() {
    if (dragged_) dragged_->fieldCellView.reset();
}

void MergeFieldMB::releaseDraggedChip() {
    if (!dragged_) return;
    dragged_->fieldCellView.reset();
    dragged_->dragNow = false;
}

// Runs after a chip has landed and shows it in the panel again, provided the same prop is still in
// that cell.
eng::Task<> MergeFieldMB::afterReturn(glm::ivec3 pos, FCV remembered) {
    auto* r = rules();
    if (!r) co_return;
    auto cell = r->getFieldCellView(r->chipsLayer(), pos);
    // A chip merged, sold or replaced during the flight fails this test, and the panel keeps what
    // it shows.
    if (!cell || cell->isEmpty() || cell->propID != remembered.propID) co_return;
    cell->layerTextID = r->chipsLayer();
    auto self = eng::Handle<MergeFieldMB>(this);
    auto details = co_await r->getChipDetailsAsync(*cell);
    if (!self) co_return;
    SetInfoPanel(details);
    // The tutorial can hold back the cursor here, but not the panel.
    if (!AppInfo::getChipInteractionBlockedByTutorial(remembered, false)) cursor_->Select(pos);
}

// ---------------------------------------------------------------- merge hint

std::optional<std::string> MergeFieldMB::TryGetTextIDFromTaskHierarchy(const std::vector<std::string>& candidates,
                                                                       const mergeSystem::MergeSystem& rules) {
    // Gives a chip's place in its merge chain, or -1 when it is not there. Gaps in the chain are
    // passed over.
    auto index = [](const db::Hierarchy& h, const std::string& id) -> int {
        for (std::size_t i = 0; i < h.chips.size(); ++i)
            if (h.chips[i] && h.chips[i]->name == id) return static_cast<int>(i);
        return -1;
    };
    // Looks for a candidate that can still grow into a wanted chip. In a chain A, B, C, D where C
    // is wanted, needed is 2: A at 0 and B at 1 qualify, C is wanted itself and D at 3 is past it.
    for (const auto* order : AppInfo::getCurrentTasks(AppInfo::TaskType::Order)) {
        if (!order) continue;
        for (const auto& target : order->collectTargets) {
            const auto* h = rules.getHierarchyByChipTextId(target.chipTextID);
            if (!h) continue;
            // Stays -1 when nothing in the chain is wanted. No candidate can then pass the test
            // below, as the places found start at 0.
            int needed = -1;
            // Stops at the first wanted chip, so with several wanted in one chain the lowest sets
            // the limit.
            for (std::size_t i = 0; i < h->chips.size() && needed < 0; ++i)
                if (h->chips[i] && AppInfo::isChipRequiredForTask(h->chips[i]->name)) needed = static_cast<int>(i);
            for (const auto& candidate : candidates) {
                const int i = index(*h, candidate);
                if (i < 0 || AppInfo::isChipRequiredForTask(candidate)) continue;
                if (i < needed) return candidate;
            }
        }
    }
    return std::nullopt;
}

// Gathers free and half-locked chips afresh from the rules and gives the best pair, or nothing.
std::optional<MergeFieldMB::DuplicateHint> MergeFieldMB::findDuplicates() const {
    auto* r = rules();
    auto* pool = MergeObjectPooling::I();
    if (!r || !pool) return std::nullopt;
    auto free = r->GetUnlockedChips();
    auto half = r->GetHalfLockedChips();
    // The layer is stamped on these copies before they are compared and handed on as cells of the
    // chip layer.
    for (auto& v : free) v.layerTextID = r->chipsLayer();
    for (auto& v : half) v.layerTextID = r->chipsLayer();
    // A chip in a bubble or held by a star is not the player's to merge yet.
    std::erase_if(half, [&](const FCV& v) {
        // The pool's presenter knows whether a chip sits in a bubble or a star; a half-locked chip
        // without a presenter is dropped too.
        const auto* p = v.isEmpty() ? nullptr : pool->GetReceivedObject(v.tilePos());
        return !p || p->isBubble || p->isLockedFallenStar;
    });
    if (free.empty() && half.empty()) return std::nullopt;
    return AreThereDuplicates(std::move(free), std::move(half));
}

bool MergeFieldMB::IsChipWithMark(const std::string& textID) { return AppInfo::isChipRequiredForTask(textID); }

// Takes the lists by value, because cleaning removes entries the caller may still need.
std::optional<MergeFieldMB::DuplicateHint> MergeFieldMB::AreThereDuplicates(std::vector<FCV> unlocked,
                                                                            std::vector<FCV> halfLocked) const {
    CleanForHint(unlocked, halfLocked);
    return CheckHalfAndUnlocked(unlocked, halfLocked);
}

// Drops chips a hint must not name: empty cells, unknown ids, the last chip of a chain, which has
// nothing to become, and chips an order wants as they are.
void MergeFieldMB::CleanForHint(std::vector<FCV>& unlocked, std::vector<FCV>& halfLocked) const {
    auto* r = rules();
    auto neverHinted = [&](const FCV& v) {
        const auto* chip = r ? r->getChipByTextID(v.propTypeTextID) : nullptr;
        return v.isEmpty() || !chip || chip->isLastChipInHierarchy || IsChipWithMark(v.propTypeTextID);
    };
    std::erase_if(unlocked, neverHinted);
    std::erase_if(halfLocked, neverHinted);
}

// Sorts the chips into two id lists in board order. Free A, A, B with half-locked B gives B in
// unlockedAndHalfLocked and A in groupedUnlock.
MergeFieldMB::HintLists::HintLists(const std::vector<FCV>& free, const std::vector<FCV>& half)
    : unlocked(free), halfLocked(half) {
    for (const auto& v : unlocked) {
        const auto& id = v.propTypeTextID;
        // Keeps each id once in a list, however many chips share it.
        const auto seen = [&](const std::vector<std::string>& list) {
            return std::find(list.begin(), list.end(), id) != list.end();
        };
        // Free and half-locked chips meet by text id, as FCVComparer tells them alike.
        if (!seen(unlockedAndHalfLocked) && std::any_of(halfLocked.begin(), halfLocked.end(),
                                                        [&](const FCV& h) { return mergeSystem::FCVComparer{}(h, v); }))
            unlockedAndHalfLocked.push_back(id);
        // The count includes the chip itself, so two means one more like it.
        if (!seen(groupedUnlock) && std::count_if(unlocked.begin(), unlocked.end(),
                                                  [&](const FCV& f) { return mergeSystem::FCVComparer{}(f, v); }) >= 2)
            groupedUnlock.push_back(id);
    }
}

std::optional<MergeFieldMB::DuplicateHint> MergeFieldMB::HintLists::pairWithHalf(
    const std::string& id, const mergeSystem::MergeSystem& rules) const {
    // Does not test for a missing id: pairWithHalf may only be given ids from
    // unlockedAndHalfLocked, which stand in both lists.
    auto firstOf = [&](const std::vector<FCV>& list) {
        return *std::find_if(list.begin(), list.end(), [&](const FCV& v) { return v.propTypeTextID == id; });
    };
    // The free chip goes first. duplicateHintRoutine relies on this order, as the first chip
    // always leans and a half-locked second one does not.
    DuplicateHint hint{firstOf(unlocked), firstOf(halfLocked), true};
    if (!rules.canMerge(hint.first, hint.second)) return std::nullopt;
    return hint;
}

std::optional<MergeFieldMB::DuplicateHint> MergeFieldMB::HintLists::pairOfFree(
    const std::string& id, const mergeSystem::MergeSystem& rules) const {
    std::vector<FCV> same;
    for (const auto& v : unlocked)
        if (v.propTypeTextID == id) same.push_back(v);
    // Only the first two chips of the id are tried; if the rules refuse them, a third is not
    // considered.
    if (same.size() < 2 || !rules.canMerge(same[0], same[1])) return std::nullopt;
    return DuplicateHint{same[0], same[1], false};
}

// Builds the id lists once and tries three searches in turn; the first pair found wins.
std::optional<MergeFieldMB::DuplicateHint> MergeFieldMB::CheckHalfAndUnlocked(
    const std::vector<FCV>& unlocked, const std::vector<FCV>& halfLocked) const {
    auto* r = rules();
    if (!r) return std::nullopt;
    const HintLists lists(unlocked, halfLocked);
    // Orders first, then ordinary chips, then generators.
    if (auto h = AreThereFromTaskHierarchy(lists, *r)) return h;
    if (auto h = AreThereNonGenerators(lists, *r)) return h;
    return AreThereGenerators(lists, *r);
}

std::optional<MergeFieldMB::DuplicateHint> MergeFieldMB::AreThereFromTaskHierarchy(
    const HintLists& lists, const mergeSystem::MergeSystem& rules) {
    // The chain search gives a single id. If that pair cannot merge, the search moves on to free
    // pairs rather than to the next id.
    if (auto t = TryGetTextIDFromTaskHierarchy(lists.unlockedAndHalfLocked, rules))
        if (auto h = lists.pairWithHalf(*t, rules)) return h;
    if (auto t = TryGetTextIDFromTaskHierarchy(lists.groupedUnlock, rules))
        if (auto h = lists.pairOfFree(*t, rules)) return h;
    return std::nullopt;
}

std::optional<MergeFieldMB::DuplicateHint> MergeFieldMB::AreThereOfKind(const HintLists& lists,
                                                                        const mergeSystem::MergeSystem& rules,
                                                                        bool generators) {
    // Pairs with a half-locked chip come before two free ones, as they do in the search by orders.
    for (const auto& id : lists.unlockedAndHalfLocked)
        if (rules.isGenerator(id) == generators)
            if (auto h = lists.pairWithHalf(id, rules)) return h;
    for (const auto& id : lists.groupedUnlock)
        if (rules.isGenerator(id) == generators)
            if (auto h = lists.pairOfFree(id, rules)) return h;
    return std::nullopt;
}

std::optional<MergeFieldMB::DuplicateHint> MergeFieldMB::AreThereNonGenerators(const HintLists& lists,
                                                                               const mergeSystem::MergeSystem& rules) {
    return AreThereOfKind(lists, rules, false);
}

std::optional<MergeFieldMB::DuplicateHint> MergeFieldMB::AreThereGenerators(const HintLists& lists,
                                                                            const mergeSystem::MergeSystem& rules) {
    return AreThereOfKind(lists, rules, true);
}

// Can be called at any time, with or without a hint on show. Raising the number also stops a
// routine still in its quiet wait.
void MergeFieldMB::CancelDuplicateHint() {
    ++hintGeneration_;
    hintSequence_.reset();
    // The pulses may have stopped halfway, so scale and offset are put back by hand after the
    // sequence is gone. Chips that no longer exist are skipped.
    for (auto& h : hinted_)
        if (h) {
            h->visual().setScale(h->restScale());
            h->visual().setPosition({0, 0});
        }
    hinted_.clear();
    hintShown_ = false;
}

// Cancels the present hint and starts the wait for the next one. Forced calls skip both the wait
// and the tutorial's block.
void MergeFieldMB::CheckDuplicateHint(bool force) {
    if (!bound()) return;
    // While a step keeps the player's eyes on its own finger, unforced checks leave the hint as is.
    if (!force && AppInfo::getIsMergeHintBlockedByTutorial()) return;
    CancelDuplicateHint();
    // Tested after the cancel, so a hidden or inactive board still loses its old hint but starts
    // no new wait.
    if (!isEnabled_ || !isActiveAndEnabled()) return;
    auto* r = rules();
    // Five seconds is used only when there are no rules to read the time from.
    const float quiet = force ? 0.0f : (r ? r->content().duplicateHintTimer : 5.0f);
    startRoutine(duplicateHintRoutine(quiet));
}

eng::Task<> MergeFieldMB::duplicateHintRoutine(float quiet) {
    // Marks which wait this is. If 4 is noted here and a tap raises the number to 5, this routine
    // wakes, sees the difference and ends, leaving the newer one to go on.
    const int generation = hintGeneration_;
    if (quiet > 0) co_await eng::delay(quiet);
    // A chip in the hand also ends the hint, since pulsing would fight with the drag.
    if (generation != hintGeneration_ || dragged_->dragNow) co_return;
    const auto pair = findDuplicates();
    // With no pair the routine just ends; a board change or a tap starts the next check.
    if (!pair) co_return;
    auto* a = getChipOnFieldPresenter(pair->first, true);
    auto* b = getChipOnFieldPresenter(pair->second, true);
    // The pair came from the state, but a chip may not be drawn yet. The wait starts again instead
    // of hinting at half a pair.
    if (!a || !b) {
        CheckDuplicateHint(false);
        co_return;
    }
    hinted_ = {eng::Handle<ChipOnFieldPresenter>(a), eng::Handle<ChipOnFieldPresenter>(b)};
    hintShown_ = true;
    // Both pulse twice; the free one leans toward the other (a half-locked one stays put), then
    // both rest, and the four seconds start over.
    const glm::vec2 offset{static_cast<float>(pair->second.colNumber - pair->first.colNumber),
                           static_cast<float>(pair->second.rowNumber - pair->first.rowNumber)};
    // The lean is an eighth of a cell whatever the distance: an offset of (3, 4) has length 5 and
    // becomes (0.075, 0.1). Two equal cells would give a zero length, which cannot be normalised.
    const glm::vec2 towards = glm::length(offset) > 0 ? glm::normalize(offset) * 0.125f : glm::vec2(0);
    // The parts start together at time 0, so the pulses and the leaning run side by side.
    auto seq = eng::tween::sequence();
    seq.insert(0, eng::tween::punchScale(a->visual(), {0.1f, 0.1f}, 1.0f, 4, 1.0f).setLoops(2))
        .insert(0, eng::tween::punchScale(b->visual(), {0.1f, 0.1f}, 1.0f, 4, 1.0f).setLoops(2))
        .insert(0, eng::tween::punchPosition(a->visual(), towards, 1.0f, 1, 0.0f).setLoops(2));
    if (!pair->isHalfLocked) seq.insert(0, eng::tween::punchPosition(b->visual(), -towards, 1.0f, 1, 0.0f).setLoops(2));
    // Two pulses of one second and a rest of two make one round of four seconds, repeated until
    // cancelled.
    seq.appendInterval(2.0f).setLoops(-1);
    // The handle is kept so that CancelDuplicateHint can end the endless loop.
    hintSequence_ = seq.link(*this);
}

// ---------------------------------------------------------------- task marks

void MergeFieldMB::CheckChipsForTasks() {
    if (bound() && isActiveAndEnabled()) startRoutine(checkChipsForTasksRoutine());
}

// Recounts the chips for current orders and sends marks by chip text id. Marks go out from weak to
// strong, so the last one a chip hears is the one to show.
eng::Task<> MergeFieldMB::checkChipsForTasksRoutine() {
    // Waits a frame, so the count is made after the change that asked for it has run its course.
    co_await eng::nextFrame();
    auto* r = rules();
    auto* gs = r ? r->gameState : nullptr;
    if (!gs || !AppInfo::conf()) co_return;
    std::vector<const db::propSO::Task*> tasks;
    // A task listed under both kinds is kept once, which avoids marking its chips twice.
    for (auto type : {AppInfo::TaskType::Order, AppInfo::TaskType::TimeOrder})
        for (const auto* t : AppInfo::getCurrentTasks(type))
            if (t && std::find(tasks.begin(), tasks.end(), t) == tasks.end()) tasks.push_back(t);
    OnCheckTaskSignal::dispatch(std::string(), ChipStateMark::Empty);
    std::vector<const db::propSO::Task*> ready;
    for (const auto* task : tasks) {
        bool enough = true;
        for (const auto& target : task->collectTargets) {
            if (target.chipTextID.empty()) continue;
            // Counts only chips the player can reach. With 2 reachable of 3 wanted the chip is
            // marked as needed, yet the order is not ready.
            const auto n = static_cast<std::int32_t>(gs->getAccessableChipsByTextID(target.chipTextID).size());
            OnCheckTaskSignal::dispatch(target.chipTextID, n > 0 ? ChipStateMark::NeededForTask : ChipStateMark::Empty);
            enough = enough && n >= target.amount;
        }
        if (enough) ready.push_back(task);
    }
    // Ready orders are marked in a second pass. If one order has 2 of 3 chips A and another needs
    // just 1, A is first marked as needed and then as ready, whatever the order of the tasks.
    for (const auto* task : ready)
        for (const auto& target : task->collectTargets)
            if (!target.chipTextID.empty())
                OnCheckTaskSignal::dispatch(target.chipTextID, ChipStateMark::ReadyToComplete);
    if (const auto required = r->GetRequiredChips("MagicLights"); required && !required->empty()) {
        std::size_t k = 0;
        // Counts ids with at least one reachable chip, not the chips themselves. With 2 of 3 ids
        // present, all three are marked as needed; only with 3 of 3 do they become ready.
        for (const auto& id : *required) k += gs->getAccessableChipsByTextID(id).empty() ? 0 : 1;
        for (const auto& id : *required)
            OnCheckTaskSignal::dispatch(
                id, k == required->size() ? ChipStateMark::ReadyToComplete : ChipStateMark::NeededForTask);
    }
    // The end signal comes a frame later, after the marks have been heard.
    co_await eng::nextFrame();
    OnCheckEndTaskSignal::dispatch();
}

// ---------------------------------------------------------------- hints

glm::vec2 MergeFieldMB::hintPosition(glm::ivec3 tilePos) const {
    // A text hint rises from just above its cell's middle, clear of the chip's face.
    return getChipTileWorldPos(tilePos) + glm::vec2(0.5f, 1.1f);
}

// With the board at the origin, a hint for cell (2, 3) starts from the corner (2, 3) and appears
// at (2.5, 4.1).
void MergeFieldMB::ShowMergeMessage(glm::ivec3 tilePos, int level) {
    const auto at = hintPosition(tilePos);
    tutorial::TextHintMessageSystem::ShowTextHintMessageMerge(at.x, at.y, tutorial::TextHintMessageType::MERGE, level);
}

void MergeFieldMB::ShowDoneMessage(std::int32_t propID) {
    auto* gs = rules() ? rules()->gameState : nullptr;
    const auto where = gs ? gs->getFieldCellViewByPropID(propID) : std::nullopt;
    // A prop that has left the field has no place for a message, so nothing is shown.
    if (!where) return;
    const auto at = hintPosition(where->tilePos());
    tutorial::TextHintMessageSystem::ShowTextHintMessageMerge(at.x, at.y, tutorial::TextHintMessageType::DONE, 0);
}

void MergeFieldMB::ShowRechargingMessage(std::int32_t propID) {
    auto* gs = rules() ? rules()->gameState : nullptr;
    const auto where = gs ? gs->getFieldCellViewByPropID(propID) : std::nullopt;
    if (!where) return;
    const auto at = hintPosition(where->tilePos());
    tutorial::TextHintMessageSystem::ShowTextHintMessageMerge(at.x, at.y, tutorial::TextHintMessageType::RECHARGING, 0);
}

void MergeFieldMB::ShowFullBoardFromPocket() {
    // Over the pocket, a tenth higher, on the interface. The pocket lives in a task bar cell:
    // only the registered one is on screen, never a recycled copy parked in the list.
    auto* pocket = field_ ? field_->pocketMB : nullptr;
    if (!pocket) return;
    const auto at = pocket->node().worldPosition();
    tutorial::TextHintMessageSystem::ShowTextHintMessageUI(at.x, at.y * 1.1f,
                                                           tutorial::TextHintMessageType::BOARD_FULL);
}

// Rearms the cell before showing the message; without that the refused chip would not answer
// another tap.
void MergeFieldMB::ShowFullBoardMessageFromStoreHouse(StorehouseCellQarn* cell) {
    if (!cell) return;
    cell->rearm();  // the chip stays in the storehouse and may be tapped again
    // Over the cell, a quarter of its height up, above the storehouse popup's canvas.
    auto& rt = eng::rectOf(cell->node());
    const auto box = rt.worldRect();
    // For a cell reaching from 100 to 180 in height, the middle is 140 and a quarter of 80 is
    // added, giving 160.
    const glm::vec2 at{(box.min.x + box.max.x) * 0.5f,
                       (box.min.y + box.max.y) * 0.5f + (box.max.y - box.min.y) * 0.25f};
    tutorial::TextHintMessageSystem::ShowTextHintMessageOverlay(at.x, at.y, tutorial::TextHintMessageType::BOARD_FULL);
}

void MergeFieldMB::ShowFullBoardMessageOnKickGenerator(glm::ivec3 tilePos) {
    const auto at = hintPosition(tilePos);
    tutorial::TextHintMessageSystem::ShowTextHintMessageMerge(at.x, at.y, tutorial::TextHintMessageType::BOARD_FULL, 0);
    SoundSystem::PlaySound("common_EmptyGenerator_Sound");
}

void MergeFieldMB::ShowMessageOnKickGenerator(glm::ivec3 tilePos, int level) {
    // Chips below the set level give neither message nor sound.
    if (level < tutorial::TextHintMessageSystem::OnKickGeneratorChipLevel()) return;
    const auto at = hintPosition(tilePos);
    tutorial::TextHintMessageSystem::ShowTextHintMessageMerge(at.x, at.y, tutorial::TextHintMessageType::KICK_GENERATOR,
                                                              0);
    SoundSystem::PlaySound("common_EmptyGenerator_Sound");
}

// ---------------------------------------------------------------- effects

void MergeFieldMB::ActivatePlopEffectAnimation(FCV cell) {
    // Like the effect calls that follow, this does nothing when the cell has no presenter, and
    // puts the chip on its cell first.
    if (auto* p = getChipOnFieldPresenter(cell, true)) p->activatePlopEffect();
}

void MergeFieldMB::ActivateMirrorEffectAnimation(FCV cell) {
    if (auto* p = getChipOnFieldPresenter(cell, true)) p->activateMirrorEffect();
}

void MergeFieldMB::ActivateFallenStarStartEffectAnimation(FCV cell) {
    if (auto* p = getChipOnFieldPresenter(cell, true)) p->ActivateFallenStarStartEffect();
}

void MergeFieldMB::ActivateSandEffectAnimation(FCV cell) {
    if (auto* p = getChipOnFieldPresenter(cell, true)) p->ActivateSandUnlockEffect();
}

// Clears the tile at once but leaves the presenter out of the pool here, because it still has to
// play the effect.
void MergeFieldMB::DoDisappearEffect(const FCV& cell) {
    if (!bound()) return;
    chipsTM_->clearTile({cell.colNumber, cell.rowNumber});
    if (auto* p = getChipOnFieldPresenter(cell, false)) p->activateDisappearEffect();
}

void MergeFieldMB::PlayDisappearEffect(FCV cell) { DoDisappearEffect(cell); }

void MergeFieldMB::DeleteChipWithDisappearEffect(FCV cell) {
    // The state changes before the effect. Without a game state the effect plays all the same.
    if (auto* gs = rules() ? rules()->gameState : nullptr) gs->deleteChipOnField(cell, false);
    DoDisappearEffect(cell);
}

void MergeFieldMB::ClearFieldCellWithDisappearEffect(FCV cell) {
    const FCV shown = cell;  // clearing blanks the caller's view
    if (auto* gs = rules() ? rules()->gameState : nullptr) gs->clearFieldCell(cell, false);
    DoDisappearEffect(shown);
}

// ---------------------------------------------------------------- input

std::optional<MergeFieldMB::FCV> MergeFieldMB::GetFieldCellViewAtPos(const std::string& layer, glm::ivec3 pos) {
    // Keeps two answers apart: nothing for a place outside the board or a board that is not ready,
    // and an empty view with its position filled in for a free cell.
    if (!bound()) return std::nullopt;
    if (!field_ || !field_->contains({pos.x, pos.y, 0})) return std::nullopt;
    auto* r = rules();
    if (!r) return std::nullopt;
    // Any layer other than the chips is looked up in the lock map, so only these two layers make
    // sense here.
    const bool chips = layer == r->chipsLayer();
    const bool hasTile = chips ? chipsTM_->hasTile(cell2(pos)) : locksTM_->hasTile(cell2(pos));
    // The map is asked before the rules. A lifted chip's tile is already cleared, so its home cell
    // counts as empty here, although the state still holds the chip there.
    if (hasTile) {
        auto v = r->getFieldCellView(layer, pos);
        if (v) {
            v->layerTextID = layer;
            return v;
        }
    }
    fcvUnderFinger_ = FCV{};
    fcvUnderFinger_.rowNumber = pos.y;
    fcvUnderFinger_.colNumber = pos.x;
    fcvUnderFinger_.layerTextID = layer;
    return fcvUnderFinger_;  // a copy: holders keep their own
}

std::optional<MergeFieldMB::FCV> MergeFieldMB::getFieldCellViewAtFinger(const eng::Finger& finger,
                                                                        const std::string& layer) {
    return GetFieldCellViewAtPos(layer, tileAtScreen(finger.screen));
}

// Gives the eight neighbours, with the diagonal ones drawn in from 1 to 0.85 on each axis so that
// a finger near a corner reaches them sooner.
std::array<glm::vec3, 8> MergeFieldMB::GetPositionsInACircle(glm::vec3 c) {
    return {glm::vec3{c.x, c.y + 1, c.z}, glm::vec3{c.x + 0.85f, c.y + 0.85f, c.z},
            glm::vec3{c.x + 1, c.y, c.z}, glm::vec3{c.x + 0.85f, c.y - 0.85f, c.z},
            glm::vec3{c.x, c.y - 1, c.z}, glm::vec3{c.x - 0.85f, c.y - 0.85f, c.z},
            glm::vec3{c.x - 1, c.y, c.z}, glm::vec3{c.x - 0.85f, c.y + 0.85f, c.z}};
}

// Picks the neighbour whose centre is nearest to the finger, if closer than 0.9. In cell (3, 3) a
// finger at (3.9, 3.5) is 0.6 from the centre of (4, 3) and picks it; in the middle, at (3.5,
// 3.5), the nearest is 1 away and the cell itself stays.
glm::vec3 MergeFieldMB::GetClosestPoint(const std::array<glm::vec3, 8>& poses, glm::vec2 local, glm::vec3 cellPos) {
    glm::vec3 best = cellPos;
    float bestDistance = 0.9f;
    for (const auto& p : poses) {
        const float d = glm::length(glm::vec2(p.x + 0.5f, p.y + 0.5f) - local);
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

// Finds where a drop should go, leaning toward a neighbour only when the finger is over a free
// cell and the neighbour can merge.
std::optional<MergeFieldMB::FCV> MergeFieldMB::FindNearestFieldCellViewAtFinger(const eng::Finger& finger,
                                                                                const std::string& layer) {
    const auto c = tileAtScreen(finger.screen);
    auto v = GetFieldCellViewAtPos(layer, c);
    // A chip right under the finger wins without a search, and a finger outside the board gives
    // nothing.
    if (!v || !v->isEmpty()) return v;
    const auto chosen = GetClosestPoint(GetPositionsInACircle(glm::vec3(c)), fingerLocal(finger), glm::vec3(c));
    // Rounding brings the drawn-in diagonals back to whole cells: 3.85 becomes 4 and 2.15 becomes
    // 2. Cutting off the decimals would turn 3.85 into 3.
    const glm::ivec3 near{static_cast<int>(std::lround(chosen.x)), static_cast<int>(std::lround(chosen.y)), 0};
    auto n = GetFieldCellViewAtPos(layer, near);
    // A neighbour past the board's edge is no target, so the cell under the finger is used.
    if (!n) return GetFieldCellViewAtPos(layer, c);
    auto* r = rules();
    if (r && r->canMerge(dragged_->fieldCellView, n)) return n;
    // Letting go over the cell where the touch began is no move. Having no target lets upRoutine
    // and swipeRoutine take the path that ends with the chip at home.
    if (c == tileAtScreen(finger.startScreen)) return std::nullopt;
    return GetFieldCellViewAtPos(layer, c);
}

// A chip the tutorial keeps still shakes its head, so the player sees it was touched and looks
// for the one the finger shows.
void MergeFieldMB::refuseChipHeldByTutorial(const FCV& cell) {
    auto* presenter = getChipOnFieldPresenter(cell, false);
    if (!presenter) return;
    presenter->activateRefusedEffect();
    eng::logInfo("board: the tutorial holds {} at ({}, {}) still", cell.propTypeTextID, cell.colNumber, cell.rowNumber);
}

// Only records the pressed chip; the lifting waits for OnFingerUpdateHandler. Each way out leaves
// either a chip the player may touch or no chip for the later handlers.
void MergeFieldMB::OnFingerDownHandler(const eng::Finger& finger) {
    if (dispatchTutorialTapSignalAllowed_) TapAnyTutorialSignal::dispatch("merge");
    if (finger.index != fingerIndex_) {
        // A second finger never drags a chip of its own: the lifted one goes home.
        returnDraggedChipTilePresenter();
        return;
    }
    isSwiped_ = false;
    returnDraggedChipTilePresenter();  // a chip left lifted by a lost release goes home first
    // A touch that began on the interface must not pick up the chip behind it.
    if (finger.startedOverUi) {
        dragged_->fieldCellView.reset();
        return;
    }
    auto cell = getFieldCellViewAtFinger(finger, chipsLayerName(*this));
    // Outside the board, or a chip the current tutorial step does not let the player touch.
    if (!cell || AppInfo::getChipInteractionBlockedByTutorial(*cell, false)) {
        if (cell && !cell->isEmpty()) refuseChipHeldByTutorial(*cell);
        dragged_->fieldCellView.reset();
        return;
    }
    if (cell->isEmpty())
        dragged_->fieldCellView.reset();
    else
        dragged_->fieldCellView = cell;
}

void MergeFieldMB::OnFingerUpdateHandler(const eng::Finger& finger) {
    if (finger.index != fingerIndex_) return;
    const auto d = finger.screenDelta();
    // A resting finger sends updates too; those with no real movement are dropped before any
    // search.
    if (d.x * d.x + d.y * d.y < 1e-10f) return;
    if (!dragged_->fieldCellView || dragged_->fieldCellView->propTypeTextID.empty()) return;
    // The distance only decides when a drag begins. Once the chip is lifted, smaller movements are
    // followed as well, even back at the start.
    if (glm::length(finger.swipeDelta()) >= DRAG_THRESHOLD_PIXELS || dragged_->dragNow) DoFingerUpdate(finger);
}

// Runs for each step of a drag: checks that the chip may be moved, then places it under the finger
// and shows the target there.
void MergeFieldMB::DoFingerUpdate(const eng::Finger& finger) {
    auto* r = rules();
    if (!r || !dragged_->fieldCellView) return;
    // Nothing held yet means this is the first step of the drag, so the presenter comes from the
    // cell. On later steps the cursor left on the old cell is taken away.
    ChipOnFieldPresenter* presenter = dragged_->held();
    if (!presenter) {
        presenter = getChipOnFieldPresenter(*dragged_->fieldCellView, false);
        // A chip still in flight cannot be caught; the drag tries again with the next movement.
        if (presenter && presenter->isFlying) return;
    } else if (cursor_->isSelected()) {
        cursor_->Deselect();
    }
    auto lockCell = GetFieldCellViewAtPos(r->locksLayer(), dragged_->fieldCellView->tilePos());
    if (lockCell && !lockCell->isEmpty()) {
        if (const auto* lock = r->getLock(lockCell->propTypeTextID)) {
            // Only bubbles and star locks can travel with their chip, each by its own setting. Any
            // other known lock holds the chip in place.
            const bool movable = (lock->isBubble && r->content().isBubblesMovable) ||
                                 (lock->isFallenStar && r->content().isLockedFallenStarMovable);
            if (!movable) return;
        }
    }
    // The storehouse button lights up under a lifted chip, once there is a storehouse to fill.
    showStorehouseGlow(storehouseBuilt_ && OnStorehouseButtonCheck(finger));
    // The hint ends before the chip is moved, as its cancel resets the visual's scale and offset.
    CancelDuplicateHint();
    dragged_->node().setWorldPosition(mainCamera_->screenToWorld(finger.screen));
    dragged_->render(*this, FindNearestFieldCellViewAtFinger(finger, r->chipsLayer()), presenter);
}

// Takes the chip out of its cell and into the drag. Only the picture changes: the state still has
// the chip in its cell, so the drag can be called off.
void MergeFieldMB::pullChip(ChipOnFieldPresenter* presenter) {
    if (!presenter || !dragged_->fieldCellView) return;
    const auto pos = dragged_->fieldCellView->tilePos();
    const auto fingerAt = dragged_->node().worldPosition();
    // The drag node goes to the cell's centre while the chip is joined to it, so both are at the
    // same place, and returns to the finger before the call ends.
    dragged_->node().setWorldPosition(cellCentreWorld(pos));
    dragged_->addExtraVisualisation(*presenter);
    presenter->node().setWorldPosition(cellCentreWorld(pos));
    dragged_->node().setWorldPosition(fingerAt);  // the chip snaps under the finger this very frame
    // From here on GetFieldCellViewAtPos sees the home cell as free, while freshPressed still
    // finds the chip through the rules.
    chipsTM_->clearTile(cell2(pos));
    SoundSystem::PlaySound("common_Click_Sound");
    auto* r = rules();
    if (!r) return;
    auto self = eng::Handle<MergeFieldMB>(this);
    // A static function takes the board and cell as parameters, which are copied into the
    // routine's frame. Captures of a lambda would die with the lambda while the routine still
    // waits.
    struct Show {
        static eng::Task<> run(eng::Handle<MergeFieldMB> board, FCV cell) {
            auto* rr = board ? board->rules() : nullptr;
            if (!rr) co_return;
            auto details = co_await rr->getChipDetailsAsync(cell);
            // A chip dropped before its details arrive leaves the panel to whatever the drop has
            // shown.
            if (board && board->dragged_->dragNow) board->SetInfoPanel(details);
        }
    };
    startRoutine(Show::run(self, *dragged_->fieldCellView));
}

// Reads the pressed cell again from the rules and gives it only if prop id and type are unchanged.
// Drops act on this fresh view, not on the one noted at the press.
std::optional<MergeFieldMB::FCV> MergeFieldMB::freshPressed() const {
    auto* r = rules();
    if (!r || !dragged_->fieldCellView) return std::nullopt;
    const auto& seen = *dragged_->fieldCellView;
    auto now = r->getFieldCellView(r->chipsLayer(), seen.tilePos());
    if (!now || now->propID != seen.propID || now->propTypeTextID != seen.propTypeTextID) return std::nullopt;
    now->layerTextID = r->chipsLayer();
    return now;
}

// The finger is copied into the routine, because the signal's own reference is good only during
// the call.
void MergeFieldMB::OnFingerUpHandler(const eng::Finger& finger) { startRoutine(upRoutine(finger)); }

// Settles a release: after a swipe there is nothing left to do, a lifted chip is dropped, and a
// plain press selects the chip under the finger.
eng::Task<> MergeFieldMB::upRoutine(eng::Finger finger) {
    if (finger.index != fingerIndex_) co_return;
    // The swipe has already dealt with this drop. The flag is used up here, so the next release
    // counts again.
    if (isSwiped_) {
        isSwiped_ = false;
        co_return;
    }
    auto* r = rules();
    if (!r) co_return;
    if (dragged_->dragNow) {
        if (!dragged_->fieldCellView || !freshPressed()) {
            // The lifted chip vanished meanwhile (expired, event end): nothing goes back.
            dragged_->fieldCellView.reset();
            co_return;
        }
        // Copied because the steps below may clear the dragged cell while this value is still
        // needed.
        const auto pressed = *dragged_->fieldCellView;
        // The target shown during the drag comes first, so the drop does what the player saw. The
        // search at the finger is for when there was none or it was the chip itself.
        auto target = dragged_->otherFCV;
        if (!target || target->propID == pressed.propID)
            target = FindNearestFieldCellViewAtFinger(finger, r->chipsLayer());
        if (target && AppInfo::getIsMergeAllowedByTutorial(*target)) {
            co_await tryMerge(*target);
            co_return;
        }
        // Without an allowed target the chip may still be over the storehouse button; if it is
        // not, TryToPutInStorehouse sends it home.
        if (AppInfo::getIsMergeAllowedByTutorial(pressed) || AppInfo::GetInventoryTutorialIsActive()) {
            co_await TryToPutInStorehouse(finger);
            co_return;
        }
        // The tutorial wants this chip elsewhere: it goes home, and the release selects nothing.
        returnDraggedChipTilePresenter();
    }
    auto chip = getFieldCellViewAtFinger(finger, r->chipsLayer());
    auto lockCell = getFieldCellViewAtFinger(finger, r->locksLayer());
    LockOnFieldPresenter* lock = lockCell && !lockCell->isEmpty() ? getLockOnFieldPresenter(*lockCell) : nullptr;
    // A lock that leaves its chip in sight still lets it be selected. A lock cell without a
    // presenter counts as closed, because its kind cannot be asked.
    const bool lockAllows = !lockCell || lockCell->isEmpty() || (lock && !lock->HidesChip());
    // The press must have recorded a chip as well, so a touch that began on the interface or on a
    // chip the tutorial holds selects nothing.
    if (chip && !chip->isEmpty() && lockAllows && dragged_->fieldCellView && !finger.startedOverUi)
        co_await selectAndShowChipInfo(*chip, true, false);
}

// Chooses what a drop does: merge first, then swap, then move, and home if the rules refuse all
// three. The cell is read afresh, so a chip that changed in the hand is not used.
eng::Task<> MergeFieldMB::tryMerge(FCV target) {
    auto* r = rules();
    auto source = freshPressed();
    if (!r || !source || !AppInfo::getIsMergeAllowedByTutorial(target)) {
        returnDraggedChipTilePresenter();
        co_return;
    }
    // A target holding the lifted prop itself (its cell was re-rendered mid-drag) means "return".
    if (target.propID != 0 && target.propID == source->propID) {
        returnDraggedChipTilePresenter();
        co_return;
    }
    showStorehouseGlow(false);
    if (r->canMerge(source, target))
        merge(*source, target);
    else if (r->canSwap(source, target))
        startRoutine(swap(*source, target));
    else if (r->canMoveTo(source, target))
        startRoutine(moveTo(*source, target));
    else
        returnDraggedChipTilePresenter();
}

// Clears the picture of both chips, ends the drag and sends the signal; the state itself is not
// changed here. The source's tile is already gone since the chip was lifted.
void MergeFieldMB::merge(FCV source, FCV target) {
    showStorehouseGlow(false);
    chipsTM_->clearTile({target.colNumber, target.rowNumber});
    if (auto* pool = MergeObjectPooling::I()) {
        pool->ReturnToPool(target.tilePos(), false);
        pool->ReturnToPool(source.tilePos(), false);
    }
    dragged_->fieldCellView.reset();
    dragged_->dragNow = false;
    dragged_->returnExtraVisualisations();
    dragged_->SetMergeEffect(false);
    // Noted before the signal, because a listener may redraw the cell during the dispatch and the
    // result would then miss its pop.
    pendingMerge_ = target.tilePos();
    signals::MergeSignal::dispatch(source, target);
}

// Trades two cells under the rules' semaphore and checks both again once it is held.
eng::Task<> MergeFieldMB::swap(FCV source, FCV target) {
    auto* r = rules();
    if (!r) co_return;
    auto self = eng::Handle<MergeFieldMB>(this);
    // The permit lives until the routine ends, so another change that takes the same semaphore
    // cannot slip in between the check and the swap.
    auto permit = co_await r->semaphore.acquire();
    if (!self) co_return;
    // Something may have changed either cell while we waited: then the chip goes home.
    const auto src = freshPressed();
    // The target must hold the same prop as when the finger let go; a new chip there would be
    // swapped without the player having chosen it.
    const auto dst = r->getFieldCellView(r->chipsLayer(), target.tilePos());
    if (!src || !dst || dst->propID != target.propID || !r->canSwap(src, dst)) {
        returnDraggedChipTilePresenter();
        co_return;
    }
    // The pool finds presenters by cell, so its keys change before the state does. A redraw during
    // the wait then meets each chip at its new place.
    if (auto* pool = MergeObjectPooling::I()) pool->SwapKey(source.tilePos(), target.tilePos());
    // Both layers are swapped, so a bubble or star lock moves along with its chip.
    co_await r->swapPropsBetweenCellsInAllLayers(source.rowNumber, source.colNumber, target.rowNumber, target.colNumber,
                                                 {r->locksLayer(), r->chipsLayer()});
    if (!self) co_return;
    dragged_->fieldCellView.reset();
    dragged_->dragNow = false;
    dragged_->SetMergeEffect(false);
    signals::SwapSignal::dispatch(source, target);
    dragged_->returnExtraVisualisations();
}

// Like swap, but the target has to be free still, and only one presenter changes its key.
eng::Task<> MergeFieldMB::moveTo(FCV source, FCV target) {
    auto* r = rules();
    if (!r) co_return;
    auto self = eng::Handle<MergeFieldMB>(this);
    auto permit = co_await r->semaphore.acquire();
    if (!self) co_return;
    const auto src = freshPressed();
    const auto dst = r->getFieldCellView(r->chipsLayer(), target.tilePos());
    if (!src || !dst || !dst->isEmpty()) {
        returnDraggedChipTilePresenter();
        co_return;
    }
    // The drag ends before the cells change. While it lasted, a redraw would take the presenter
    // for a lifted one and not put it back on the map.
    dragged_->fieldCellView.reset();
    dragged_->dragNow = false;
    dragged_->SetMergeEffect(false);
    chipsTM_->clearTile({target.colNumber, target.rowNumber});
    if (auto* pool = MergeObjectPooling::I()) pool->ChangeKey(source.tilePos(), target.tilePos());
    co_await r->swapPropsBetweenCellsInAllLayers(source.rowNumber, source.colNumber, target.rowNumber, target.colNumber,
                                                 {r->locksLayer(), r->chipsLayer()});
    if (!self) co_return;
    signals::MoveToSignal::dispatch(source, target);
    dragged_->returnExtraVisualisations();
}

// Calls off a drag and flies the chip home. It can be called at any time: with nothing lifted it
// only puts out the button's glow.
void MergeFieldMB::returnDraggedChipTilePresenter() {
    if (!bound()) return;
    showStorehouseGlow(false);
    if (!dragged_ || !dragged_->fieldCellView || !dragged_->dragNow) return;
    // The cell and the finger's place are copied first, as the lines below clear the one and the
    // flight starts from the other.
    const FCV pressed = *dragged_->fieldCellView;
    const auto draggedAt = dragged_->node().worldPosition();
    dragged_->fieldCellView.reset();
    dragged_->dragNow = false;
    dragged_->otherFCV.reset();
    dragged_->SetMergeEffect(false);
    dragged_->returnExtraVisualisations();
    if (auto* r = rules()) {
        // Home is read again, not assumed: if the chip has gone meanwhile, the redraw shows the
        // cell empty and no flight starts.
        auto now = r->getFieldCellView(r->chipsLayer(), pressed.tilePos());
        if (!now) return;
        now->layerTextID = r->chipsLayer();
        signals::FieldCellWasChangedSignal::dispatch(std::vector<FCV>{*now});
        if (auto* p = getChipOnFieldPresenter(pressed, true); p && !now->isEmpty()) {
            const auto pos = pressed.tilePos();
            auto self = eng::Handle<MergeFieldMB>(this);
            // On landing the panel and cursor return to the chip, unless the board has been
            // switched off or is gone.
            p->runFlyingFrom(draggedAt, [self, pos, pressed] {
                if (self && self->isActiveAndEnabled()) self->startRoutine(self->afterReturn(pos, pressed));
            });
        }
    }
}

// Gives the button's node when the finger is inside its rectangle on screen, so the result also
// serves as yes or no. A hidden button is never hit.
eng::Node* MergeFieldMB::OnStorehouseButtonCheck(const eng::Finger& finger) const {
    if (!storehouseButton_ || !storehouseButton_->activeInHierarchy()) return nullptr;
    const auto* rt = storehouseButton_->component<eng::RectTransform>();
    return rt && rt->worldRect().contains(finger.screen) ? storehouseButton_ : nullptr;
}

bool MergeFieldMB::storehouseGlowShown() const {
    return storehouseButtonView_ && storehouseButtonView_->onButtonEffectShown();
}

void MergeFieldMB::showStorehouseGlow(bool on) {
    auto* button = storehouseButtonView_.get();
    // Repeated calls with the same value do nothing, so a drag may call this at each step without
    // starting the effect anew.
    if (!button || button->onButtonEffectShown() == on) return;
    if (on)
        button->ActivateOnButtonEffect();
    else
        button->DeactivateOnButtonEffect();
    // The lifted chip itself passes under the interface: the button shows it instead.
    const auto& pressed = dragged_ ? dragged_->fieldCellView : std::nullopt;
    if (on && pressed) storehouseCarried_->setSprite(ChipSprites::tileSprite(pressed->propTypeTextID));
    // The small picture needs both the glow and a known chip; otherwise it is hidden.
    storehouseCarried_->node().setActive(on && pressed);
}

// Ends a drag either in the storehouse or back home. Each refusal on the way returns the chip, so
// it is not left hanging under the finger.
eng::Task<> MergeFieldMB::TryToPutInStorehouse(eng::Finger finger) {
    auto* r = rules();
    showStorehouseGlow(false);
    if (!r || !OnStorehouseButtonCheck(finger)) {
        returnDraggedChipTilePresenter();
        co_return;
    }
    auto source = freshPressed();
    if (!source) {
        returnDraggedChipTilePresenter();
        co_return;
    }
    auto self = eng::Handle<MergeFieldMB>(this);
    // A true answer is taken to mean the chip has been stored: nothing further is called here to
    // store it. On false the chip goes home.
    const bool stored = co_await r->CanPutInStorehouse(*source);
    if (!self) co_return;
    if (!stored) {
        returnDraggedChipTilePresenter();
        co_return;
    }
    PutToInventoryTutorialSignal::dispatch("any");
    SoundSystem::PlaySound("common_PutToInventory_Sound");
    if (auto* button = storehouseButtonView_.get()) button->ActivateInventoryEffect();
    dragged_->fieldCellView.reset();
    dragged_->dragNow = false;
    dragged_->returnExtraVisualisations();
    DeselectCursorAndShowMergeItemsLabel();
}

void MergeFieldMB::OnFingerSwipeHandler(const eng::Finger& finger) { startRoutine(swipeRoutine(finger)); }

// Treats a quick flick with a lifted chip as its drop, with the same choices as a release. Without
// a lifted chip it leaves the touch to the other handlers.
eng::Task<> MergeFieldMB::swipeRoutine(eng::Finger finger) {
    if (dispatchTutorialTapSignalAllowed_) TapAnyTutorialSignal::dispatch("merge");
    if (finger.index != fingerIndex_ || !dragged_->dragNow) co_return;
    // Tells the coming release that the drop is already being handled, and is set before the first
    // wait for that reason.
    isSwiped_ = true;
    auto* r = rules();
    if (!r) co_return;
    // The chip disappeared while it was held, so there is nothing to drop or to send home.
    if (!freshPressed()) {
        dragged_->fieldCellView.reset();
        co_return;
    }
    auto target = FindNearestFieldCellViewAtFinger(finger, r->chipsLayer());
    if (target)
        co_await tryMerge(*target);
    else
        co_await TryToPutInStorehouse(finger);
    // The flick ends with no cell marked, whichever way the drop went.
    cursor_->Deselect();
}

// Restarts the hint's wait on each tap, whichever finger it came from. Only a tap of the first
// finger on an unlocked cell goes on to the chip.
void MergeFieldMB::OnFingerTapHandler(const eng::Finger& finger) {
    CheckDuplicateHint(false);
    if (dispatchTutorialTapSignalAllowed_) TapAnyTutorialSignal::dispatch("merge");
    if (finger.index != fingerIndex_ || finger.startedOverUi) return;
    auto* r = rules();
    if (!r) return;
    auto lockCell = getFieldCellViewAtFinger(finger, r->locksLayer());
    if (lockCell && !lockCell->isEmpty()) return;
    auto cell = getFieldCellViewAtFinger(finger, r->chipsLayer());
    if (!cell) return;
    // Only a chip the cursor already marks is kicked. A tap on another chip leaves the selecting
    // to upRoutine, so using a chip takes a tap after it is selected.
    if (cursor_->isSelected(cell->tilePos()) && !cell->isEmpty() &&
        !AppInfo::getChipInteractionBlockedByTutorial(*cell, true))
        signals::KickChipSignal::dispatch(cell->propID);
    // The tutorial hears of the tap whether or not the chip was kicked; its own rule decides.
    if (!cell->isEmpty() && AppInfo::getChipTapAllowedByTutorial(*cell)) {
        TapChipTutorialSignal::dispatch(cell->propTypeTextID);
        TapChipFCVTutorialSignal::dispatch(*cell);
    }
}

}  // namespace quorbel::qarn
