// Props, known types, board cells, the pocket, the storehouse and the board's cells.
#include "engine/core/log.hpp"
#include "state/config/field.hpp"
#include "state/db_manager.hpp"
#include "state/game_state.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::db {

using eng::sql::Row;
using eng::sql::Transaction;
using orm::FieldCellView;

namespace {

// Reads and writes the board, the pocket and the storehouse through SQL statements on the handle
// that sql() gives. A Prop row is one thing of a KnownPropType; cell, pocket and inventory rows
// point to it by propID, and an id of 0 in C++ stands for null in a cell. prepareField has to
// create the layers and cells before props can be placed, since placing only updates cells that
// exist. Cell changes are written first and signalled after, so a listener that queries the tables
// finds the new state. The views sent are mostly built by viewFrom from query rows.
FieldCellView viewFrom(const Row& r) {
    FieldCellView v;
    v.propID = r.intOr0("propID");
    v.rowNumber = r.intOr0("rowNumber");
    v.colNumber = r.intOr0("colNumber");
    v.layerID = r.intOr0("layerID");
    v.propTypeTextID = r.textOrEmpty("propTypeTextID");
    v.layerTextID = r.textOrEmpty("layerTextID");
    return v;
}

// Turns a layer's name into its id inside a larger statement, and adds one placeholder there, so
// the name must be bound at that position. An unknown name gives null, and comparing layerID with
// null matches no row, so such an update changes nothing.
constexpr const char* kLayerOf = "(select ID from FieldLayer where textID = ?)";

}  // namespace

// ---- known types ---------------------------------------------------------------------------

void GameState::ensureKnownPropTypeExists(const std::string& textID) {
    // A row that conflicts with a stored one is skipped without an error, so a known type keeps
    // its ID and its first createdAt.
    sql().runWith("insert or ignore into KnownPropType (textID, createdAt) values (?, datetime('now'))", textID);
}

void GameState::meetChipTypeToPlayer(const std::string& chipTextID) {
    // The type row has to come first: the insert below selects its ID, and without that row it
    // would add nothing and report no error.
    ensureKnownPropTypeExists(chipTextID);
    sql().runWith(
        "insert or ignore into PlayerKnownChipType (propTypeID) select ID from KnownPropType where textID = ?",
        chipTextID);
    signals::MeetChipToPlayerTutorialSignal::dispatch(chipTextID);
}

bool GameState::isChipKnownToPlayer(const std::string& chipTextID) {
    return sql()
               .queryWith(
                   "select count(1) from PlayerKnownChipType pk join KnownPropType k on k.ID = pk.propTypeID "
                   "where k.textID like ?",
                   chipTextID)
               .scalar()
               .asInt() == 1;
}

// The query has no order by, so callers can't rely on the order of the result.
std::vector<orm::PlayerKnownChipTypeView> GameState::getPlayerKnownChipTypeTextIDs() {
    std::vector<orm::PlayerKnownChipTypeView> out;
    for (const auto& r : sql().query("select pk.propTypeID, k.textID from PlayerKnownChipType pk join KnownPropType k "
                                     "on k.ID = pk.propTypeID"))
        out.push_back({r.getInt("propTypeID"), r.getText("textID")});
    return out;
}

// In a LIKE pattern the underscore matches any one character and the percent sign any run, so the
// name must go on after `h`: "Chip" finds "Chip_1" and "Chip1" but not "Chip" itself.
std::vector<orm::PlayerKnownChipTypeView> GameState::getPlayerKnownChipTypeTextIDsByHierarchyName(
    const std::string& h) {
    std::vector<orm::PlayerKnownChipTypeView> out;
    for (const auto& r : sql().queryWith("select pk.propTypeID, k.textID from PlayerKnownChipType pk join "
                                         "KnownPropType k on k.ID = pk.propTypeID where k.textID like ?",
                                         h + "_%"))
        out.push_back({r.getInt("propTypeID"), r.getText("textID")});
    return out;
}

// Uses the same pattern on all known types, whether or not the player has met them. The order is
// that of text, not of numbers: "A_10" comes before "A_2".
std::vector<std::string> GameState::getKnownPropTypeNamesByHierarchyTextID(const std::string& h) {
    std::vector<std::string> out;
    for (const auto& r :
         sql().queryWith("select textID from KnownPropType where textID like ? order by textID", h + "_%"))
        out.push_back(r.getText("textID"));
    return out;
}

