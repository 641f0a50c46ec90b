/*
 * Keeps the player's profile in memory beside its row in the save and declares the typed calls for
 * the rest of the stored data. A profile change is added to the cached copy first, then push
 * writes the whole row, commits, and sends the refresh signal if asked. Signals for an action's
 * start and rollback make the cache keep a copy and return to it. The save has to be open before
 * create() is called, and calls that go through sql() or manager() throw std::logic_error when it
 * is not.
 */
#pragma once
// The one facade over the save. It caches the profile row and forwards every other read and
// write to the save in use; results are fresh values owned by the caller. A player action holds
// beginAction() for its whole run (across waits, never across an animation or a popup): what it
// writes reaches the file in one durable commit when the last holder ends, or not at all.
// Asynchronous operations yield one frame first, and fail with SaveReplacedError if the save was
// replaced meanwhile, so they never write into a save they were not started on.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/signals/signal.hpp"
#include "engine/sql/connection.hpp"
#include "state/records/board.hpp"
#include "state/records/profile.hpp"
#include "state/records/story.hpp"
#include "state/records/timers.hpp"
#include "state/unit_of_work.hpp"

namespace quorbel::qarn::db {

// Forward declarations are enough here because these types appear only as references; a source
// file that uses their members must include the definitions.
class DBManager;
class Field;
struct StartConfig;
namespace propSO {
// Not the same type as orm::Cycle: createGenerator takes this one, while getCycle and
// getExistentOrCreateNewCycle return the orm one.
struct Cycle;
}

/// A queued continuation found the save replaced under it; it wrote nothing.
class SaveReplacedError : public std::runtime_error {
public:
    // Being a runtime_error, it is also caught by handlers for that type, so a handler meant for
    // it alone must come first. The error for a save that is not open is a std::logic_error and
    // passes such handlers by.
    SaveReplacedError() : std::runtime_error("the save was replaced while the operation waited") {}
};

// Obtain it through create(): the constructor alone connects the signals but reads nothing, so the
// cached profile would still hold its default values.
class GameState {
public:
    /// The closed set of names of the Variable table, stored by these exact names.
    enum class DBVar {
        // No enumerator has an explicit value, so they count up from 0 here to 36 for the last
        // one.
        CurrentBubbleMergeConfig,
        CurrentBubbleAdsCount,
        CurrentGenAdsCount,
        CurrentGenBoostAdsCount,
        CurrentGenBoostedAdsCount,
        VersionMapConfig,
        InventoryCellsPurchasedCount,
        DailyDealsInteractionMade,
        SpecialOfferShowIsPending,
        NonpayingOfferShowIsPending,
        NonpayingTimerStartIsPending,
        FlashSaleRefreshForAdsAvailable,
        MagicLightsRefreshForAdsAvailable,
        EnergyOfferCurrentSaleID,
        IsFirstSpecialEvent,
        StarfallSECounter,
        BeachChillOutSECounter,
        MagicLightsSECounter,
        FinishedSpecialEventPropId,
        StarterPackWasShown,
        SpecialOfferIsPurchased,
        FreeEnergyPurchaseAmount,
        FreeInventoryCellWasBought,
        UsedMirrorCounter,
        UsedSundialCounter,
        TutorialIsDisabled,
        LastSessionFinishedTime,
        RealCurrencyPurchaseCount,
        TimeOrdersCompletedCount,
        IsAdsUnlocked,
        PiggyBankShowIsPending,
        PiggyBankIsPurchased,
        PiggyBankGemsCollected,
        LastPurchasedOfferCycleID,
        LastPurchasedOfferPositionInCycle,
        PayingOfferIsPending,
        FinishedSpecialEventEndTime,
    };
    // Kept by hand: the last enumerator is 36, which makes 37 names. Adding or removing one means
    // changing this number too.
    static constexpr int DB_VAR_COUNT = 37;
    // Since rows are stored under these texts, changing the text of a name cuts it off from values
    // already written to players' saves.
    static const char* name(DBVar v);

    // ---- creation, profile ------------------------------------------------------------------
    /// Inserts the profile row if missing (from the start values) and reads it.
    static std::unique_ptr<GameState> create(const StartConfig& startConfig);
    // Static, so it can be asked before any GameState exists. It is true only while both of
    // DBManager's readiness flags are set.
    static bool isSyncReady();
    // Gives what the table holds, not the cache; the two differ while a change made without
    // pushChange is waiting. No open save and no row both give an empty optional.
    static std::optional<orm::PlayerProfile> persistedPP();

