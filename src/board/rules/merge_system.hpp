#pragma once
// Every rule of the board: what merges, swaps and moves, what a merge yields, locks, drops into
// free cells, pocket, storehouse, selling, generators and their timers, bubbles and the special
// chips. A caller may rely on this: each player action is one unit of work of the save,
// committed once or not at all; an action refused for a stale cell, a vanished prop or an
// unknown chip changes nothing and spends nothing; merges, stored swaps and moves and the drops
// of automatic generators run one at a time under one semaphore; generator taps run one at a
// time and read the generator afresh.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "board/rules/board_special_events.hpp"
#include "board/rules/board_timer_kinds.hpp"
#include "board/rules/bubble_system.hpp"
#include "board/rules/chip_details.hpp"
#include "board/rules/chip_jumping_conf.hpp"
#include "core/board_commands.hpp"
#include "core/board_queries.hpp"
#include "core/game_play_statistics.hpp"
#include "engine/async/semaphore.hpp"
#include "engine/async/task.hpp"
#include "engine/core/handle.hpp"
#include "engine/signals/signal.hpp"
#include "state/config/records.hpp"
#include "state/records/board.hpp"
#include "state/records/story.hpp"
#include "state/records/timers.hpp"

namespace quorbel::qarn::db {
class GameState;
class Field;
class ConfigStore;
}  // namespace quorbel::qarn::db

namespace quorbel::qarn {
class TimeSystem;
class StorehouseCellQarn;
}  // namespace quorbel::qarn

namespace quorbel::qarn::mergeSystem {

class BoardDisplay;
class BoardEffects;
class BoardFlights;
class BoardMessages;
class ChipTilePool;
class StorehouseWindow;

/// The content values of the merge rules.
struct MergeSystemContent {
    std::vector<const db::Hierarchy*> chipHierarhies;  // in search order
    const db::Hierarchy* bubbleMergeHierarchy = nullptr;
    std::vector<const db::Lock*> locks;
    const db::ExtraMergeConfig* extraMergeConf = nullptr;
    float duplicateHintTimer = 0;
    std::int32_t restoreAdsTime = 0;
    std::int32_t bubbleLifeTimer = 0;
    std::int32_t bubbleAdsAmount = 0;
    std::int32_t generatorAdsAmount = 0;
    std::int32_t generatorBoostAdsAmount = 0;
    std::string bubbleDropAfterTimerIsFinished;
    bool isBubblesMovable = false;
    bool isLockedFallenStarMovable = false;
    std::int32_t sundialExplosionDelay = 10;  // milliseconds
    /// How chips jump onto the board; the board view reads it for every jump.
    ChipJumpingConf chipJumpingConf;

    /// The records of the content: every hierarchy in file order, every lock, the first
    /// extra-merge table, and the first hierarchy with bubble rules.
    static MergeSystemContent fromStore(const db::ConfigStore& store);
    /// fromStore, with the settings of the first record of `mergeSystem.json` in the config
    /// folder when there is one. A member of the wrong type raises, naming file and key.
    static MergeSystemContent load(const db::ConfigStore& store, const std::string& configFolder);
};

/// The follower a chip leaves when its follower timer ran out `-remainingSecs` seconds ago: each
/// overdue step walks down the hierarchy (from its last chip to its second) to the follower of a
/// chip at or below `level`, until the time is used up.
std::string overdueFollower(const std::vector<const db::Chip*>& hierarchy, std::int32_t level, std::string follower,
                            std::int32_t remainingSecs);

class MergeSystem : public eng::Trackable, public BoardQueries, public BoardCommands {
public:
    using FCV = db::orm::FieldCellView;
    using FieldCell = db::orm::FieldCell;
    using QarnTimer = db::orm::QarnTimer;
    using GeneratorView = db::orm::GeneratorView;
    using ChipDetails = mergeSystem::ChipDetails;

