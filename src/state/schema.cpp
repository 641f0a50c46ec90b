/*
 * Supplies the SQL that builds the save and the bare names of what it builds, as three constant
 * lists. The creation statements carry the gsDB prefix, so a database must be attached under that
 * name before they run, while the two name lists leave the prefix to the caller. The lists are
 * written by hand and nothing here compares them, so a new table or index has to be entered both
 * as a statement and as a name. Prop is the hub of the format: many tables point at it, and their
 * foreign keys decide what disappears with a prop.
 */
#include "state/schema.hpp"

namespace quorbel::qarn::db {

// IF NOT EXISTS looks at the name alone, so editing a column here affects new files while an older
// file keeps its old table. SQLite enforces the foreign keys only on connections that have
// switched them on. With them on, deleting prop 7 also deletes its timers, the modifiers of those
// timers and its generator row, while a FieldCell holding it stays with propID NULL. Varchar
// lengths are not enforced by SQLite. Generator and Building declare no integer key, so their
// hidden rowid is the only row number they have.
const std::vector<std::string_view>& Schema::statements() {
    // Each statement is split over several literals; the commas between statements are all there.
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
    static const std::vector<std::string_view> s = {
        "CREATE TABLE IF NOT EXISTS gsDB.PlayerProfile (ID integer primary key not null, createdAt datetime, "
        "updatedAt datetime, totalPlayedSeconds integer, exp integer, expLevel integer, coins integer, artifacts "
        "integer, energy integer, spentEnergy integer, energyCapacity integer, gems integer)",
        "CREATE TABLE IF NOT EXISTS gsDB.KnownPropType (ID integer primary key not null, textID varchar(64) unique "
        "not null, createdAt datetime)",
        "CREATE TABLE IF NOT EXISTS gsDB.PlayerKnownChipType (propTypeID integer, UNIQUE (propTypeID), FOREIGN KEY "
        "(propTypeID) REFERENCES KnownPropType(ID) ON DELETE cascade)",
        "CREATE TABLE IF NOT EXISTS gsDB.KnownTimeConsumer (ID integer primary key not null, textID varchar(64) "
        "unique not null, createdAt datetime)",
        "CREATE TABLE IF NOT EXISTS gsDB.Cycle (ID integer primary key not null, textID varchar(64) unique not null, "
        "position integer, createdAt datetime)",
        "CREATE TABLE IF NOT EXISTS gsDB.Prop (ID integer primary key, sold boolean default false, propTypeID "
        "integer, createdAt datetime, FOREIGN KEY (propTypeID) REFERENCES KnownPropType(ID) ON DELETE cascade)",
        "CREATE INDEX IF NOT EXISTS gsDB.idx__Prop_propTypeID on Prop(propTypeID)",
        "CREATE TABLE IF NOT EXISTS gsDB.QarnTimer (ID integer primary key, propID integer, timeConsumerID integer, "
        "durationSecs integer, isUnderInfluence boolean default false, startedAt datetime, updatedAt datetime, "
        "FOREIGN KEY (propID) REFERENCES Prop(ID) ON DELETE cascade, FOREIGN KEY (timeConsumerID) REFERENCES "
        "KnownTimeConsumer(ID) ON DELETE cascade)",
        "CREATE TABLE IF NOT EXISTS gsDB.QarnTimerModifier (timerID integer, modifierPropID integer, UNIQUE "
        "(timerID, modifierPropID), FOREIGN KEY (timerID) REFERENCES QarnTimer(ID) ON DELETE cascade, FOREIGN KEY "
        "(modifierPropID) REFERENCES Prop(ID) ON DELETE cascade)",
        "CREATE TABLE IF NOT EXISTS gsDB.FieldLayer (ID integer primary key not null, textID varchar(64) unique not "
        "null, createdAt datetime)",
        "CREATE TABLE IF NOT EXISTS gsDB.FieldCell (rowNumber integer, colNumber integer, layerID integer, propID "
        "integer, UNIQUE (rowNumber, colNumber, layerID), FOREIGN KEY (layerID) REFERENCES FieldLayer(ID) ON DELETE "
        "SET NULL, FOREIGN KEY (propID) REFERENCES Prop(ID) ON DELETE SET NULL)",
        "CREATE TABLE IF NOT EXISTS gsDB.Generator (propID integer, cycleID integer, capacity integer, "
        "initialRebootWasStarted boolean NOT NULL, FOREIGN KEY (propID) REFERENCES Prop(ID) ON DELETE cascade, "
        "FOREIGN KEY (cycleID) REFERENCES Cycle(ID) ON DELETE cascade)",
        "CREATE INDEX IF NOT EXISTS gsDB.idx__Generator_propID on Generator(propID)",
        "CREATE TABLE IF NOT EXISTS gsDB.Consumable (propID integer, productTypeID integer, amount integer, isNew "
        "boolean default true, FOREIGN KEY (propID) REFERENCES Prop(ID) ON DELETE cascade, FOREIGN KEY "
        "(productTypeID) REFERENCES KnownPropType(ID) ON DELETE cascade)",
        "CREATE INDEX IF NOT EXISTS gsDB.idx__Consumable_propID on Consumable(propID)",
        "CREATE TABLE IF NOT EXISTS gsDB.ShopOfferState (propID integer, productTypeID integer, isNew boolean default "
        "true, isOnSale boolean, amountAvailableForAds integer, FOREIGN KEY (propID) REFERENCES Prop(ID) ON DELETE "
        "cascade, FOREIGN KEY (productTypeID) REFERENCES KnownPropType(ID) ON DELETE cascade)",
        "CREATE INDEX IF NOT EXISTS gsDB.idx__ShopOfferState_propID on ShopOfferState(propID)",
        "CREATE TABLE IF NOT EXISTS gsDB.Building (propID integer, cyclePosition integer, capacity integer, "
        "energyAmount integer, FOREIGN KEY (propID) REFERENCES Prop(ID) ON DELETE cascade)",
        "CREATE INDEX IF NOT EXISTS gsDB.idx__Building_propID on Building(propID)",
        "CREATE TABLE IF NOT EXISTS gsDB.ChipInPocket (propID integer, FOREIGN KEY (propID) REFERENCES Prop(ID) ON "
        "DELETE cascade)",
        "CREATE TABLE IF NOT EXISTS gsDB.ChipInInventory (propID integer, FOREIGN KEY (propID) REFERENCES Prop(ID) "
        "ON DELETE cascade)",
        "CREATE TABLE IF NOT EXISTS gsDB.Chapter (textID varchar(64) primary key not null, isAvailable integer, "
        "isCompleted integer)",
        "CREATE TABLE IF NOT EXISTS gsDB.Task (textID varchar(64) primary key not null, isAvailable integer, "
        "isCompleted integer, characterTextID varchar(64))",
        "CREATE TABLE IF NOT EXISTS gsDB.Variable (name varchar(64) primary key not null, value varchar(140))",
        "CREATE TABLE IF NOT EXISTS gsDB.TutorialStep (textID varchar(64) primary key not null, isAvailable integer, "
        "isCompleted integer)",
        "CREATE TABLE IF NOT EXISTS gsDB.Schedule (ID integer primary key not null, actor varchar(64), action "
        "varchar(64), arguments varchar(255), activator varchar(64))",
        "CREATE TABLE IF NOT EXISTS gsDB.SpecialEvent (textID varchar(64) primary key not null, propID integer, "
        "mergeCounter integer default 0, experience integer default 0, level integer default 0, FOREIGN KEY (propID) "
        "REFERENCES Prop(ID) ON DELETE cascade)",
        "CREATE TABLE IF NOT EXISTS gsDB.GSDBVersion (version integer primary key not null, migratorVersion integer)",
    };
    // NOLINTEND(bugprone-suspicious-missing-comma)
    return s;
}

// Parents stand before the tables that reference them: KnownPropType before Prop, Prop and
// KnownTimeConsumer before QarnTimer, QarnTimer before QarnTimerModifier. Filling tables in this
// order therefore meets the foreign keys row by row, and emptying them is the same walk backwards.
// Keep that property when inserting a name.
const std::vector<std::string_view>& Schema::tables() {
    // Built once, on the first call, and thread-safe under the C++ rules for local statics. The
    // views point into string literals, so they stay valid for the whole run and own nothing.
    static const std::vector<std::string_view> t = {"PlayerProfile",
                                                    "KnownPropType",
                                                    "PlayerKnownChipType",
                                                    "KnownTimeConsumer",
                                                    "Cycle",
                                                    "Prop",
                                                    "QarnTimer",
                                                    "QarnTimerModifier",
                                                    "FieldLayer",
                                                    "FieldCell",
                                                    "Generator",
                                                    "Consumable",
                                                    "ShopOfferState",
                                                    "Building",
                                                    "ChipInPocket",
                                                    "ChipInInventory",
                                                    "Chapter",
                                                    "Task",
                                                    "Variable",
                                                    "TutorialStep",
                                                    "Schedule",
                                                    "SpecialEvent",
                                                    "GSDBVersion"};
    // Returned by reference to the static, so callers share one list and need no copy.
    return t;
}

// Names just the indexes made by explicit statements. SQLite also creates its own for UNIQUE
// columns and text primary keys, under names starting with sqlite_autoindex, so a listing of a
// real file shows more than these. Four of the five cover a propID column, which lets a cascade
// from Prop find the child rows without scanning the table; the fifth does the same for propTypeID
// when a KnownPropType goes. None is unique, so the schema itself accepts two Generator rows for
// one prop.
const std::vector<std::string_view>& Schema::indexes() {
    static const std::vector<std::string_view> i = {"idx__Prop_propTypeID", "idx__Generator_propID",
                                                    "idx__Consumable_propID", "idx__ShopOfferState_propID",
                                                    "idx__Building_propID"};
    // The order follows the creation statements, with each name bare, as in the list of tables.
    return i;
}

}  // namespace quorbel::qarn::db