std::vector<orm::KnownPropType> GameState::getAppKnownPropTypes() {
    std::vector<orm::KnownPropType> out;
    for (const auto& r : sql().query("select * from KnownPropType order by ID"))
        out.push_back({r.getInt("ID"), r.getText("textID"), r.getText("createdAt")});
    return out;
}

// ---- props ---------------------------------------------------------------------------------

std::int32_t GameState::createProp(const std::string& textID) {
    // The insert below finds the type by its name; without this row its subquery would yield a
    // null propTypeID.
    ensureKnownPropTypeExists(textID);
    const auto ch = sql().runWith(
        "insert into Prop (propTypeID, createdAt) values ((select ID from KnownPropType where textID = ? limit 1), "
        "datetime('now'))",
        textID);
    // Callers test for 0 to learn that no prop was made. The row id is read only after exactly one
    // insert, because otherwise it could still be that of an earlier statement.
    return ch.changes == 1 ? static_cast<std::int32_t>(ch.lastInsertRowid) : 0;
}

std::int32_t GameState::createChip(const std::string& chipTextID) {
    // Puts the type row and the prop into one transaction, which is committed only if createProp
    // returned an id.
    Transaction tx(sql());
    const auto id = createProp(chipTextID);
    if (id != 0) tx.commit();
    return id;
}

// Locks are stored just as chips are; only the type's text id tells them apart.
std::int32_t GameState::createLock(const std::string& lockTextID) { return createChip(lockTextID); }

// Removes the row itself, while selling only marks it. An unknown id deletes nothing and isn't
// reported.
void GameState::deleteProp(std::int32_t propID) { sql().runWith("delete from Prop where ID = ?", propID); }

void GameState::clearProps() { sql().run("delete from Prop"); }

// Finds sold props too, since the query doesn't filter on the flag.
std::optional<orm::PropView> GameState::getPropViewByID(std::int32_t propID) {
    const auto rows = sql().queryWith(
        "select p.ID, p.sold, p.propTypeID, p.createdAt, k.textID from Prop p join KnownPropType k on k.ID = "
        "p.propTypeID where p.ID = ?",
        propID);
    if (rows.size() != 1) return std::nullopt;
    orm::PropView v;
    v.ID = rows.front().getInt("ID");
    v.sold = rows.front().getBool("sold");
    v.propTypeID = rows.front().getInt("propTypeID");
    v.createdAt = rows.front().getText("createdAt");
    v.textID = rows.front().getText("textID");
    return v;
}

// Joins each unsold prop's cell with the cells of other layers at the same position and keeps it
// if such a cell is empty. With two layers, a chip at row 2, column 3 is returned only while the
// other layer has no prop at 2, 3.
std::vector<orm::PropView> GameState::getAccessableChipsByTextID(const std::string& textID) {
    std::vector<orm::PropView> out;
    for (const auto& r : sql().queryWith(
             "select p.ID, k.textID from FieldCell f join Prop p on p.ID = f.propID and not p.sold join KnownPropType "
             "k on k.ID = p.propTypeID and k.textID = ? join FieldCell o on o.rowNumber = f.rowNumber and o.colNumber "
             "= f.colNumber and o.layerID <> f.layerID and o.propID is null order by f.rowid",
             textID)) {
        // Only these two fields are filled in; the query doesn't select the others, so use
        // getPropViewByID when sold, propTypeID or createdAt matter.
        orm::PropView v;
        v.ID = r.getInt("ID");
        v.textID = r.getText("textID");
        out.push_back(std::move(v));
    }
    return out;
}

// Counts props by type, sold ones included. The inner join leaves out types that have no prop.
void GameState::dumpDBInfo() {
    for (const auto& r : sql().query("select k.textID, count(p.ID) propsCount from Prop p join KnownPropType k on k.ID "
                                     "= p.propTypeID group by k.textID"))
        eng::logInfo("{0}: {1}", r.getText("textID"), r.getInt("propsCount"));
    eng::logInfo("Generators:");
    for (const auto& r : sql().query("select k.textID, g.propID, g.capacity from Generator g join Prop p on p.ID = "
                                     "g.propID join KnownPropType k on k.ID = p.propTypeID order by g.propID"))
        eng::logInfo("{0}(ID={1} capacity={2})", r.getText("textID"), r.getInt("propID"), r.getInt("capacity"));
}