    static constexpr const char* BUBBLE_LOCK_TEXT_ID = "bubble_01";
    static constexpr const char* FORCED_BUBBLE_LOCK_TEXT_ID = "forcedbubble_01";
    static constexpr const char* RESTORE_ADS_AMOUNT = "restoreAdsAmount";
    static constexpr std::int32_t ADS_BUBBLE_LIFE_TIME = 60;
    static constexpr std::int32_t SUNDIAL_DELAY_EFFECT = 1;  // milliseconds
    static constexpr std::int32_t PAUSED_BUBBLE_SECS = 3600;
    static constexpr std::int32_t BUBBLE_REPAIR_SECS = 5;

    MergeSystem(MergeSystemContent content, db::Field& field, TimeSystem& timeSystem, BoardSpecialEvents& events);
    ~MergeSystem() override;

    // Lifecycle (merge_system.cpp).
    void enable();
    void disable();
    void configure(db::GameState& gameState);
    void processConfigSchedules();
    void processPutInPocketSchedule(const db::orm::Schedule& row);
    void RefreshHandler();
    void SaveState();
    void ClearState();
    void CheckAllChips();
    void CompleteTaskSignalHandler(const db::propSO::Task* task);
    void OnChipSelectedSignalHandler(const ChipDetails& details);

    // What the board view takes over when it shows the board again (merge_system.cpp).
    /// The save was replaced while the board was away: it is to be drawn anew.
    bool refreshRequested() const { return needToRefresh; }
    void refreshDone() { needToRefresh = false; }
    /// The cells changed while the board was away, handed over once.
    std::vector<FCV> takeCellsChangedAway();
    /// The timer endings put off while the board was away, handed over once.
    std::map<std::int32_t, std::function<void()>> takeTimerCompleteActions();

    // Content and board queries (merge_system.cpp).
    const db::Chip* getChipByTextID(const std::string& textID) const override;
    const db::Hierarchy* getHierarchyByChipTextId(const std::string& textID) const override;
    bool isChip(const std::string& textID) const override;
    bool isChip(const std::optional<db::orm::KnownPropType>& type) const;
    bool isLock(const std::string& textID) const { return getLock(textID) != nullptr; }
    const db::Lock* getLock(const std::string& textID) const;
    bool isGenerator(const std::string& textID) const { return getGenerator(textID) != nullptr; }
    std::optional<FCV> getFieldCellView(const std::string& layer, glm::ivec3 pos) const;
    std::optional<FCV> getFieldCellView(const std::string& layer, std::int32_t col, std::int32_t row) const;
    std::optional<std::string> getPocketTopChipTextID() const;
    std::vector<FCV> GetUnlockedChips() const;
    std::vector<FCV> GetHalfLockedChips() const override;
    std::vector<FCV> GetFullyUnlockedChips() const override { return GetUnlockedChips(); }
    bool isUnlockedChip(const std::string& textID) const override;
    ChipsAmountModel GetAmountOfChipsForStatic() const override;
    std::optional<std::vector<std::string>> GetRequiredChips(const std::string& eventTextID);
    ChipDetails getChipDetails(const FCV& fcv) const;
    ChipDetails getChipDetails(const FCV& fcv, const std::optional<GeneratorView>& gView) const;
    eng::Task<ChipDetails> getChipDetailsAsync(FCV fcv);
    void renderAllLocks();
    void renderAllChips();
    void DeleteChipOnFieldAndReturnToPool(FCV& fcv, bool dispatch);
    const std::string& chipsLayer() const override;
    const std::string& locksLayer() const override;