    GameState();
    ~GameState();
    // The callbacks set up in the constructor capture `this`, so those in a copy would still act
    // on the first object. Declaring the copy operations deleted also leaves the class without
    // implicit moves, so hand it around by pointer or reference.
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    /// A copy of the cached profile.
    orm::PlayerProfile pp() const { return pp_; }
    // These short accessors read the cache and run no query. They show a change as soon as
    // commitChangeToPlayerProfile has applied it, even if it is not yet pushed, and go back to the
    // earlier value after a rollback.
    std::int32_t coins() const { return pp_.coins; }
    std::int32_t gems() const { return pp_.gems; }
    std::int32_t energy() const { return pp_.energy; }
    std::int32_t artifacts() const { return pp_.artifacts; }
    std::int32_t exp() const { return pp_.exp; }
    std::int32_t expLevel() const { return pp_.expLevel; }
    // Has no amount of its own to pass in: commitChangeToPlayerProfile raises it whenever the
    // energy amount is negative.
    std::int32_t spentEnergy() const { return pp_.spentEnergy; }
    std::int32_t energyCapacity() const { return pp_.energyCapacity; }
    // Can run ahead of the stored row, because played seconds may be added without a push.
    std::int32_t totalPlayedSeconds() const { return pp_.totalPlayedSeconds; }
    // Mirrors the manager's flag and is false, not an error, when no save is open.
    bool shouldApplyStartConfig() const;

    // Amounts are added to the cached values: coins -30 on 100 leaves 70. Sums are clamped only at
    // the 32-bit limits, not at zero, so whether the player can afford something is for the caller
    // to check first. dispatchSignal counts only together with pushChange, since it is handed on
    // to push. A change to energy or its capacity also asks for the energy restore check, pushed
    // or not.
    void commitChangeToPlayerProfile(const PlayerProfileDiff& diff, bool pushChange, bool dispatchSignal);
    // pushPP writes every column of the cached profile, including changes from earlier calls that
    // were not pushed. pushQarnField adds no write; it lets the refresh signal go out even when
    // pushPP is false. With both false no signal is sent, whatever dispatchSignal says.
    void push(bool pushPP, bool pushQarnField, bool dispatchSignal);
    /// Reads the profile row again; an error (and pp unchanged) when there is none.
    void popPlayerProfile();
    // Writes at once and sends the refresh signal. With maximizeEnergy, energy is filled to the
    // new capacity but not cut down to it: 150 energy stays 150 when capacity grows from 100 to
    // 120.
    void increaseEnergyCapacity(std::int32_t amount, bool maximizeEnergy);
    // Also sets NonpayingOfferShowIsPending to "False" in the same action, so the new count and
    // the cleared flag are kept or dropped together.
    void increaseRealCurrencyPurchaseCount();

    // Takes the first value of the result as a number. The text runs without bound values, so it
    // suits fixed statements and not ones built from outside strings.
    std::int32_t getIntByQuery(const std::string& query);
    // Valid only right after the insert it is meant for, as the next insert on this connection
    // changes the answer.
    std::int32_t getLastInsertedRowID();

    // ---- units of work ----------------------------------------------------------------------
    /// Holds the current action's unit of work (opening it if needed). Call done() on success.
    [[nodiscard]] UnitOfWork::Holder beginAction();
    // Answers false when no save is open, whereas beginAction and actionsIdle throw in that case.
    bool isActionOpen() const;
    /// Waits until no action is open (snapshot, swap and pause wait for this).
    eng::detail::WaitAwaiter actionsIdle();

    // ---- variables --------------------------------------------------------------------------
    std::optional<std::string> getVariableStr(DBVar v);
    // Values are kept as text, with a false flag written as "False". Counts and flags have their
    // own typed calls below, which keep the format the same for reader and writer.
    void setVariableStr(DBVar v, const std::string& value);

    /// Whether adverts are allowed: the game's advert gate once the app has set it, before that
    /// the IsAdsUnlocked flag alone.
    std::function<bool()> isAdsAllowed;