// ---- cells ---------------------------------------------------------------------------------

std::optional<FieldCellView> GameState::getFieldCellView(const std::string& layer, std::int32_t row, std::int32_t col) {
    // Finds the cell only if it holds a prop, because the joins to Prop and KnownPropType drop
    // cells with a null propID.
    auto rows = sql().queryWith(
        "select f.propID, k.textID propTypeTextID, f.rowNumber, f.colNumber, f.layerID, l.textID layerTextID from "
        "FieldCell f join FieldLayer l on l.ID = f.layerID join Prop p on p.ID = f.propID join KnownPropType k on "
        "k.ID = p.propTypeID where l.textID = ? and f.rowNumber = ? and f.colNumber = ?",
        layer, row, col);
    // Second try for an empty cell. It selects no prop columns, so viewFrom fills in 0 and an
    // empty type name. If this finds nothing either, as for a position off the board or an unknown
    // layer, the caller gets nullopt.
    if (rows.empty())
        rows = sql().queryWith(
            "select f.rowNumber, f.colNumber, f.layerID, l.textID layerTextID from FieldCell f join FieldLayer l on "
            "l.ID = f.layerID where l.textID = ? and f.rowNumber = ? and f.colNumber = ? and f.propID is null",
            layer, row, col);
    if (rows.empty()) return std::nullopt;
    return viewFrom(rows.front());
}

// Left joins keep the empty cells, which come back with propID 0. The query doesn't select
// layerID, so tell the layers apart by layerTextID.
std::vector<FieldCellView> GameState::getAllLayersFieldCellViews(std::int32_t row, std::int32_t col) {
    std::vector<FieldCellView> out;
    for (const auto& r : sql().queryWith(
             "select IFNULL(f.propID, 0) propID, k.textID propTypeTextID, f.rowNumber, f.colNumber, l.textID "
             "layerTextID from FieldCell f join FieldLayer l on l.ID = f.layerID left join Prop p on p.ID = f.propID "
             "left join KnownPropType k on k.ID = p.propTypeID where f.rowNumber = ? and f.colNumber = ? order by "
             "f.rowid",
             row, col))
        out.push_back(viewFrom(r));
    return out;
}

std::pair<std::vector<FieldCellView>, std::vector<FieldCellView>> GameState::getFieldCellViewsForPairLayersAfterSwap(
    std::int32_t srcRow, std::int32_t srcCol, std::int32_t dstRow, std::int32_t dstCol,
    const std::pair<std::string, std::string>& layers) {
    // Reads both positions of one layer in rowid order, not source first. If the two positions are
    // the same, the cell comes once, and positions off the board add nothing.
    auto read = [&](const std::string& layer) {
        std::vector<FieldCellView> out;
        for (const auto& r : sql().queryWith(
                 "select IFNULL(f.propID, 0) propID, k.textID propTypeTextID, f.rowNumber, f.colNumber, f.layerID, "
                 "l.textID layerTextID from FieldCell f join FieldLayer l on l.ID = f.layerID left join Prop p on p.ID "
                 "= f.propID left join KnownPropType k on k.ID = p.propTypeID where l.textID = ? and ((f.rowNumber = ? "
                 "and f.colNumber = ?) or (f.rowNumber = ? and f.colNumber = ?)) order by f.rowid",
                 layer, srcRow, srcCol, dstRow, dstCol))
            out.push_back(viewFrom(r));
        return out;
    };
    return {read(layers.first), read(layers.second)};
}

// Gives position and layer name only; propTypeTextID stays empty and layerID 0, as the query
// selects neither. A prop that is on no cell, for example in the pocket, gives nullopt.
std::optional<FieldCellView> GameState::getFieldCellViewByPropID(std::int32_t propID) {
    const auto rows = sql().queryWith(
        "select f.propID, f.rowNumber, f.colNumber, l.textID layerTextID from FieldCell f join FieldLayer l on l.ID = "
        "f.layerID where f.propID = ?",
        propID);
    if (rows.size() != 1) return std::nullopt;
    return viewFrom(rows.front());
}