    // Merge, swap and move (merge_rules.cpp).
    bool canMerge(const std::optional<FCV>& source, const std::optional<FCV>& target) const;
    bool canSwap(const std::optional<FCV>& source, const std::optional<FCV>& target) const;
    bool canMoveTo(const std::optional<FCV>& source, const std::optional<FCV>& target) const;
    bool CanMergeIfJoker(const FCV& source, const FCV& target) const;
    bool CanMergeIfMirror(const FCV& source, const FCV& target) const;
    bool IsThereExtraMerge(const FCV& source, const FCV& target, std::string& result) const;
    bool IsTheSameTypeOrNotLastChipInHierarchy(const FCV& source, const FCV& target) const;
    bool IsJoker(const FCV& source, const FCV& target, bool& sourceIsJoker) const;
    /// The chip a merge of the two yields; none for a mirror copy or when the merge names no chip.
    const db::Chip* mergeResult(const FCV& source, const FCV& target) const;
    void MergeSignalHandler(const FCV& source, const FCV& target);
    eng::Task<> DoMerge(FCV source, FCV target);
    eng::Task<> swapPropsBetweenCellsInAllLayers(std::int32_t srcRow, std::int32_t srcCol, std::int32_t dstRow,
                                                 std::int32_t dstCol, std::pair<std::string, std::string> layers);
    void SwapSignalHandler(const FCV& source, const FCV& target);
    void MoveToSignalHandler(const FCV& source, const FCV& target);
    void KickChipSignalHandler(std::int32_t propID);
    eng::Task<> kickChip(std::int32_t propID);

    // Locks (locks.cpp).
    void kickLocksAroundOf(glm::ivec3 pos);
    void kickLockAt(glm::ivec3 pos, bool forceDeleteByMergeReason);
    void putLockAtCell(const std::string& lockTextID, const FieldCell& cell, bool dispatch);

    // Free cells and drops (drops.cpp).
    std::optional<FieldCell> getFreeCellAroundOf(const FieldCell& source, const std::vector<FieldCell>& free) const;
    eng::Task<std::optional<FieldCell>> GetNearestFreeFieldCell(FCV generator);
    eng::Task<std::optional<FieldCell>> GetNearestFreeCellInCircle(FCV generator);
    std::optional<FieldCell> nearestFreeFieldCell(const FCV& around) const;
    std::optional<FieldCell> nearestFreeCellInCircle(const FCV& around) const;
    /// Creates a chip of the text id and writes it to the cell, or, when the cell was taken
    /// meanwhile, to the free cell nearest to it; none (and nothing created) on a full board or
    /// for a text id that names no chip. `replaceablePropID` is a prop whose cell counts as free.
    eng::Task<std::optional<FCV>> dropNewChipAtCell(std::string textID, FieldCell cell, bool playSound,
                                                    bool dispatchSignal, std::int32_t replaceablePropID = 0);
    /// The same without the frame's wait, for callers already inside their unit of work.
    std::optional<FCV> placeNewChip(const std::string& textID, const FieldCell& cell, bool playSound,
                                    bool dispatchSignal, std::int32_t replaceablePropID = 0);
    eng::Task<> dropNewChipAtFreeCell(std::string textID) override;
    std::int32_t GetNewChip(const std::string& textID);
    /// A chip, lock or generator that may be created: the text id names content.
    bool canCreateChip(const std::string& textID) const;
    eng::Task<> MeetChipToPlayer(std::string textID);
    /// The same for the chips of cells drawn together, in their order.
    eng::Task<> MeetChipsDrawnToPlayer(std::vector<std::string> textIDs);
    void MeetChipsToPlayer();

    // Pocket, storehouse, sell and undo (stores.cpp).
    void createAndPushChipToPocket(const std::string& textID, bool instantVisualize);
    void AskToPutInPocketNewChipWithTextIDSignalHandler(const std::string& textID, bool instantVisualize);
    eng::Task<std::optional<FCV>> pullTopChipFromPocket();
    void OnShowStorehouseHandler(bool show);
    void OnStorehouseClose();
    eng::Task<> OnDropToFieldFromStorehouseHandler(db::orm::ChipInInventoryView stored, StorehouseCellQarn* cell);
    void OnStorehouseDropComplete();
    eng::Task<bool> CanPutInStorehouse(FCV fcv);
    /// The sale of the chip at the view; false (nothing sold, nothing to pay) when the cell no
    /// longer holds that prop.
    eng::Task<bool> sellChipOnField(FCV fcv) override;
    /// Puts the last sold chip back, once; none when there is nothing to undo.
    eng::Task<std::optional<FCV>> undoSellOnField() override;
    bool hasUndoSell() const override { return undoSellPropID != 0; }