    std::optional<std::string> getCurrentBubbleMergeConfigTextID();
    void setCurrentBubbleMergeConfigTextID(const std::string& v);
    std::int32_t getCurrentBubbleAdsCount();
    // The getter returns a number but this takes text, so the caller formats it, for example "3".
    // The same holds for the other count setters here that take a string.
    void setCurrentBubbleAdsCount(const std::string& v);
    std::int32_t getCurrentGenAdsCount();
    void setCurrentGenAdsCount(const std::string& v);
    std::int32_t getCurrentGenBoostAdsCount();
    void setCurrentGenBoostAdsCount(const std::string& v);
    // Counts are kept per prop, in a map from prop ID to count, so one generator's adverts do not
    // use up another's.
    std::int32_t getGenBoostedAdsCount(std::int32_t propID);
    void setGenBoostedAdsCount(std::int32_t propID, const std::string& count);
    std::optional<std::string> getVersionMapConfig();
    void setVersionMapConfig(const std::string& v);
    std::int32_t getCurrentCellsPurchasedCount();
    void setCurrentCellsPurchasedCount(const std::string& v);
    std::optional<std::string> getDailyDealsInteractionMade();
    void setDailyDealsInteractionMade(const std::string& v);
    std::optional<std::string> getSpecialOfferShowIsPending();
    void setSpecialOfferShowIsPending(const std::string& v);
    bool getNonpayingOfferShowIsPending();
    void setNonpayingOfferShowIsPending(const std::string& v);
    bool getNonpayingTimerStartIsPending();
    void setNonpayingTimerStartIsPending(const std::string& v);
    std::int32_t getFlashSaleRefreshForAdsAmountAvailable();
    void setFlashSaleRefreshForAdsAmountAvailable(const std::string& v);
    std::int32_t getMagicLightseRefreshForAdsAmountAvailable();
    void setMagicLightsRefreshForAdsAmountAvailable(const std::string& v);
    std::int32_t getEnergyOfferCurrentSaleID();
    void setEnergyOfferCurrentSaleID(const std::string& v);
    bool IsFirstSpecialEvent();
    void setFirstSpecialEventState(bool v);
    std::int32_t getStarfallSECounter();
    // This counter and the two after it have a getter and an increment but no setter of their own,
    // unlike the mirror and sundial counters further down.
    void incrementStarfallSECounter();
    std::int32_t getBeachChillOutSECounter();
    void incrementBeachChillOutSECounter();
    std::int32_t getMagicLightsSECounter();
    void incrementMagicLightsSECounter();
    std::int32_t getFinishedSpecialEventPropId();
    void setFinishedSpecialEventPropId(std::int32_t v);
    /// When the period of the event marked ended ran out; none in a save from before it was kept.
    std::optional<eng::Clock::WallTime> getFinishedSpecialEventEndTime();
    // Stored separately from the event's prop ID, so code that marks an event as ended has two
    // values to set; doing it inside one action keeps them in step.
    void setFinishedSpecialEventEndTime(eng::Clock::WallTime t);
    bool getStarterPackWasShown();
    void setStarterPackWasShown(bool v);
    bool getSpecialOfferIsPurchased();
    void setSpecialOfferIsPurchased(bool v);
    std::int32_t getFreeEnergyPurchaseAmount();
    void setFreeEnergyPurchaseAmount(const std::string& v);
    bool getFreeInventoryCellWasBought();
    void setFreeInventoryCellWasBought(bool v);
    std::int32_t getMirrorCounter();
    void setMirrorCounter(std::int32_t v);
    void incrementMirrorCounter();
    std::int32_t getSundialCounter();
    void setSundialCounter(std::int32_t v);
    void incrementSundialCounter();
    bool getTutorialIsDisabled();
    void setTutorialIsDisabled(bool v);
    /// Local time of the last pause or quit; now when absent or unreadable.
    eng::Clock::WallTime getLastSessionFinishedTime();
    // Expects local time, the same kind the getter returns. Since the getter falls back to now, a
    // save without this value gives a time away of about zero instead of a huge span.
    void setLastSessionFinishedTime(eng::Clock::WallTime localTime);
    // There is no matching setter; the count goes up through increaseRealCurrencyPurchaseCount,
    // which stops at the 32-bit maximum instead of wrapping.
    std::int32_t getRealCurrencyPurchaseCount();
    std::int32_t getTimeOrdersCompletedCount();
    void setTimeOrdersCompletedCount(const std::string& v);
    // Until the app sets its own gate, isAdsAllowed answers with this flag.
    bool getAdsIsUnlocked();
    void setAdsIsUnlocked(bool v);
    std::optional<std::string> getPiggyBankShowIsPending();
    void setPiggyBankShowIsPending(const std::string& v);
    bool getPiggyBankIsPurchased();
    void setPiggyBankIsPurchased(bool v);
    std::int32_t getPiggyBankGemsCollected();
    void setPiggyBankGemsCollected(std::int32_t v);
    std::int32_t getLastPurchasedOfferCycleID();
    void setLastPurchasedOfferCycleID(std::int32_t v);
    std::int32_t getLastPurchasedOfferPositionInCycle();
    void setLastPurchasedOfferPositionInCycle(std::int32_t v);
    void SetPurchasedSOCycleAndPosition(std::pair<std::int32_t, std::int32_t> v);
    bool getPayingOfferIsPending();
    void setPayingOfferIsPending(bool v);