// Lists only cells that hold a prop; getFreeCells lists the empty ones.
std::vector<FieldCellView> GameState::getFieldCells(const std::string& layer) {
    std::vector<FieldCellView> out;
    for (const auto& r : sql().queryWith(
             "select f.propID, k.textID propTypeTextID, f.rowNumber, f.colNumber, f.layerID, l.textID layerTextID "
             "from FieldCell f join FieldLayer l on l.ID = f.layerID join Prop p on p.ID = f.propID join KnownPropType "
             "k on k.ID = p.propTypeID where l.textID = ? order by f.rowid",
             layer))
        out.push_back(viewFrom(r));
    return out;
}

// The null propID is turned into 0 by the constant in the loop, not read from the row.
std::vector<orm::FieldCell> GameState::getFreeCells(const std::string& layer) {
    std::vector<orm::FieldCell> out;
    for (const auto& r : sql().queryWith(
             "select f.rowNumber, f.colNumber, f.layerID, f.propID from FieldCell f join FieldLayer l on l.ID = "
             "f.layerID where l.textID = ? and f.propID is null order by f.rowid",
             layer))
        out.push_back({r.getInt("rowNumber"), r.getInt("colNumber"), r.getInt("layerID"), 0});
    return out;
}

// The layer name is taken by value because the coroutine may be suspended before it is used, and a
// reference could by then point to a destroyed string.
eng::Task<std::vector<orm::FieldCell>> GameState::getFreeCellsAsync(std::string layer) {
    co_await yieldOnce();
    co_return getFreeCells(layer);
}

// Picks the free cell with the lowest rowid, which for cells just made by prepareField is the
// first in row order.
std::optional<orm::FieldCell> GameState::getFreeCell(const std::string& layer) {
    auto cells = getFreeCells(layer);
    if (cells.empty()) return std::nullopt;
    return cells.front();
}

// Reads the cell back from the table, so the signal carries the stored state along with the prop's
// type name.
void GameState::dispatchCell(const std::string& layer, std::int32_t row, std::int32_t col) {
    // Off the board there is no cell to re-render, so nothing is sent.
    if (auto v = getFieldCellView(layer, row, col)) signals::FieldCellWasChangedSignal::dispatch(std::vector{*v});
}

// Overwrites whatever the cell held and doesn't clear the cell the prop came from, so a move also
// needs clearFieldCell on the old position. A position off the board updates no row and sends no
// signal.
void GameState::putPropToField(std::int32_t row, std::int32_t col, const std::string& layer, std::int32_t propID,
                               bool dispatchSignal) {
    // An id of 0 is bound as null, since the queries for free cells test for null and wouldn't
    // find a stored 0.
    sql().run(
        std::string("update FieldCell set propID = ? where rowNumber = ? and colNumber = ? and layerID = ") + kLayerOf,
        {propID == 0 ? eng::sql::Value() : eng::sql::Value(propID), row, col, layer});
    if (dispatchSignal) dispatchCell(layer, row, col);
}

eng::Task<> GameState::putPropToFieldAsync(std::int32_t row, std::int32_t col, std::string layer, std::int32_t propID,
                                           bool dispatchSignal) {
    co_await yieldOnce();
    putPropToField(row, col, layer, propID, dispatchSignal);
}

void GameState::clearFieldCell(std::int32_t row, std::int32_t col, const std::string& layer, bool dispatchSignal) {
    putPropToField(row, col, layer, 0, dispatchSignal);
}

// Also brings the caller's view up to date and sends that view without another query. Position and
// layer name are taken from the view, so they must be filled in; they remain set afterwards.
void GameState::clearFieldCell(FieldCellView& view, bool dispatchSignal) {
    putPropToField(view.rowNumber, view.colNumber, view.layerTextID, 0, false);
    view.propID = 0;
    view.propTypeTextID.clear();
    if (dispatchSignal) signals::FieldCellWasChangedSignal::dispatch(std::vector{view});
}

// On return the caller's view describes the emptied cell, with propID 0 and no type name.
void GameState::deleteChipOnField(FieldCellView& view, bool dispatchSignal) {
    {
        Transaction tx(sql());
        // Has to run before clearFieldCell, which sets view.propID to 0; in the other order the
        // delete would look for prop 0.
        deleteProp(view.propID);
        clearFieldCell(view, false);
        tx.commit();
    }
    // Sent only after the commit, outside the transaction's scope, because listeners may run SQL
    // of their own.
    if (dispatchSignal) signals::FieldCellWasChangedSignal::dispatch(std::vector{view});
}

