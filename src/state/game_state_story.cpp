// Generators and cycles, buildings, tasks, chapters, tutorial steps, schedules, shop states and
// special events.
#include <fmt/format.h>

#include "state/config/records.hpp"
#include "state/db_manager.hpp"
#include "state/game_state.hpp"

namespace quorbel::qarn::db {

using eng::sql::Row;
using eng::sql::Transaction;

namespace orm {

namespace {
// Stores the progress side of a game: generators and their cycles, buildings, tasks, chapters,
// tutorial steps, schedules, shop states and special events. Generators, buildings, shop states
// and special events each own a Prop row, so their create methods first call createProp and then
// insert their own row with that propID in the same transaction. Tasks, chapters and tutorial
// steps are plain rows keyed by textID. Reads go through small functions that turn a row into a
// record, and a single record that isn't found comes back as nullopt.
const char* tf(bool b) { return b ? "True" : "False"; }
}  // namespace

// The flags go through tf because fmt would print a bool in lower case, as "true" or "false".
std::string Task::toString() const {
    return fmt::format("{0} ( textID:{1}, isAvailable:{2}, isCompleted:{3} )", "quorbel.qarn.db.orm.Task", textID,
                       tf(isAvailable), tf(isCompleted));
}
std::string Chapter::toString() const {
    return fmt::format("{0} ( textID:{1}, isAvailable:{2}, isCompleted:{3} )", "quorbel.qarn.db.orm.Chapter", textID,
                       tf(isAvailable), tf(isCompleted));
}
std::string TutorialStep::toString() const {
    return fmt::format("{0} ( textID:{1}, isAvailable:{2}, isCompleted:{3} )", "quorbel.qarn.db.orm.TutorialStep",
                       textID, tf(isAvailable), tf(isCompleted));
}

// The enum value is the index, so the strings must stay in the order of the enumerators.
// getSchedules compares these names with the stored actor column; a changed spelling would no
// longer match rows already saved.
const char* Schedule::name(ACTORS a) {
    static const char* n[] = {"MergeSystem", "ShopSystem", "MetaSystem"};
    return n[static_cast<int>(a)];
}
// Follows the same index rule. knownAction compares stored actions with these strings, so they
// have to match the saved text exactly.
const char* Schedule::name(ACTIONS a) {
    static const char* n[] = {"PutChipsIntoPocket", "RefreshEnergyBlockStates", "BuildStorehouseIfPartiallyBuilded"};
    return n[static_cast<int>(a)];
}
// Gives the same name for any activator, which is why the parameter is unnamed.
const char* Schedule::name(ACTIVATORS) { return "Configure"; }

// Turns the stored action text back into the enum by trying each name in turn. The bound of 3 must
// grow with the array in name(ACTIONS), or a new action would come back as nullopt. Text that
// matches no name gives nullopt too, so callers must be ready for rows they can't carry out.
std::optional<Schedule::ACTIONS> Schedule::knownAction() const {
    for (int i = 0; i < 3; ++i)
        if (action == name(static_cast<ACTIONS>(i))) return static_cast<ACTIONS>(i);
    return std::nullopt;
}

// Missing arguments print as nothing between the brackets, the same as empty ones.
std::string Schedule::toString() const {
    return fmt::format("Schedule[ ID:{0} {1}.{2}#{3} ( {4} ) ]", ID, actor, activator, action, arguments.value_or(""));
}

}  // namespace orm

namespace {

// ID is the Generator row's own id, which the queries select as rowid; propID is the id of its
// Prop. The two are separate numbers and must not be mixed up in the update methods.
orm::GeneratorView generatorFrom(const Row& r) {
    orm::GeneratorView g;
    g.ID = r.getInt("ID");
    g.propID = r.getInt("propID");
    g.textID = r.getText("textID");
    g.capacity = r.getInt("capacity");
    g.initialRebootWasStarted = r.getBool("initialRebootWasStarted");
    return g;
}

// The values are matched to the record's fields by position, so this list has to follow the order
// in which orm::Cycle declares them.
orm::Cycle cycleFrom(const Row& r) {
    return {r.getInt("ID"), r.getText("textID"), r.getInt("position"), r.getText("createdAt")};
}

// Only energyAmount is read with a fallback of 0; the other columns are expected to hold a value.
orm::BuildingView buildingFrom(const Row& r) {
    orm::BuildingView b;
    b.ID = r.getInt("ID");
    b.propID = r.getInt("propID");
    b.textID = r.getText("textID");
    b.cyclePosition = r.getInt("cyclePosition");
    b.capacity = r.getInt("capacity");
    b.energyAmount = r.intOr0("energyAmount");
    return b;
}

// Serves the records that share textID and the two flags: Task, Chapter and TutorialStep. Any
// further field of the type keeps its default.
template <class T>
T flagsFrom(const Row& r) {
    T t;
    t.textID = r.getText("textID");
    t.isAvailable = r.getBool("isAvailable");
    t.isCompleted = r.getBool("isCompleted");
    return t;
}

orm::Task taskFrom(const Row& r) {
    auto t = flagsFrom<orm::Task>(r);
    // The column is looked for first, so a row without it still gives a task, with characterTextID
    // left at its default.
    if (r.has("characterTextID")) t.characterTextID = r.getOptText("characterTextID");
    return t;
}

// Filled by position as well: textID, propID, mergeCounter, experience, level. Three of these are
// counters of the same type, so a swapped pair would compile and go unnoticed.
orm::SpecialEvent eventFrom(const Row& r) {
    return {r.getText("textID"), r.getInt("propID"), r.getInt("mergeCounter"), r.getInt("experience"),
            r.getInt("level")};
}

// Common start of the building queries. It ends with a space so that a where or order by clause
// can be added directly. The joins leave out a building whose prop is gone.
constexpr const char* kBuildingView =
    "select b.rowid ID, b.propID, kpt.textID, b.cyclePosition, b.capacity, b.energyAmount from Building b join Prop p "
    "on p.ID = b.propID join KnownPropType kpt on kpt.ID = p.propTypeID ";

}  // namespace

// ---- generators and cycles -----------------------------------------------------------------

std::int32_t GameState::createGenerator(const std::string& generatorTextID, const propSO::Cycle& cycleSO,
                                        std::int32_t capacity, bool initialRebootWasStarted) {
    // The prop, the cycle, the generator row and the reset of an old boost belong to one
    // transaction. The result is the propID, which getGeneratorView takes, not the Generator row's
    // id; 0 means that no prop could be made, and it is returned before the commit.
    Transaction tx(sql());
    const auto propID = createProp(generatorTextID);
    if (propID == 0) return 0;
    // Looked up by name every time: a kept row id may belong to a save that was replaced or rolled back.
    cycleSO.cycleID = getExistentOrCreateNewCycle(cycleSO.name).ID;
    // Stores a reference to the cycle, so generators made with the same cycle name share one row
    // and one position.
    sql().runWith("insert into Generator(propID, cycleID, capacity, initialRebootWasStarted) values (?, ?, ?, ?);",
                  propID, cycleSO.cycleID, capacity, initialRebootWasStarted);
    // Prop ids are reused: a boost left by a deleted generator with this id is not the new one's.
    if (getGenBoostedAdsCount(propID) != 0) setGenBoostedAdsCount(propID, "0");
    tx.commit();
    return propID;
}

// Inserting first and selecting after gives one path for old and new names. A new cycle starts at
// position 0, while a stored one is skipped by the insert and keeps its position. The exception in
// the case of no row also stops createGenerator before its commit.
orm::Cycle GameState::getExistentOrCreateNewCycle(const std::string& name) {
    sql().runWith("insert or ignore into Cycle ( textID, position, createdAt) values ( ?, 0, datetime('now'))", name);
    const auto rows = sql().queryWith("select * FROM Cycle where textID=?", name);
    if (rows.empty()) throw std::out_of_range("no cycle row named " + name);
    return cycleFrom(rows.front());
}

// Only looks up; unlike getExistentOrCreateNewCycle it adds no row for an unknown name.
std::optional<orm::Cycle> GameState::getCycle(const std::string& name) {
    const auto rows = sql().queryWith("select * FROM Cycle where textID=?", name);
    if (rows.empty()) return std::nullopt;
    return cycleFrom(rows.front());
}

// Sets the position as given, with no wrap or range check here. Every generator that refers to
// this cycle sees the new value.
void GameState::updateCycle(std::int32_t cycleID, std::int32_t position) {
    sql().runWith("update Cycle set position = ? where ID = ?", position, cycleID);
}

// Wants GeneratorView::ID, not the propID. For a generator in row 3 with prop 40, pass 3; passing
// 40 would change another generator or none.
void GameState::updadeGeneratorCapacity(std::int32_t generatorRowID, std::int32_t capacity) {
    sql().runWith("update Generator set capacity = ? where rowid = ?", capacity, generatorRowID);
}

void GameState::updadeGeneratorInitialRebootWasStartedFlag(std::int32_t generatorRowID, bool flag) {
    sql().runWith("update Generator set initialRebootWasStarted = ? where rowid = ?", flag, generatorRowID);
}

// A prop that exists but has no Generator row gives nullopt, so this also tells whether a prop is
// a generator.
std::optional<orm::GeneratorView> GameState::getGeneratorView(std::int32_t propID) {
    const auto rows = sql().queryWith(
        "select g.rowid ID, g.propID, k.textID, g.capacity, g.initialRebootWasStarted from Prop p join Generator g on "
        "g.propID = p.ID join KnownPropType k on k.ID = p.propTypeID where p.ID = ? limit 1",
        propID);
    if (rows.empty()) return std::nullopt;
    return generatorFrom(rows.front());
}

eng::Task<std::optional<orm::GeneratorView>> GameState::getGeneratorViewAsync(std::int32_t propID) {
    co_await yieldOnce();
    // Checked after the yield, because the state may have changed while the coroutine was
    // suspended. The caller gets the same nullopt as for a prop that is no generator.
    if (!isSyncReady()) co_return std::nullopt;
    co_return getGeneratorView(propID);
}

// ---- buildings -----------------------------------------------------------------------------

std::int32_t GameState::createBuilding(const std::string& buildingTextID) { return createBuilding(buildingTextID, 0); }

std::int32_t GameState::createBuilding(const std::string& buildingTextID, std::int32_t capacity) {
    // Prop and building row are committed together. A building starts at cycle position 0 with no
    // energy, and the position is its own, not shared as with generators. Returns the propID, or 0
    // if no prop was made.
    Transaction tx(sql());
    const auto propID = createProp(buildingTextID);
    if (propID == 0) return 0;
    sql().runWith("insert into Building (propID, cyclePosition, capacity, energyAmount) values (?, 0, ?, 0)", propID,
                  capacity);
    tx.commit();
    return propID;
}

std::vector<orm::BuildingView> GameState::getAllBuildings() {
    std::vector<orm::BuildingView> out;
    // "order by 2" means the second selected column, now propID; moving columns in kBuildingView
    // would change the sorting.
    for (const auto& r : sql().query(std::string(kBuildingView) + "order by 2")) out.push_back(buildingFrom(r));
    return out;
}

std::optional<orm::BuildingView> GameState::getBuildingByPropID(std::int32_t propID) {
    const auto rows = sql().queryWith(std::string(kBuildingView) + "where p.ID = ?", propID);
    if (rows.empty()) return std::nullopt;
    return buildingFrom(rows.front());
}

// Several buildings may have the same type; this returns the one with the lowest rowid.
std::optional<orm::BuildingView> GameState::getBuildingByTextID(const std::string& textID) {
    const auto rows = sql().queryWith(std::string(kBuildingView) + "where kpt.textID = ? order by b.rowid", textID);
    if (rows.empty()) return std::nullopt;
    return buildingFrom(rows.front());
}

// Deletes the prop, and as the building queries join on Prop, the building no longer shows up in
// them.
void GameState::deleteBuildingByPropID(std::int32_t propID) { deleteProp(propID); }

// Each of these updates writes a single column, found by propID. Other fields changed in `b`
// aren't stored, so a change of both capacity and energy takes two calls.
void GameState::updateBuildingCapacity(const orm::Building& b) {
    sql().runWith("update Building set capacity = ? where propID = ?", b.capacity, b.propID);
}
void GameState::updateBuildingEnergyAmount(const orm::Building& b) {
    sql().runWith("update Building set energyAmount = ? where propID = ?", b.energyAmount, b.propID);
}
void GameState::updateBuildingCyclePosition(const orm::Building& b) {
    sql().runWith("update Building set cyclePosition = ? where propID = ?", b.cyclePosition, b.propID);
}
// Has no column of its own: what gets stored is b.capacity, so the caller must set that field
// first.
void GameState::updateBulidingMinigameWasShown(const orm::Building& b) { updateBuildingCapacity(b); }

// ---- tasks and chapters --------------------------------------------------------------------

void GameState::insertTask(const orm::Task& t) {
    sql().runWith("insert into Task (textID, isAvailable, isCompleted, characterTextID) values (?, ?, ?, ?)", t.textID,
                  t.isAvailable, t.isCompleted, t.characterTextID);
}
// The row is found by textID, so a task can't be renamed this way. All three other columns are
// overwritten, so start from a record that was read, not from one filled in part. An unknown
// textID changes nothing and isn't reported.
void GameState::updateTask(const orm::Task& t) {
    sql().runWith("update Task set isAvailable = ?, isCompleted = ?, characterTextID = ? where textID = ?",
                  t.isAvailable, t.isCompleted, t.characterTextID, t.textID);
}
void GameState::deleteTask(const orm::Task& t) { sql().runWith("delete from Task where textID = ?", t.textID); }

std::optional<orm::Task> GameState::getTask(const std::string& textID) {
    const auto rows = sql().queryWith("select * from Task where textID = ?", textID);
    if (rows.empty()) return std::nullopt;
    return taskFrom(rows.front());
}

std::vector<orm::Task> GameState::getAllTasks() {
    std::vector<orm::Task> out;
    for (const auto& r : sql().query("select * from Task order by rowid")) out.push_back(taskFrom(r));
    return out;
}

// Drops tasks with "activator" anywhere in the textID and keeps the order of the rest. The search
// is case-sensitive: "shop_activator_2" goes, "Activator" stays.
std::vector<orm::Task> GameState::getAllTasksWithoutActivators() {
    auto all = getAllTasks();
    std::erase_if(all, [](const orm::Task& t) { return t.textID.find("activator") != std::string::npos; });
    return all;
}

void GameState::insertChapter(const orm::Chapter& c) {
    sql().runWith("insert into Chapter (textID, isAvailable, isCompleted) values (?, ?, ?)", c.textID, c.isAvailable,
                  c.isCompleted);
}
// Writes both flags together, so pass the current value of the one that isn't meant to change.
void GameState::updateChapter(const orm::Chapter& c) {
    sql().runWith("update Chapter set isAvailable = ?, isCompleted = ? where textID = ?", c.isAvailable, c.isCompleted,
                  c.textID);
}
void GameState::deleteChapter(const orm::Chapter& c) {
    sql().runWith("delete from Chapter where textID = ?", c.textID);
}

std::optional<orm::Chapter> GameState::getChapter(const std::string& textID) {
    const auto rows = sql().queryWith("select * from Chapter where textID = ?", textID);
    if (rows.empty()) return std::nullopt;
    return flagsFrom<orm::Chapter>(rows.front());
}

// Rowid order means the order of insertion as long as rows are only added.
std::vector<orm::Chapter> GameState::getAllChapters() {
    std::vector<orm::Chapter> out;
    for (const auto& r : sql().query("select * from Chapter order by rowid")) out.push_back(flagsFrom<orm::Chapter>(r));
    return out;
}

// ---- tutorial steps ------------------------------------------------------------------------

void GameState::insertTutorialStep(const std::string& textID, bool available, bool completed) {
    // A step that conflicts with a stored one is skipped and keeps its flags, so repeating the
    // call doesn't reset a completed step. The overload that takes a record uses a plain insert,
    // where a conflict is an error.
    sql().runWith("insert or ignore into TutorialStep (textID, isAvailable, isCompleted)\nvalues (?,?,?)", textID,
                  available, completed);
}
void GameState::insertTutorialStep(const orm::TutorialStep& s) {
    sql().runWith("insert into TutorialStep (textID, isAvailable, isCompleted) values (?, ?, ?)", s.textID,
                  s.isAvailable, s.isCompleted);
}
// Touches one flag only, so the stored completion needn't be known to the caller.
void GameState::updateTutorialStepAvailability(const std::string& textID, bool v) {
    sql().runWith("update TutorialStep set isAvailable = ? where textID = ?", v, textID);
}
void GameState::updateTutorialStepCompletion(const std::string& textID, bool v) {
    sql().runWith("update TutorialStep set isCompleted = ? where textID = ?", v, textID);
}
// Sets both flags in one statement, so no reader sees one changed without the other. A step that
// isn't stored yet is not created.
void GameState::updateTutorialStepAvailabilityAndCompletion(const std::string& textID, bool available, bool completed) {
    sql().runWith("update TutorialStep set isAvailable = ?, isCompleted = ? where textID = ?", available, completed,
                  textID);
}
void GameState::updateTutorialStep(const orm::TutorialStep& s) {
    updateTutorialStepAvailabilityAndCompletion(s.textID, s.isAvailable, s.isCompleted);
}
void GameState::deleteTutorialStep(const std::string& textID) {
    sql().runWith("delete from TutorialStep where textID = ?", textID);
}
void GameState::deleteTutorialStep(const orm::TutorialStep& s) { deleteTutorialStep(s.textID); }
// Empties the table; steps have to be inserted again before the update methods have any effect.
void GameState::deleteAllTutorialSteps() { sql().run("delete from TutorialStep"); }

std::optional<orm::TutorialStep> GameState::getTutorialStep(const std::string& textID) {
    const auto rows = sql().queryWith("select * from TutorialStep where textID = ?", textID);
    if (rows.empty()) return std::nullopt;
    return flagsFrom<orm::TutorialStep>(rows.front());
}

std::vector<orm::TutorialStep> GameState::getAllTutorialSteps() {
    std::vector<orm::TutorialStep> out;
    for (const auto& r : sql().query("select * from TutorialStep order by rowid"))
        out.push_back(flagsFrom<orm::TutorialStep>(r));
    return out;
}

// ---- schedules -----------------------------------------------------------------------------

namespace {
// Columns are read by name, so their order in the table doesn't matter, but the order of the
// values here must be that of the fields in orm::Schedule. A null in arguments stays an empty
// optional and can be told from empty text.
std::vector<orm::Schedule> schedulesFrom(const eng::sql::Result& rows) {
    std::vector<orm::Schedule> out;
    for (const auto& r : rows)
        out.push_back({r.getInt("ID"), r.getText("actor"), r.getText("action"), r.getOptText("arguments"),
                       r.getText("activator")});
    return out;
}
}  // namespace

// The table is named with its schema, gsDB, so the row comes from the database attached under that
// name; deleteSchedule uses the same prefix, and its ID is valid only there. Rows with an unknown
// action are returned as well, and knownAction sorts them out.
std::vector<orm::Schedule> GameState::getSchedules(orm::Schedule::ACTORS actor) {
    return schedulesFrom(
        sql().queryWith("select * from gsDB.Schedule where actor = ? order by ID", orm::Schedule::name(actor)));
}

std::vector<orm::Schedule> GameState::getSchedules(orm::Schedule::ACTORS actor, orm::Schedule::ACTIVATORS activator) {
    return schedulesFrom(sql().queryWith("select * from gsDB.Schedule where actor = ? and activator = ? order by ID",
                                         orm::Schedule::name(actor), orm::Schedule::name(activator)));
}

// Only s.ID counts; the other fields aren't compared with the row.
void GameState::deleteSchedule(const orm::Schedule& s) {
    sql().runWith("delete from gsDB.Schedule where ID = ?", s.ID);
}

// ---- shop states ---------------------------------------------------------------------------

std::optional<orm::ConsumableView> GameState::getExistentConsumable(const std::string& offerTextID) {
    // KnownPropType is joined twice: `ko` is the type of the consumable's own prop and names the
    // offer, `kp` is found through productTypeID and names the product. If an offer has more than
    // one row, the oldest rowid is taken.
    const auto rows = sql().queryWith(
        "select c.propID, ko.textID offerTextID, kp.textID productTextID, c.amount, c.isNew from Consumable c join "
        "Prop p on p.ID = c.propID join KnownPropType ko on ko.ID = p.propTypeID join KnownPropType kp on kp.ID = "
        "c.productTypeID where ko.textID = ? order by c.rowid limit 1",
        offerTextID);
    if (rows.empty()) return std::nullopt;
    const auto& r = rows.front();
    orm::ConsumableView v;
    v.propID = r.getInt("propID");
    v.offerTextID = r.getText("offerTextID");
    v.productTextID = r.getText("productTextID");
    v.amount = r.getInt("amount");
    v.isNew = r.getBool("isNew");
    return v;
}

std::optional<orm::ConsumableView> GameState::getExistentOrCreateNewConsumable(const std::string& offerTextID,
                                                                               const std::string& productTextID,
                                                                               std::int32_t amount) {
    // A stored consumable is returned as it is, and the product and amount passed in are ignored.
    // Use updateConsumable to change it.
    if (auto existing = getExistentConsumable(offerTextID)) return existing;
    Transaction tx(sql());
    // Must precede the insert, which looks up productTypeID by this name. The offer's type needs
    // no such call, since createProp makes sure of it.
    ensureKnownPropTypeExists(productTextID);
    const auto propID = createProp(offerTextID);
    const auto ch = sql().runWith(
        "insert into Consumable (propID, productTypeID, amount) values (?, (select ID from KnownPropType where textID "
        "= ? limit 1), ?)",
        propID, productTextID, amount);
    // Leaves before the commit, so a prop without its consumable isn't committed.
    if (ch.changes != 1 || ch.lastInsertRowid == 0) return std::nullopt;
    tx.commit();
    // Read back instead of built from the arguments, because isNew isn't part of the insert and
    // its value comes from the table.
    return getExistentConsumable(offerTextID);
}

void GameState::updateConsumable(std::int32_t propID, std::int32_t amount, bool isNew) {
    sql().runWith("update Consumable set amount = ?, isNew = ? where propID = ?", amount, isNew, propID);
}

std::optional<orm::ShopOfferStateView> GameState::getExistentShopOfferState(const std::string& offerTextID) {
    // Built like the consumable query: the prop's type is the offer, productTypeID leads to the
    // product.
    const auto rows = sql().queryWith(
        "select sos.propID, ko.textID offerTextID, kp.textID productTextID, sos.isNew, sos.isOnSale, "
        "sos.amountAvailableForAds from ShopOfferState sos join Prop p on p.ID = sos.propID join KnownPropType ko on "
        "ko.ID = p.propTypeID join KnownPropType kp on kp.ID = sos.productTypeID where ko.textID = ? order by "
        "sos.rowid limit 1",
        offerTextID);
    if (rows.empty()) return std::nullopt;
    const auto& r = rows.front();
    orm::ShopOfferStateView v;
    v.propID = r.getInt("propID");
    v.offerTextID = r.getText("offerTextID");
    v.productTextID = r.getText("productTextID");
    v.isNew = r.getBool("isNew");
    v.isOnSale = r.getBool("isOnSale");
    v.amountAvailableForAds = r.getInt("amountAvailableForAds");
    return v;
}

std::optional<orm::ShopOfferStateView> GameState::getExistentOrCreateNewShopOfferState(const std::string& offerTextID,
                                                                                       const std::string& productTextID,
                                                                                       std::int32_t adsAmount,
                                                                                       bool isNew, bool isOnSale) {
    // As with consumables, an existing state wins and all other arguments are ignored, so a
    // changed ads amount or flag isn't applied here.
    if (auto existing = getExistentShopOfferState(offerTextID)) return existing;
    Transaction tx(sql());
    ensureKnownPropTypeExists(productTextID);
    const auto propID = createProp(offerTextID);
    // The values are bound in the order of the column list, with the flags before the ads amount,
    // while the method takes the ads amount first. Keep this in mind when adding a column: a wrong
    // order would still run.
    const auto ch = sql().runWith(
        "insert into ShopOfferState (propID, productTypeID, isNew, isOnSale, amountAvailableForAds) values (?, "
        "(select ID from KnownPropType where textID = ? limit 1), ?, ?, ?)",
        propID, productTextID, isNew, isOnSale, adsAmount);
    if (ch.changes != 1 || ch.lastInsertRowid == 0) return std::nullopt;
    tx.commit();
    return getExistentShopOfferState(offerTextID);
}

// Leaves amountAvailableForAds alone; that has its own update method. The key is the propID of the
// offer's state, as found in the view.
void GameState::updateShopOfferState(std::int32_t propID, bool isNew, bool isOnSale) {
    sql().runWith("update ShopOfferState set isNew = ?, isOnSale = ? where propID = ?", isNew, isOnSale, propID);
}
void GameState::updateIsNewOfShopOfferState(std::int32_t propID, bool v) {
    sql().runWith("update ShopOfferState set isNew = ? where propID = ?", v, propID);
}
void GameState::updateIsOnSaleOfShopOfferState(std::int32_t propID, bool v) {
    sql().runWith("update ShopOfferState set isOnSale = ? where propID = ?", v, propID);
}
void GameState::updateAmountAvailableForAdsOfShopOfferState(std::int32_t propID, std::int32_t v) {
    sql().runWith("update ShopOfferState set amountAvailableForAds = ? where propID = ?", v, propID);
}

// ---- special events ------------------------------------------------------------------------

std::int32_t GameState::createSpecialEvent(const std::string& textID) {
    Transaction tx(sql());
    // All events share the one prop type "SpecialEvent"; the event's own name is kept only in the
    // SpecialEvent row. So a search for props by the event's textID finds nothing.
    const auto propID = createProp("SpecialEvent");
    if (propID == 0) return 0;
    // The counters aren't set here and start with the values the table gives them.
    sql().runWith("insert into SpecialEvent (textID, propID) values ( ?, ? );", textID, propID);
    // Prop ids are reused: a new event must not be born finished.
    if (getFinishedSpecialEventPropId() == propID) setFinishedSpecialEventPropId(0);
    tx.commit();
    return propID;
}

// Takes the prop id returned by createSpecialEvent, while the setters below find the event by
// textID.
void GameState::deleteSpecialEvent(std::int32_t propID) { deleteProp(propID); }

// Stores the value as given and doesn't add to the old one: to count one more merge, the caller
// reads 4 and passes 5. The setters for experience and level work the same way.
void GameState::setSpecialEventMergeCounter(const std::string& textID, std::int32_t v) {
    sql().runWith("update SpecialEvent set mergeCounter = ? where textID = ?;", v, textID);
}
void GameState::setSpecialEventExperience(const std::string& textID, std::int32_t v) {
    sql().runWith("update SpecialEvent set experience = ? where textID = ?;", v, textID);
}
void GameState::setSpecialEventLevel(const std::string& textID, std::int32_t v) {
    sql().runWith("update SpecialEvent set level = ? where textID = ?;", v, textID);
}

std::vector<orm::SpecialEvent> GameState::getAllSpecialEvents() {
    std::vector<orm::SpecialEvent> out;
    for (const auto& r : sql().query("select * from SpecialEvent order by rowid;")) out.push_back(eventFrom(r));
    return out;
}

// Picked by argument type: text looks up the event's name, a number its propID.
std::optional<orm::SpecialEvent> GameState::getSpecialEvent(const std::string& textID) {
    const auto rows = sql().queryWith("select * from SpecialEvent where textID = ?;", textID);
    if (rows.empty()) return std::nullopt;
    return eventFrom(rows.front());
}

std::optional<orm::SpecialEvent> GameState::getSpecialEvent(std::int32_t propID) {
    const auto rows = sql().queryWith("select * from SpecialEvent where propID = ?;", propID);
    if (rows.empty()) return std::nullopt;
    return eventFrom(rows.front());
}

// The async versions yield once and then call the plain method. Text is taken by value, so it
// outlives the caller's string while the coroutine is suspended.
eng::Task<std::int32_t> GameState::createSpecialEventAsync(std::string textID) {
    co_await yieldOnce();
    co_return createSpecialEvent(textID);
}
eng::Task<> GameState::deleteSpecialEventAsync(std::int32_t propID) {
    co_await yieldOnce();
    deleteSpecialEvent(propID);
}
// The value is fixed at the call but written after the yield, so a counter read before it may be
// out of date by then; the write that runs last wins.
eng::Task<> GameState::setSpecialEventMergeCounterAsync(std::string textID, std::int32_t v) {
    co_await yieldOnce();
    setSpecialEventMergeCounter(textID, v);
}
eng::Task<> GameState::setSpecialEventExperienceAsync(std::string textID, std::int32_t v) {
    co_await yieldOnce();
    setSpecialEventExperience(textID, v);
}
eng::Task<> GameState::setSpecialEventLevelAsync(std::string textID, std::int32_t v) {
    co_await yieldOnce();
    setSpecialEventLevel(textID, v);
}
// The list shows the events at the time the coroutine resumes, not at the time of the call.
eng::Task<std::vector<orm::SpecialEvent>> GameState::getAllSpecialEventsAsync() {
    co_await yieldOnce();
    co_return getAllSpecialEvents();
}
eng::Task<std::optional<orm::SpecialEvent>> GameState::getSpecialEventAsync(std::string textID) {
    co_await yieldOnce();
    co_return getSpecialEvent(textID);
}
eng::Task<std::optional<orm::SpecialEvent>> GameState::getSpecialEventAsync(std::int32_t propID) {
    co_await yieldOnce();
    co_return getSpecialEvent(propID);
}

}  // namespace quorbel::qarn::db