    // Initial field and test drops (initial_field.cpp).
    void AskToCreateInitialFieldSignalHandler();
    void AskToDropChipWithTextIDSignalHandler(const std::string& textID);
    void AskToPutLockWithTextIDAtCellSignalHandler(const std::string& lockTextID, FieldCell cell);
    void AskToDropRandomKnownChipSignalHandler();

    // Generators (generators.cpp).
    const db::propSO::Generator* getGenerator(const std::string& textID) const;
    std::optional<GeneratorView> getGeneratorView(std::int32_t propID) const;
    eng::Task<std::optional<GeneratorView>> getGeneratorViewAsync(std::int32_t propID);
    eng::Task<bool> kickGenerator(GeneratorView gView);
    /// Removes a non-reusable generator at its last drop, leaving its follower; false (nothing
    /// changed) when a follower has no free cell.
    bool CanDropOnNonReusableAndLastDropGenerator(const FCV& generatorFCV, const db::propSO::Generator& gSO,
                                                  const std::vector<FieldCell>& free);

    // Generator timers and speed-up (generator_timers.cpp).
    void TryToStartTimer(const ChipDetails& details);
    void StartChestWithTimerHandler(const FCV& fcv);
    eng::Task<> RebootGeneratorTimerCompleteSignalHandler(QarnTimer timer);
    eng::Task<> AccumulateCapacityTimerCompleteSignalHandler(QarnTimer timer);
    void GeneratorLifeTimerCompleteSignalHandler(const QarnTimer& timer);
    eng::Task<> OnChestTimerCompleteHandler(QarnTimer timer);
    void ChipFollowerTimerCompleteHandler(const QarnTimer& timer);
    eng::Task<> ChipFollowerTimerComplete(QarnTimer timer);
    void SpeedUpGenerator(const FCV& fcv, std::int32_t price);
    eng::Task<> SpeedUpGeneratorAsync(FCV fcv, std::int32_t price);
    void DoSpeedUpGenerator(std::int32_t propID, bool isChestWithTimer);
    eng::Task<> OnGeneratorUpdate(std::int32_t propID);
    std::vector<QarnTimer> GetTimersByPropIDAndConsumerName(std::int32_t propID, const std::string& kind,
                                                            std::int32_t skipTimerID = 0);
    std::vector<QarnTimer> GetTimersByConsumerType(const std::string& kind);
    bool IsChestTimerOpenState(std::int32_t propID);
    bool IsThereAnyChestTimerOpenState(const FCV& a, const FCV& b);

    // Automatic generators (auto_generators.cpp).
    void FillAutoGeneratorsList(const std::vector<FCV>& cells);
    eng::Task<> TryDropFromAutoGenerator(std::optional<GeneratorView> gView);
    eng::Task<> CheckAutoGenerator(GeneratorView gView);
    static std::vector<glm::ivec3> GetPositionsInACircle(glm::ivec3 centre);
    const std::vector<GeneratorView>& autoGenerators() { return listedAutoGenerators(); }

