#pragma once
// The board on screen: tiles, pooled chip presenters, the chip under the finger, flights,
// effects, text hints and the selection. The rules change the save first and then ask this
// view to show the change; the view never writes the board itself except for the two
// disappear operations. A caller may rely on this: a lifted chip goes home (0.2 s, ending
// selected) on every refusal, on a second finger, a popup, a pause or the board's disable;
// a drop re-reads both cells under the merge semaphore and returns the chip if either changed.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "board/rules/board_display.hpp"
#include "board/rules/board_effects.hpp"
#include "board/rules/board_flights.hpp"
#include "board/rules/board_messages.hpp"
#include "board/rules/chip_details.hpp"
#include "core/board_ui_camera.hpp"
#include "core/board_view_queries.hpp"
#include "core/inject_service.hpp"
#include "engine/anim/tween_handle.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/input/finger.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"
#include "state/records/board.hpp"

namespace eng {
class Tile;
}  // namespace eng
namespace quorbel::qarn::db {
class Field;
}
namespace quorbel::qarn::mergeSystem {
class MergeSystem;
}

namespace quorbel::qarn {

class ChipOnFieldPresenter;
class LockOnFieldPresenter;
class DraggedChipTilePresenter;
class InfoBlock;
class CursorMB;
class StorehouseCellQarn;
class StorehouseButton;

class MergeFieldMB : public eng::Component,
                     public mergeSystem::BoardEffects,
                     public mergeSystem::BoardMessages,
                     public mergeSystem::BoardFlights,
                     public mergeSystem::BoardDisplay,
                     public BoardViewQueries,
                     public BoardUiCamera {
public:
    using FCV = db::orm::FieldCellView;

    static constexpr int ON_DRAG_CHIP_SORT_ORDER = 20;
    static constexpr const char* INVENTORY_TAG = "Inventory";
    static constexpr float DRAG_THRESHOLD_PIXELS = 20;

    /// The board while it is registered (live or in its hidden first boot); null otherwise.
    static MergeFieldMB* current();
    /// The chips tile layer of the board that owns `part`, where presenters live at rest.
    static eng::Node* homeLayerOf(const eng::Component& part);

    void load(const eng::Props& props) override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onLateUpdate(float dt) override;

    /// False until the hidden first boot has ended; true for every later enable.
    bool isEnabled() const override { return isEnabled_; }
    void configure(db::Field& field);
    db::Field* field() const { return field_; }
    mergeSystem::MergeSystem* rules() const;
    eng::Camera* mainCamera() const { return mainCamera_; }

    // ---- presenters and positions
    /// The pooled presenter at the cell; with setPosition it is snapped to the cell's centre
    /// unless in flight or dragged. Valid until the next wait.
    ChipOnFieldPresenter* getChipOnFieldPresenter(const FCV& cell, bool setPosition);
    ChipOnFieldPresenter* getChipOnFieldPresenter(glm::ivec3 tilePos, bool setPosition);
    mergeSystem::ChipTile* chipTileAt(const FCV& cell, bool setPosition) override;
    mergeSystem::ChipTile* chipTileAt(glm::ivec3 tilePos, bool setPosition) override;
    LockOnFieldPresenter* getLockOnFieldPresenter(const FCV& cell) const;
    DraggedChipTilePresenter* draggedChipTilePresenter() const { return dragged_; }
    /// The chip info panel of the bottom panel.
    InfoBlock* infoBlock() const { return infoBlock_; }
    CursorMB* cursor() const { return cursor_; }
    /// The cell's origin corner in the world.
    glm::vec2 getChipTileWorldPos(glm::ivec3 tilePos) const override;
    glm::vec2 cellCentreWorld(glm::ivec3 tilePos) const;
    /// Where a text hint about the cell starts: above the middle of the cell.
    glm::vec2 hintPosition(glm::ivec3 tilePos) const;
    /// Where a cell's centre is on the screen (pixels, y up); for gestures and hints.
    glm::vec2 cellScreenPosition(glm::ivec3 tilePos) const;
    bool IsThisFcvDragged(const ChipOnFieldPresenter& presenter) const;

    // ---- rendering
    void RefreshHandler() override;
    void FieldCellWasChangedSignalHandler(const std::vector<FCV>& cells);
    void RenderAllTypesOfChips(std::vector<FCV> cells) override;
    void renderChipsBySteps(std::vector<FCV> cells) override;
    void renderLocksBySteps(const std::vector<FCV>& cells) override;
    void ClearAllChips();

    // ---- flights the rules start
    void runFlyingFromField(FCV target, FCV source, std::function<void()> onLanded) override;
    void runFlyingFromGenerator(FCV target, FCV generator, std::function<void()> onLanded) override;
    void runFlyingFromPocket(FCV target) override;
    /// A chip taken out of the pocket flies from the pocket cell to its cell and plops there.
    void flyFromPocket(FCV target);
    void flyFromField(FCV target, FCV source, std::function<void()> onLanded) override;
    void flyFromDraggedPresenter(std::optional<FCV> target, FCV source, std::function<void()> onLanded);
    /// A swap: the chip that stood on the drop cell flies to where the dragged one came from,
    /// and the dragged one from the finger to the drop cell.
    void runFlyingFromFieldOnSwap(FCV target, FCV source, std::function<void()> onLanded) override;
    /// A move onto an empty cell: the dragged chip flies from the finger to it.
    void runFlyingFromFieldOnMoveTo(FCV source, std::function<void()> onLanded) override;
    /// Records every fully unlocked chip as known and draws the locks and chips the save holds.
    void refreshAndRenderCurrent();

    // ---- selection
    eng::Task<> selectAndShowChipInfo(FCV cell, bool playSound, bool forcedByTutorial) override;
    /// Carries the held chip along with `finger` and shows what it would merge with there.
    void DoFingerUpdate(const eng::Finger& finger);
    void SetInfoPanel(const mergeSystem::ChipDetails& details) override;
    void DeselectCursorAndShowMergeItemsLabel() override;
    std::optional<std::int32_t> infoPanelPropID() const override;
    bool infoPanelInFocus() const override;

    // ---- the chip under the finger, as the rules see it
    bool isChipDragged() const override;
    std::optional<FCV> draggedChip() const override;
    void detachDraggedChip() override;
    void releaseDraggedChip() override;

    // ---- the merge hint: after a quiet spell two chips that merge nudge each other
    /// Restarts the quiet spell (with `force`, shows a hint at once when one exists).
    void CheckDuplicateHint(bool force);
    void CancelDuplicateHint();
    /// The pair to hint: chips on the way to an order first, then ordinary chips, then
    /// generators; within each, a free chip with a half-locked one before two free ones. Chips
    /// an order needs and last-level chips are never hinted.
    struct DuplicateHint {
        FCV first, second;
        bool isHalfLocked = false;  // the second is under an open lock: it pulses, but stays put
    };
    std::optional<DuplicateHint> findDuplicates() const;
    bool IsHintAvailable() const { return findDuplicates().has_value(); }
    /// Whether some current order needs chips of this text id (such chips are never hinted).
    static bool IsChipWithMark(const std::string& textID);
    /// The pair to hint among the free and the half-locked chips, after CleanForHint.
    std::optional<DuplicateHint> AreThereDuplicates(std::vector<FCV> unlocked, std::vector<FCV> halfLocked) const;
    /// Drops the chips an order needs and last-level chips from both lists.
    void CleanForHint(std::vector<FCV>& unlocked, std::vector<FCV>& halfLocked) const;
    /// The hint's three tries in order: an order's chain, ordinary chips, generators.
    std::optional<DuplicateHint> CheckHalfAndUnlocked(const std::vector<FCV>& unlocked,
                                                      const std::vector<FCV>& halfLocked) const;
    /// The lists a hint search builds: both chip lists, the text ids found free and half-locked
    /// alike, and the text ids of which two or more stand free, each in first-seen order.
    struct HintLists {
        HintLists(const std::vector<FCV>& free, const std::vector<FCV>& half);
        std::vector<FCV> unlocked, halfLocked;
        std::vector<std::string> unlockedAndHalfLocked, groupedUnlock;
        std::optional<DuplicateHint> pairWithHalf(const std::string& id, const mergeSystem::MergeSystem& rules) const;
        std::optional<DuplicateHint> pairOfFree(const std::string& id, const mergeSystem::MergeSystem& rules) const;
    };
    static std::optional<DuplicateHint> AreThereFromTaskHierarchy(const HintLists& lists,
                                                                  const mergeSystem::MergeSystem& rules);
    static std::optional<DuplicateHint> AreThereNonGenerators(const HintLists& lists,
                                                              const mergeSystem::MergeSystem& rules);
    static std::optional<DuplicateHint> AreThereGenerators(const HintLists& lists,
                                                           const mergeSystem::MergeSystem& rules);
    /// Of the candidates, the first that lies below the lowest level an order needs in the
    /// chain of some order's target.
    static std::optional<std::string> TryGetTextIDFromTaskHierarchy(const std::vector<std::string>& candidates,
                                                                    const mergeSystem::MergeSystem& rules);
    bool hintShown() const { return hintShown_; }

    // ---- task marks: the chips the current orders need, and those ready to hand in
    void CheckChipsForTasks();

    // ---- text hints
    void ShowMergeMessage(glm::ivec3 tilePos, int level) override;
    void ShowDoneMessage(std::int32_t propID) override;
    void ShowRechargingMessage(std::int32_t propID) override;
    void ShowFullBoardFromPocket() override;
    void ShowFullBoardMessageFromStoreHouse(StorehouseCellQarn* cell) override;
    void ShowFullBoardMessageOnKickGenerator(glm::ivec3 tilePos) override;
    void ShowMessageOnKickGenerator(glm::ivec3 tilePos, int level) override;

    // ---- effects
    void ActivatePlopEffectAnimation(FCV cell) override;
    void ActivateMirrorEffectAnimation(FCV cell) override;
    /// The trail of a star that has just fallen onto the cell.
    void ActivateFallenStarStartEffectAnimation(FCV cell);
    void ActivateSandEffectAnimation(FCV cell) override;
    /// Clears the chip tile of a chip the rules removed and plays its disappear effect.
    void PlayDisappearEffect(FCV cell) override;
    void DeleteChipWithDisappearEffect(FCV cell);
    void ClearFieldCellWithDisappearEffect(FCV cell);

    // ---- input (fed by the input gate while the board is live)
    void OnFingerDownHandler(const eng::Finger& finger);
    void OnFingerUpdateHandler(const eng::Finger& finger);
    void OnFingerUpHandler(const eng::Finger& finger);
    void OnFingerTapHandler(const eng::Finger& finger);
    void OnFingerSwipeHandler(const eng::Finger& finger);
    /// Closes the board's tap-anywhere gate for two seconds (at most one "merge" tap signal in
    /// any two seconds); every tap signal and every tutorial message closes it anew.
    void BlockTapMergeSignal();
    /// Any tutorial tap signal, the board's own included, closes the gate anew.
    void TapAnyTutorialSignalHanlder(const std::string&) { BlockTapMergeSignal(); }
    /// So does every tutorial message shown.
    void TutorialInfoWindowShownSignalHandler() { BlockTapMergeSignal(); }
    bool GetIsDispatchTutorialTapSignalAllowed() const { return dispatchTutorialTapSignalAllowed_; }
    /// A popup or message covered the board: a lifted chip goes home.
    void OnOnShowPopup() { returnDraggedChipTilePresenter(); }
    /// A popup has come up over the board: the selection goes, and a lifted chip goes home.
    void OnShowPopupHandler(eng::Popup* popup);
    void returnDraggedChipTilePresenter();
    void refuseChipHeldByTutorial(const FCV& cell);
    /// Lifts the chip under the finger: it leaves its tile and follows the dragged tile.
    void pullChip(ChipOnFieldPresenter* presenter);

    /// The storehouse button when the finger is over it (and it is shown), else null.
    eng::Node* OnStorehouseButtonCheck(const eng::Finger& finger) const;
    bool storehouseGlowShown() const;
    std::optional<FCV> getFieldCellViewAtFinger(const eng::Finger& finger, const std::string& layer);
    std::optional<FCV> GetFieldCellViewAtPos(const std::string& layer, glm::ivec3 pos);
    std::optional<FCV> FindNearestFieldCellViewAtFinger(const eng::Finger& finger, const std::string& layer);
    static std::array<glm::vec3, 8> GetPositionsInACircle(glm::vec3 centre);
    /// The probe point nearest to `local` within 0.9 cell units, else `cellPos`.
    static glm::vec3 GetClosestPoint(const std::array<glm::vec3, 8>& poses, glm::vec2 local, glm::vec3 cellPos);

private:
    static std::optional<DuplicateHint> AreThereOfKind(const HintLists& lists, const mergeSystem::MergeSystem& rules,
                                                       bool generators);
    /// The parts of the board template are bound (a bare view only registers).
    bool bound() const { return chipsTM_ != nullptr; }
    glm::ivec3 tileAtScreen(glm::vec2 screen) const;
    glm::vec2 fingerLocal(const eng::Finger& finger) const;
    eng::Task<> refreshAndRenderCurrentRoutine(bool isReinit);
    eng::Task<> redrawAfterRollbackRoutine();
    eng::Task<> renderChipsRoutine(std::vector<FCV> cells);
    eng::Task<> flyFromFieldRoutine(FCV target, FCV source, std::function<void()> onLanded);
    eng::Task<> upRoutine(eng::Finger finger);
    eng::Task<> swipeRoutine(eng::Finger finger);
    eng::Task<> tryMerge(FCV target);
    void merge(FCV source, FCV target);
    eng::Task<> swap(FCV source, FCV target);
    eng::Task<> moveTo(FCV source, FCV target);
    eng::Task<> TryToPutInStorehouse(eng::Finger finger);
    eng::Task<> selectRoutine(FCV cell, bool playSound);
    eng::Task<> afterReturn(glm::ivec3 pos, FCV remembered);
    eng::Task<> tutorialTapSignalDelayRoutine();
    void showStorehouseGlow(bool on);
    void DoDisappearEffect(const FCV& cell);
    std::optional<FCV> freshPressed() const;
    void listenLive();

    db::Field* field_ = nullptr;
    eng::Camera* mainCamera_ = nullptr;
    eng::Tilemap* floorTM_ = nullptr;
    eng::Tilemap* chipsTM_ = nullptr;
    eng::Tilemap* locksTM_ = nullptr;
    CursorMB* cursor_ = nullptr;
    DraggedChipTilePresenter* dragged_ = nullptr;
    InfoBlock* infoBlock_ = nullptr;
    eng::Node* hintsRoot_ = nullptr;
    eng::Node* storehouseButton_ = nullptr;
    eng::Handle<StorehouseButton> storehouseButtonView_;
    eng::Image* storehouseCarried_ = nullptr;
    bool storehouseBuilt_ = false;  // a storehouse stands on the map, looked up on every live enable
    std::shared_ptr<eng::Tile> chipTile_, lockTile_;
    bool isEnabled_ = false;
    bool isSwiped_ = false;
    int fingerIndex_ = 0;
    bool dispatchTutorialTapSignalAllowed_ = false;
    int tapGateWaits_ = 0;
    FCV fcvUnderFinger_;
    std::optional<glm::ivec3> pendingMerge_;
    eng::Task<> duplicateHintRoutine(float quiet);
    eng::Task<> checkChipsForTasksRoutine();
    int hintGeneration_ = 0;
    bool hintShown_ = false;
    bool popupSeen_ = false;
    bool popupAnnounced_ = false;  // a popup was shown or queued through the popup base this frame
    bool redrawAfterRollbackPending_ = false;
    std::vector<eng::Handle<ChipOnFieldPresenter>> hinted_;
    eng::TweenHandle hintSequence_;
    // The rules play their effects and show their messages here while this board is registered
    // with the field.
    std::optional<app::Registration<mergeSystem::BoardEffects>> effectsRegistration_;
    std::optional<app::Registration<mergeSystem::BoardMessages>> messagesRegistration_;
    std::optional<app::Registration<mergeSystem::BoardFlights>> flightsRegistration_;
    std::optional<app::Registration<mergeSystem::BoardDisplay>> displayRegistration_;
    std::optional<app::Registration<BoardViewQueries>> viewQueriesRegistration_;
};

}  // namespace quorbel::qarn