void GameState::deleteLockOnField(FieldCellView& view, bool dispatchSignal) { deleteChipOnField(view, dispatchSignal); }

eng::Task<> GameState::deleteAllPropsByPosWithClearingFieldCells(std::int32_t row, std::int32_t col,
                                                                 bool dispatchSignal) {
    co_await yieldOnce();
    // Collects the props of every layer at this position, so one call removes, for example, both a
    // chip and the lock over it.
    sql().runWith(
        "delete from Prop where ID in (select propID from FieldCell where rowNumber = ? and colNumber = ? and propID "
        "is not null)",
        row, col);
    // The cells are read after the delete. Each goes out in its own signal, because they belong to
    // different layers and one signal may carry cells of a single layer only.
    if (dispatchSignal)
        for (const auto& v : getAllLayersFieldCellViews(row, col))
            signals::FieldCellWasChangedSignal::dispatch(std::vector{v});
}

// All layers are swapped; `layers` only names the two whose cells are signalled. Example: a layer
// has prop 5 at the source and null at the destination, so the pairs are source with null and
// destination with 5, and the prop moves. If both positions are the same, no cell has a partner
// and nothing changes.
eng::Task<> GameState::swapPropsBetweenCellsInAllLayers(std::int32_t srcRow, std::int32_t srcCol, std::int32_t dstRow,
                                                        std::int32_t dstCol,
                                                        std::pair<std::string, std::string> layers) {
    co_await yieldOnce();
    // Every cell at either position takes the prop of the same layer's cell at the other one,
    // all read from before the statement.
    static constexpr const char* pairs =
        "with cells as (select rowid rid, layerID l, propID p from FieldCell where (rowNumber = ? and colNumber = ?) "
        "or (rowNumber = ? and colNumber = ?)), pairs as (select a.rid rid, b.p p from cells a join cells b on a.l = "
        "b.l and a.rid <> b.rid) ";
    // swapForm_, when set, overrides the choice that DBManager makes. Both forms must give the
    // same result, as older SQLite libraries don't know UPDATE with FROM.
    const bool updateFrom = swapForm_.value_or(DBManager::useUpdateFromSwap());
    // In the second form every rid is an existing row, so each insert conflicts on rowid and turns
    // into an update. The "where true" is needed: without it SQLite would read ON as the start of
    // a join condition.
    const std::string stmt =
        std::string(pairs) + (updateFrom ? "update FieldCell set propID = pairs.p from pairs where FieldCell.rowid = "
                                           "pairs.rid;"
                                         : "insert into FieldCell(rowid, propID) select rid, p from pairs where true "
                                           "ON CONFLICT(rowid) DO UPDATE SET propID = excluded.propID;");
    sql().runWith(stmt, srcRow, srcCol, dstRow, dstCol);
    auto [first, second] = getFieldCellViewsForPairLayersAfterSwap(srcRow, srcCol, dstRow, dstCol, layers);
    // The signal must not carry an empty list, which is what a layer gives when neither position
    // is on the board.
    if (!first.empty()) signals::FieldCellWasChangedSignal::dispatch(first);
    if (!second.empty()) signals::FieldCellWasChangedSignal::dispatch(second);
}

// The prop row stays, marked as sold, so undoSellOnField can put it back until deleteSoldProps
// removes it. The view is a copy; the caller's own view still shows the chip.
eng::Task<> GameState::sellChipOnField(FieldCellView view) {
    co_await yieldOnce();
    {
        Transaction tx(sql());
        // Must come before clearFieldCell, which resets the id in the view.
        sql().runWith("update Prop set sold = true where ID = ?", view.propID);
        clearFieldCell(view, false);
        tx.commit();
    }
    signals::FieldCellWasChangedSignal::dispatch(std::vector{view});
}

// The caller has to remember the position and layer, because the sale cleared them from the board.
// Whatever is in that cell by now is overwritten.
eng::Task<> GameState::undoSellOnField(std::int32_t propID, std::int32_t row, std::int32_t col, std::string layer) {
    sql().runWith("update Prop set sold = false where ID = ?", propID);
    co_await putPropToFieldAsync(row, col, layer, propID, true);
}