    // ---- known types and props --------------------------------------------------------------
    void ensureKnownPropTypeExists(const std::string& textID);
    void meetChipTypeToPlayer(const std::string& chipTextID);
    bool isChipKnownToPlayer(const std::string& chipTextID);
    std::vector<orm::PlayerKnownChipTypeView> getPlayerKnownChipTypeTextIDs();
    std::vector<orm::PlayerKnownChipTypeView> getPlayerKnownChipTypeTextIDsByHierarchyName(const std::string& h);
    std::vector<std::string> getKnownPropTypeNamesByHierarchyTextID(const std::string& h);
    std::vector<orm::KnownPropType> getAppKnownPropTypes();

    std::int32_t createProp(const std::string& textID);
    std::int32_t createChip(const std::string& chipTextID);
    std::int32_t createLock(const std::string& lockTextID);
    void deleteProp(std::int32_t propID);
    void clearProps();
    // Empty is an ordinary answer for the lookups that return an optional, so test it before
    // reading the view.
    std::optional<orm::PropView> getPropViewByID(std::int32_t propID);
    std::vector<orm::PropView> getAccessableChipsByTextID(const std::string& textID);
    void dumpDBInfo();

    // ---- board cells ------------------------------------------------------------------------
    std::optional<orm::FieldCellView> getFieldCellView(const std::string& layer, std::int32_t row, std::int32_t col);
    std::vector<orm::FieldCellView> getAllLayersFieldCellViews(std::int32_t row, std::int32_t col);
    std::pair<std::vector<orm::FieldCellView>, std::vector<orm::FieldCellView>> getFieldCellViewsForPairLayersAfterSwap(
        std::int32_t srcRow, std::int32_t srcCol, std::int32_t dstRow, std::int32_t dstCol,
        const std::pair<std::string, std::string>& layers);
    std::optional<orm::FieldCellView> getFieldCellViewByPropID(std::int32_t propID);
    std::vector<orm::FieldCellView> getFieldCells(const std::string& layer);
    std::vector<orm::FieldCell> getFreeCells(const std::string& layer);
    // The layer is taken by value, unlike in getFreeCells: the coroutine goes on after a wait,
    // when a string passed by reference might already be gone. The other asynchronous calls own
    // their text arguments for the same reason.
    eng::Task<std::vector<orm::FieldCell>> getFreeCellsAsync(std::string layer);
    std::optional<orm::FieldCell> getFreeCell(const std::string& layer);
    void putPropToField(std::int32_t row, std::int32_t col, const std::string& layer, std::int32_t propID,
                        bool dispatchSignal);
    eng::Task<> putPropToFieldAsync(std::int32_t row, std::int32_t col, std::string layer, std::int32_t propID,
                                    bool dispatchSignal);
    void clearFieldCell(std::int32_t row, std::int32_t col, const std::string& layer, bool dispatchSignal);
    /// Blanks `view` itself (propID 0, no type) and dispatches that same view.
    void clearFieldCell(orm::FieldCellView& view, bool dispatchSignal);
    // The view is a non-const reference, so copy out anything still needed, such as the prop ID,
    // before the call.
    void deleteChipOnField(orm::FieldCellView& view, bool dispatchSignal);
    void deleteLockOnField(orm::FieldCellView& view, bool dispatchSignal);
    eng::Task<> deleteAllPropsByPosWithClearingFieldCells(std::int32_t row, std::int32_t col, bool dispatchSignal);
    eng::Task<> swapPropsBetweenCellsInAllLayers(std::int32_t srcRow, std::int32_t srcCol, std::int32_t dstRow,
                                                 std::int32_t dstCol, std::pair<std::string, std::string> layers);
    /// Takes the view by value: the caller's copy is not blanked across the wait.
    eng::Task<> sellChipOnField(orm::FieldCellView view);
    eng::Task<> undoSellOnField(std::int32_t propID, std::int32_t row, std::int32_t col, std::string layer);
    eng::Task<> deleteSoldProps();
    /// Forces the cell-swap statement form (tests; normally chosen from the SQLite version).
    void setSwapFormForTesting(std::optional<bool> updateFrom) { swapForm_ = updateFrom; }