    // Bubbles (bubbles.cpp).
    eng::Task<> DropBubbleIfNeeded(const db::Chip* chip, FCV fcvDst);
    bool NeedToDropForcedBubble(const std::string& chipName, std::string& forcedChip, std::string& orderName);
    const db::BubbleMerge* GetBubbleMerge(const std::string& ruleTextID) const;
    eng::Task<> DropBubble(std::string chipName, FieldCell cell, FCV fcvDst, bool isForced, std::string order);
    eng::Task<> BubbleTimerCompleteSignalHandler(QarnTimer timer);
    void CheckBubbles();
    eng::Task<> BubbleUnlock(FCV fcv, std::int32_t price);
    void DoBubbleUnlock(const FCV& fcv, bool dispatchSignal);
    void PauseBubble(std::int32_t propID);
    void UnpauseAllBubbles();
    void MetaIsActiveSignalHandler();
    BubbleSystem& bubbleSystem() { return bubbleSystem_; }

    // Totem, sundial, fallen star and resource chips (special_chips.cpp).
    const db::Resource* getResource(const std::string& textID) const;
    bool isResource(const std::string& textID) const override { return getResource(textID) != nullptr; }
    void CollectResource(std::int32_t propID, const db::orm::PropView& view);
    const db::Totem* GetTotem(const std::string& textID) const;
    bool IsTotem(const std::string& textID) const;
    void ConsumeTotem(const db::orm::PropView& view);
    void SetInfinityEnergyTimer(std::int32_t lifeTime, std::int32_t propID);
    std::vector<QarnTimer> GetAnyActiveTotemTimers() override;
    void TotemTimerCompleteSignalHandler(const QarnTimer&) {}
    eng::Task<> ConsumeSundial(db::orm::PropView view);
    std::vector<FCV> GetCellsAroundOf(const FCV& centre, std::vector<FCV> cells) const;
    eng::Task<> FallenStarUnlockSignalHandler(FCV fcv, std::int32_t price);
    void DoFallenStarUnlock(const FCV& fcv, bool dispatchSignal);

    // Chip adverts (chip_ads.cpp).
    bool ShouldAdsButtonBeVisible(const ChipDetails& details);
    bool IsBubbleAdsAllowed(const db::Chip* chip);
    eng::Task<> ChipAdsHandler(ChipDetails details, bool adsWasShown, shop::AdsPlacement placement);
    eng::Task<> ChipLevelUpAsync(ChipDetails details);
    void StartRestoreAdsAmountTimer();
    eng::Task<> RestoreAdsTimeCompleteHandler(QarnTimer timer);

    // Content and neighbours.
    const MergeSystemContent& content() const { return content_; }
    const std::vector<const db::Hierarchy*>& chipHierarhies() const override { return content_.chipHierarhies; }
    const std::vector<const db::Lock*>& locks() const override { return content_.locks; }
    db::Field& field() { return field_; }
    db::GameState* gameState = nullptr;
    eng::AsyncSemaphore semaphore;

    // The eight timer kinds of the board, owned by the timer service.
    ATimeConsumer& rebootGeneratorTimeConsumer;
    ATimeConsumer& generatorLifeTimeConsumer;
    ATimeConsumer& chestTimeConsumer;
    ATimeConsumer& restoreAdsTimeConsumer;
    ATimeConsumer& bubbleTimeConsumer;
    ATimeConsumer& totemTimeConsumer;
    ATimeConsumer& chipFollowerTimeConsumer;
    ATimeConsumer& accumulateCapacityTimeConsumer;

    // Run-time state, memory only.
    std::vector<FCV> ReadyToDeleteFieldCellViews;
    std::map<std::int32_t, std::function<void()>> OnTimerCompleteActions;
    bool needToRefresh = false;
    std::int32_t bubbleItemID = 0;
    std::int32_t remainingSeconds = 0;
    bool isAllBubblesPaused = false;
    std::int32_t _bubbleCurProgress = 0;

private:
    /// A cell the save will write a frame from now: our own drops leave it alone until then.
    class ReservedCell {
    public:
        ReservedCell(MergeSystem& rules, FieldCell cell);
        ~ReservedCell();
        ReservedCell(const ReservedCell&) = delete;
        ReservedCell& operator=(const ReservedCell&) = delete;