// After this a sale can no longer be undone, as the prop rows are gone.
eng::Task<> GameState::deleteSoldProps() {
    co_await yieldOnce();
    sql().run("delete from Prop where sold");
}

// ---- pocket and storehouse -----------------------------------------------------------------

void GameState::putPropToPocket(std::int32_t propID, bool instantVisualize) {
    // Adds a row that refers to the prop and leaves any board cell as it is.
    sql().runWith("insert into ChipInPocket (propID) values (?)", propID);
    if (instantVisualize) signals::PocketWasChangedSignal::dispatch();
}

// Expects the pocket row's own id, which is ChipInPocketView::ID, not the propID. Sends no signal.
void GameState::deleteFromChipInPocket(std::int32_t id) {
    sql().runWith("delete from ChipInPocket where rowid = ?", id);
}

// The order follows the creation of the prop, not the moment it was put in. If prop 7 was made
// before prop 9 but put in after it, 9 is still on top.
std::vector<orm::ChipInPocketView> GameState::getAllChipsInPocket() {
    std::vector<orm::ChipInPocketView> out;
    // Oldest prop first; props of the same second by their ids, so the top is always the newest.
    for (const auto& r :
         sql().query("select c.rowid ID, c.propID, k.textID from ChipInPocket c join Prop p on p.ID = c.propID join "
                     "KnownPropType k on k.ID = p.propTypeID order by p.createdAt, p.ID"))
        out.push_back({r.getInt("ID"), r.getInt("propID"), r.getText("textID")});
    return out;
}

std::optional<orm::ChipInPocketView> GameState::getTopChipInPocket() {
    auto all = getAllChipsInPocket();
    if (all.empty()) return std::nullopt;
    return all.back();
}

// Removes the oldest pocket entry of this type and asks for a new chip of it. Putting the same
// prop in again wouldn't raise it, since the order depends on the prop's age. If the pocket has no
// such chip, nothing happens.
void GameState::setTopChipInPocket(const std::string& chipTextID) {
    for (const auto& e : getAllChipsInPocket())
        if (e.textID == chipTextID) {
            deleteFromChipInPocket(e.ID);
            signals::AskToPutInPocketNewChipWithTextIDSignal::dispatch(chipTextID, true);
            return;
        }
}

void GameState::putPropToChipInInventory(std::int32_t propID) {
    sql().runWith("insert into ChipInInventory (propID) values (?)", propID);
}

// Takes the ID from getChipsInInventory, not a propID; the prop itself remains.
void GameState::deleteFromChipInInventory(std::int32_t id) {
    sql().runWith("delete from ChipInInventory where rowid = ?", id);
}

std::vector<orm::ChipInInventoryView> GameState::getChipsInInventory() {
    std::vector<orm::ChipInInventoryView> out;
    for (const auto& r :
         sql().query("select c.rowid ID, c.propID, k.textID from ChipInInventory c join Prop p on p.ID = c.propID join "
                     "KnownPropType k on k.ID = p.propTypeID order by p.createdAt, p.ID"))
        out.push_back({r.getInt("ID"), r.getInt("propID"), r.getText("textID")});
    return out;
}

// ---- the board's cells ---------------------------------------------------------------------

void GameState::prepareField(const Field& field) {
    // One transaction covers all layers, so the board isn't left half made.
    Transaction tx(sql());
    for (const auto* layer : field.layers) {
        if (!layer) continue;
        // The layer row must exist before its cells, which look up its id by name.
        sql().runWith("insert or ignore into FieldLayer (textID, createdAt) values (?, datetime('now'))", layer->name);
        // Cells that are already there are skipped and keep their props, so a repeated call only
        // adds missing ones. Rows are the outer loop: a new layer of 2 rows and 3 columns is
        // filled as 0,0 then 0,1 then 0,2 then 1,0, which sets the rowid order that the readers
        // sort by.
        for (std::int32_t row = 0; row < field.rows; ++row)
            for (std::int32_t col = 0; col < field.cols; ++col)
                sql().run(std::string("insert or ignore into FieldCell (rowNumber, colNumber, layerID, propID) values "
                                      "(?, ?, ") +
                              kLayerOf + ", null)",
                          {row, col, layer->name});
    }
    tx.commit();
}

}  // namespace quorbel::qarn::db