    // ---- pocket and storehouse --------------------------------------------------------------
    void putPropToPocket(std::int32_t propID, bool instantVisualize);
    // Takes the ID of the pocket entry, while putPropToPocket takes a prop ID. Both are plain
    // integers, so the compiler will not notice a mix-up; getAllChipsInPocket gives the entries to
    // choose from.
    void deleteFromChipInPocket(std::int32_t chipInPocketID);
    std::vector<orm::ChipInPocketView> getAllChipsInPocket();
    std::optional<orm::ChipInPocketView> getTopChipInPocket();
    void setTopChipInPocket(const std::string& chipTextID);
    void putPropToChipInInventory(std::int32_t propID);
    // As with the pocket, this is the entry's own ID and not the prop ID given to
    // putPropToChipInInventory.
    void deleteFromChipInInventory(std::int32_t chipInInventoryID);
    std::vector<orm::ChipInInventoryView> getChipsInInventory();

    // ---- board field ------------------------------------------------------------------------
    void prepareField(const Field& field);

    // ---- timers -----------------------------------------------------------------------------
    std::int32_t createTimerProp(const std::string& prefix);
    std::int32_t CreateAndSaveTimer(const orm::QarnTimer& timer, const std::string& kindName);
    // The timer is passed by non-const reference, so the caller's object may differ after the
    // call.
    void updateTimer(orm::QarnTimer& timer, bool markUpdatedAt);
    // skipTimerID names one timer to leave out, so a caller that already holds a timer can ask for
    // the others on the same prop.
    std::vector<orm::QarnTimer> getTimersByPropIDAndConsumerName(std::int32_t propID, const std::string& name,
                                                                 std::int32_t skipTimerID);
    std::vector<orm::QarnTimer> getAllQarnTimers();
    std::vector<orm::QarnTimer> getAllCompletedQarnTimers();
    std::vector<orm::QarnTimer> getTimersByConsumerType(const std::string& name);
    std::optional<std::string> getTimeConsumerTextIDByID(std::int32_t kindID);
    bool isRestoreEnergyInProgress();
    void destroyTimer(const orm::QarnTimer& timer, bool wasComplete);
    void destroyTimersProp(const orm::QarnTimer& timer);
    /// Kind names, plain (unquoted); each is bound, never spliced.
    void destroyTimerPropsByConsumerNames(const std::vector<std::string>& kindNames);
    /// Deletes the props made for timers of these kinds (createTimerProp) that hold no timer any more.
    void destroyTimerPropsWithoutTimers(const std::vector<std::string>& kindNames);
    void divideTimerInHalf(std::int32_t timerID);
    void timeForward();
    std::vector<orm::QarnTimerModifierView> getTimersModifiers(std::int32_t timerID);
    // The modifier's prop ID comes first and the timer's ID second, here and in
    // removeSpecificModifierFromTimer. Swapped arguments would still compile.
    void addModifierToTimer(std::int32_t modifierPropID, std::int32_t timerID);
    void removeSpecificModifierFromTimer(std::int32_t modifierPropID, std::int32_t timerID);
    void removeAllModifiersFromTimer(std::int32_t timerID);