    private:
        MergeSystem& rules_;
        FieldCell cell_;
    };
    /// A prop being sold: nothing else takes it off the board until the sale is stored.
    class BusyProp {
    public:
        BusyProp(MergeSystem& rules, std::int32_t propID);
        ~BusyProp();
        BusyProp(const BusyProp&) = delete;
        BusyProp& operator=(const BusyProp&) = delete;

    private:
        MergeSystem& rules_;
        std::int32_t propID_;
    };
    bool isReserved(const FieldCell& cell) const;
    bool isBusy(std::int32_t propID) const;
    /// The free cells of the chips layer in storage order, without reserved ones.
    std::vector<FieldCell> freeCells() const;
    std::optional<FieldCell> freeCellAround(const FieldCell& cell) const;
    std::optional<FieldCell> firstFreeCell() const;

    db::GameState& gs() const { return *gameState; }
    /// The board view while it is registered and enabled in the scene.
    BoardDisplay* board() const;
    /// The flights of that board view, while it is there.
    BoardFlights* boardFlights() const;
    /// The effects of that board view, while it is there.
    BoardEffects* boardEffects() const;
    /// The floating messages of that board view, while it is there.
    BoardMessages* boardMessages() const;
    /// The pool of chip tiles, while it exists (whether the board is shown or not).
    ChipTilePool* tilePool() const;
    /// The storehouse window, shown from the board or the map.
    StorehouseWindow* storehouseWindow() const;
    void listen();
    template <class S, class F>
    void on(F&& handler) {
        listeners_.push_back(S::connect(std::forward<F>(handler)));
    }
    void dispatchCellChanged(const FCV& view) const;
    FCV withLayer(FCV view, const std::string& layer) const;
    bool mergeRuleHolds(const FCV& source, const FCV& target) const;
    std::optional<FCV> freshCell(const FCV& view) const;
    /// The cell as stored now still holds the chip the view was taken of. Prop ids are reused
    /// after a deletion, so the type must match too.
    static bool sameChip(const std::optional<FCV>& now, const FCV& seen);
    std::optional<FCV> lockAt(glm::ivec3 pos) const;
    void removeAutoGenerator(std::int32_t propID);
    /// The automatic generators, listed again from the save first when a refresh has dropped them.
    std::vector<GeneratorView>& listedAutoGenerators();
    void appendAutoGenerators(const std::vector<FCV>& cells);
    /// Drops everything kept in memory about the props of a save that has just been replaced.
    void forgetReplacedSave();
    void forgetBoost(std::int32_t propID);
    int capacityScaleOf(const db::propSO::Generator& g) const;
    void detachDragged(std::int32_t propID) const;
    /// Opens the shop at its gem block for a purchase the player cannot pay.
    void openGemShop(services::ShopOpeningSource source) const;
    /// Takes the gems of a purchase, logged with what it was for.
    void chargeGems(std::int32_t price, const std::string& source, db::BalanceSpendAction action) const;

    MergeSystemContent content_;
    db::Field& field_;
    TimeSystem& timeSystem_;
    BoardSpecialEvents& eventsSystem_;
    BubbleSystem bubbleSystem_;
    eng::AsyncSemaphore tapSemaphore_;
    std::vector<eng::Connection> listeners_;

    std::vector<FieldCell> reservedCells_;
    std::vector<std::int32_t> busyProps_;
    std::vector<GeneratorView> _autoGenerators;
    bool autoGeneratorsOutdated_ = false;
    std::vector<FCV> _droppedFromStorehouseFieldCellViews;
    std::optional<std::vector<FCV>> _oldState;
    bool _isDropping = false;
    glm::ivec3 undoSellTilePos{0};
    std::int32_t undoSellPropID = 0;
    std::string undoSellPropTextID;
    // The board answers the folders below it for as long as it lives.
    app::Registration<BoardQueries> boardQueries_{this};
    app::Registration<BoardCommands> boardCommands_{this};
};

}  // namespace quorbel::qarn::mergeSystem