    // ---- generators and cycles --------------------------------------------------------------
    std::int32_t createGenerator(const std::string& generatorTextID, const propSO::Cycle& cycleSO,
                                 std::int32_t capacity, bool initialRebootWasStarted);
    orm::Cycle getExistentOrCreateNewCycle(const std::string& name);
    std::optional<orm::Cycle> getCycle(const std::string& name);
    void updateCycle(std::int32_t cycleID, std::int32_t position);
    // Works by the generator's row ID, whereas getGeneratorView looks up by prop ID; start from
    // the view when only the prop is known.
    void updadeGeneratorCapacity(std::int32_t generatorRowID, std::int32_t capacity);
    void updadeGeneratorInitialRebootWasStartedFlag(std::int32_t generatorRowID, bool flag);
    std::optional<orm::GeneratorView> getGeneratorView(std::int32_t propID);
    eng::Task<std::optional<orm::GeneratorView>> getGeneratorViewAsync(std::int32_t propID);

    // ---- buildings, tasks, chapters, tutorial steps, schedules -------------------------------
    std::int32_t createBuilding(const std::string& buildingTextID);
    /// The same, with the building's first capacity (a mini-game building's "played" mark).
    std::int32_t createBuilding(const std::string& buildingTextID, std::int32_t capacity);
    std::vector<orm::BuildingView> getAllBuildings();
    std::optional<orm::BuildingView> getBuildingByPropID(std::int32_t propID);
    std::optional<orm::BuildingView> getBuildingByTextID(const std::string& textID);
    void deleteBuildingByPropID(std::int32_t propID);
    // The record is const here, so change the caller's copy first and pass it afterwards. The four
    // building updates each cover one aspect; a change to two of them takes two calls.
    void updateBuildingCapacity(const orm::Building& b);
    void updateBuildingEnergyAmount(const orm::Building& b);
    void updateBuildingCyclePosition(const orm::Building& b);
    void updateBulidingMinigameWasShown(const orm::Building& b);

    void insertTask(const orm::Task& t);
    void updateTask(const orm::Task& t);
    void deleteTask(const orm::Task& t);
    std::optional<orm::Task> getTask(const std::string& textID);
    std::vector<orm::Task> getAllTasks();
    std::vector<orm::Task> getAllTasksWithoutActivators();
    void insertChapter(const orm::Chapter& c);
    void updateChapter(const orm::Chapter& c);
    void deleteChapter(const orm::Chapter& c);
    std::optional<orm::Chapter> getChapter(const std::string& textID);
    std::vector<orm::Chapter> getAllChapters();

    // The two flags are in the order available, completed, the same as in
    // updateTutorialStepAvailabilityAndCompletion. Both are bool, so a swap goes unnoticed.
    void insertTutorialStep(const std::string& textID, bool available, bool completed);
    void insertTutorialStep(const orm::TutorialStep& s);
    void updateTutorialStepAvailability(const std::string& textID, bool v);
    void updateTutorialStepCompletion(const std::string& textID, bool v);
    void updateTutorialStepAvailabilityAndCompletion(const std::string& textID, bool available, bool completed);
    void updateTutorialStep(const orm::TutorialStep& s);
    void deleteTutorialStep(const std::string& textID);
    void deleteTutorialStep(const orm::TutorialStep& s);
    void deleteAllTutorialSteps();
    std::optional<orm::TutorialStep> getTutorialStep(const std::string& textID);
    std::vector<orm::TutorialStep> getAllTutorialSteps();

    std::vector<orm::Schedule> getSchedules(orm::Schedule::ACTORS actor);
    // Narrows the list further by activator; the form above filters by actor alone.
    std::vector<orm::Schedule> getSchedules(orm::Schedule::ACTORS actor, orm::Schedule::ACTIVATORS activator);
    void deleteSchedule(const orm::Schedule& s);

    // ---- shop states and special events -----------------------------------------------------
    std::optional<orm::ConsumableView> getExistentConsumable(const std::string& offerTextID);
    std::optional<orm::ConsumableView> getExistentOrCreateNewConsumable(const std::string& offerTextID,
                                                                        const std::string& productTextID,
                                                                        std::int32_t amount);
    void updateConsumable(std::int32_t propID, std::int32_t amount, bool isNew);
    std::optional<orm::ShopOfferStateView> getExistentShopOfferState(const std::string& offerTextID);
    std::optional<orm::ShopOfferStateView> getExistentOrCreateNewShopOfferState(const std::string& offerTextID,
                                                                                const std::string& productTextID,
                                                                                std::int32_t adsAmount, bool isNew,
                                                                                bool isOnSale);
    // isNew comes before isOnSale, as in getExistentOrCreateNewShopOfferState. To touch only one
    // of them, use the single-flag calls below, which need no knowledge of the other's current
    // value.
    void updateShopOfferState(std::int32_t propID, bool isNew, bool isOnSale);
    void updateIsNewOfShopOfferState(std::int32_t propID, bool v);
    void updateIsOnSaleOfShopOfferState(std::int32_t propID, bool v);
    void updateAmountAvailableForAdsOfShopOfferState(std::int32_t propID, std::int32_t v);

    std::int32_t createSpecialEvent(const std::string& textID);
    void deleteSpecialEvent(std::int32_t propID);
    void setSpecialEventMergeCounter(const std::string& textID, std::int32_t v);
    void setSpecialEventExperience(const std::string& textID, std::int32_t v);
    void setSpecialEventLevel(const std::string& textID, std::int32_t v);
    std::vector<orm::SpecialEvent> getAllSpecialEvents();
    std::optional<orm::SpecialEvent> getSpecialEvent(const std::string& textID);
    // The argument's type picks the lookup: an integer goes by prop ID, a string by text ID.
    std::optional<orm::SpecialEvent> getSpecialEvent(std::int32_t propID);
    eng::Task<std::int32_t> createSpecialEventAsync(std::string textID);
    eng::Task<> deleteSpecialEventAsync(std::int32_t propID);
    eng::Task<> setSpecialEventMergeCounterAsync(std::string textID, std::int32_t v);
    eng::Task<> setSpecialEventExperienceAsync(std::string textID, std::int32_t v);
    eng::Task<> setSpecialEventLevelAsync(std::string textID, std::int32_t v);
    eng::Task<std::vector<orm::SpecialEvent>> getAllSpecialEventsAsync();
    eng::Task<std::optional<orm::SpecialEvent>> getSpecialEventAsync(std::string textID);
    eng::Task<std::optional<orm::SpecialEvent>> getSpecialEventAsync(std::int32_t propID);

private:
    // Throws std::logic_error when no save is open. Do not keep the reference across a wait,
    // because the save behind it may have been replaced by then; call this again instead.
    eng::sql::Connection& sql();
    DBManager& manager();
    /// One frame's wait, then a check that the save is still the one the caller started on.
    eng::Task<> yieldOnce();
    // decimal and setDecimal are the number form of the text variables, as flag and setFlag are
    // the yes-or-no form.
    std::int32_t decimal(DBVar v);
    void setDecimal(DBVar v, std::int32_t value);
    bool flag(DBVar v);
    void setFlag(DBVar v, bool value);
    // The reference points at cached data that popPlayerProfile and a rollback throw away, so do
    // not hold it past either.
    std::map<std::int32_t, std::int32_t>& boostedGens();
    void storeBoostedGens();
    void dispatchCell(const std::string& layer, std::int32_t row, std::int32_t col);
    // Runs from the rollback signal. It restores the profile copy if there is one, drops the
    // cached boost counts, and sends the refresh signal in either case.
    void onUnitRolledBack();

    // The cached profile. It may be ahead of the stored row, and is replaced as a whole by create,
    // popPlayerProfile and a rollback.
    orm::PlayerProfile pp_;
    // Empty means not loaded, which differs from a loaded map without entries. It is reset
    // whenever the save's contents may no longer match it.
    std::optional<std::map<std::int32_t, std::int32_t>> boostedGens_;
    std::uint64_t boostedGeneration_ = 0;
    // Empty leaves the choice of statement form to the SQLite version; a value forces one form.
    std::optional<bool> swapForm_;
    // Taken at each action's start and cleared by a rollback. A successful action leaves it in
    // place, and the next start overwrites it.
    std::optional<orm::PlayerProfile> ppAtActionStart_;
    // Declared last, so these are destroyed before the fields their callbacks use.
    eng::Connection actionStarted_, rolledBack_;
};

}  // namespace quorbel::qarn::db
