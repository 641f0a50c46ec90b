// The upgrade of older saves: the minor-progress reset, the driver and its seventeen steps.
#include <filesystem>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "state/db_manager.hpp"
#include "state/schema.hpp"

namespace quorbel::qarn::db {

namespace fs = std::filesystem;
using eng::sql::Connection;
using eng::sql::Transaction;
using eng::sql::Value;
using Ids = std::vector<std::string>;

namespace {

// Glues ids together with no separator before the first, so an empty list gives an empty string.
// The default ", " is for log lines; the schedule filter passes "," because it splits the
// arguments on a bare comma.
std::string joined(const Ids& ids, const char* sep = ", ") {
    std::string out;
    for (std::size_t i = 0; i < ids.size(); ++i) out += (i ? sep : "") + ids[i];
    return out;
}

/// "?, ?, ?" for an IN list of `n` bound values.
std::string marks(std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += i ? ", ?" : "?";
    return out;
}

// Goes with `marks(ids.size())`: one bound value for each "?", in the same order. Build both from
// the same list, or the statement has the wrong number of parameters.
std::vector<Value> values(const Ids& ids) { return {ids.begin(), ids.end()}; }

// Both ends are included and the number is padded to two digits: ("plant", 1, 3) gives plant_01,
// plant_02, plant_03. A `from` above `to` gives an empty list.
Ids range(const std::string& hierarchy, int from, int to) {
    Ids out;
    for (int i = from; i <= to; ++i) out.push_back(fmt::format("{}_{:02}", hierarchy, i));
    return out;
}

// Padded to four digits, so 45 gives "order_0045". The padding must match the names already stored
// in Task.
std::string orderName(int n) { return fmt::format("order_{:04}", n); }

/// The statements the steps share, on the connection in use.
class Steps {
public:
    // Takes the same connection on which `runMigrationStep` opened its transaction, so whatever a
    // step writes through these helpers is committed or rolled back together. Both members are
    // references, so a Steps must not outlive its manager.
    Steps(DBManager& m) : m_(m), c_(m.sqlManager()) {}

    // True for exactly one matching row. A missing task and a task with two completed rows both
    // read as not completed, which is why a task must not be inserted a second time beside its old
    // row.
    bool completed(const std::string& task) {
        return c_.queryWith("select 1 from Task where textID = ? and isCompleted;", task).size() == 1;
    }

    // Overwrites an existing value, so a step may set a variable without looking for it first. The
    // conflict clause needs a unique index on `name`; without one SQLite rejects the statement.
    void setVariable(const std::string& name, const std::string& value) {
        c_.runWith(
            "insert into Variable (name, value) values (?, ?) on conflict(name) do update set value = "
            "excluded.value;",
            name, value);
    }

    // Queues work as a row in Schedule instead of doing it here, and the activator is "Configure"
    // for each row made this way. Pass nullopt for an action that takes no arguments.
    void schedule(const char* actor, const char* action, const std::optional<std::string>& args) {
        c_.runWith("\ninsert into gsDB.Schedule (actor, action, arguments, activator) values ( ?, ?, ?, ?)\n", actor,
                   action, args, "Configure");
    }

    void pocketJob(const std::string& chip) { schedule("MergeSystem", "PutChipsIntoPocket", chip); }

    void pocketList(const Ids& chips) {
        for (const auto& id : chips) {
            eng::logInfo("TO POCKET: {}", id);
            pocketJob(id);
        }
    }

    // Deletes whatever lies on the other layers of each cell that holds one of these types. It
    // finds those cells through the props themselves, so it must run before `deleteProps`;
    // afterwards the join matches nothing and the covering props stay behind.
    void clearPossibleLockFieldCellForChips(const Ids& ids) {
        eng::logInfo("CLEAR Locks for types ( {} )", joined(ids));
        if (ids.empty()) return;
        c_.run(
            "delete from Prop where ID in (select o.propID from FieldCell f join Prop p on p.ID = f.propID join "
            "KnownPropType k on k.ID = p.propTypeID join FieldCell o on o.rowNumber = f.rowNumber and o.colNumber "
            "= f.colNumber and o.layerID is not f.layerID where o.propID is not null and k.textID in (" +
                marks(ids.size()) + "))",
            values(ids));
    }

    // Removes sold props as well as live ones. The types are looked up by textID in KnownPropType,
    // so their rows must still exist when this runs.
    void deleteProps(const Ids& ids) {
        eng::logInfo("DELETE Props for types ( {} )", joined(ids));
        if (ids.empty()) return;
        c_.run("delete from Prop where propTypeID in (select ID from KnownPropType where textID in (" +
                   marks(ids.size()) + "))",
               values(ids));
    }

    void deleteKnownPropTypes(const Ids& ids) {
        eng::logInfo("DELETE KnownPropTypes ( {} )", joined(ids));
        if (ids.empty()) return;
        c_.run("delete from KnownPropType where textID in (" + marks(ids.size()) + ")", values(ids));
    }

    // The order matters: locks are found through the props, and props through their type rows, so
    // each call needs what the next one deletes. `types` may be shorter than `props`: a type named
    // only in `props` loses its present props but remains known, so new ones can still be made.
    void retire(const Ids& props, const Ids& types) {
        clearPossibleLockFieldCellForChips(props);
        deleteProps(props);
        deleteKnownPropTypes(types);
    }

    // Gives the ID of a type and adds the type first if the save lacks it, so a caller gets a
    // usable ID even for a chip this player never had. The ignore skips a row only when it breaks
    // a constraint, so it relies on textID being unique.
    int typeId(const std::string& textID) {
        c_.runWith("insert or ignore into KnownPropType (textID, createdAt) values (?, datetime('now'))", textID);
        return c_.queryWith("select ID from KnownPropType where textID = ?", textID).scalar().asInt();
    }

    // Rewrites props where they stand, so they keep their ID and cell. With `alsoMarkAsSold`, only
    // unsold props change and each one is marked as it changes, which lets a series of calls swap
    // types without touching a prop twice. Both types exist afterwards, even if neither did
    // before.
    void changeTypeForAllProps(const std::string& from, const std::string& to, bool alsoMarkAsSold) {
        const int fromId = typeId(from), toId = typeId(to);
        if (alsoMarkAsSold)
            c_.runWith("update Prop set propTypeID = ?, sold = true where propTypeID = ? and not sold", toId, fromId);
        else
            c_.runWith("update Prop set propTypeID = ? where propTypeID = ?", toId, fromId);
    }

    // Takes the given ids out of pocket jobs that are queued but not yet carried out. Repeated ids
    // in one job also shrink to one: with "b" dropped, "a,b,a" becomes "a". Parts are compared
    // exactly as split, with no trimming of spaces.
    void stripTextIDsFromExistedSchedulesPutIntoPocket(const Ids& ids) {
        eng::logInfo("FILTER SCHEDULES...");
        const std::set<std::string> drop(ids.begin(), ids.end());
        for (const auto& row : c_.query("select * from Schedule where action = 'PutChipsIntoPocket' order by ID")) {
            const int id = row.getInt("ID");
            eng::logInfo("CHECK Schedule[ ID:{} {}.{}#{} ( {} ) ]", id, row.getText("actor"), row.getText("activator"),
                         row.getText("action"), row.getText("arguments"));
            Ids all, kept;
            std::stringstream in(row.getText("arguments"));
            for (std::string part; std::getline(in, part, ',');) all.push_back(part);
            for (const auto& p : all)
                if (!drop.count(p) && std::find(kept.begin(), kept.end(), p) == kept.end()) kept.push_back(p);
            // Nothing is left to put into the pocket, so the whole job goes. A job whose arguments
            // were an empty string ends here too, since splitting it yields no parts.
            if (kept.empty()) {
                c_.runWith("delete from Schedule where ID = ?", id);
                eng::logInfo("DELETE {}", id);
            } else if (kept.size() < all.size()) {
                // Joined with a bare comma, the form the split above reads; a ", " here would
                // leave a leading space on later parts and they would no longer match.
                const auto args = joined(kept, ",");
                c_.runWith("update Schedule set arguments = ? where ID = ?", args, id);
                eng::logInfo("UPDATE set arguments to ( {} )", args);
            }
        }
    }

    void seekAllCyclesToStartPosition() { c_.run("update Cycle set position = 0;"); }

    // Removes props whose type name ends in TimerProp but which no QarnTimer row points to. Timer
    // props still in use are kept.
    void cleanupOrphanedTimerProps() {
        c_.run(
            "delete from Prop where ID in (select p.ID from Prop p join KnownPropType k on k.ID = p.propTypeID "
            "where k.textID like '%TimerProp' and not exists (select 1 from QarnTimer t where t.propID = p.ID))");
    }

    /// Props of a type that still count (a sold chip is on its way out and never comes back).
    int countLiveProps(const std::string& textID) {
        return c_
            .queryWith(
                "select count(1) from Prop p join KnownPropType k on k.ID = p.propTypeID where k.textID = ? "
                "and not p.sold",
                textID)
            .scalar()
            .asInt();
    }

    // Replaces each live prop of one type with one pocket job for the other: three live and one
    // sold give three jobs, and all four props are deleted. The count has to come first, since
    // there is nothing to count after the delete. The old type row is kept; a caller that wants it
    // gone deletes it afterwards.
    void exchangeViaPocket(const std::string& from, const std::string& to) {
        const int n = countLiveProps(from);
        clearPossibleLockFieldCellForChips({from});
        deleteProps({from});
        for (int i = 0; i < n; ++i) pocketJob(to);
    }

    // `tested` is the task whose completion selects the row, and `marked` the one then written as
    // completed, used only with `markTask`. Orders below `n` become completed and the `k` orders
    // from `n` on become available.
    struct OrderRow {
        std::string tested, marked;
        int n, k;
    };

    // Rebuilds the order tasks to fit the player's progress. Rows are tried from the top and only
    // the first completed one applies, so a table must list the latest progress first; otherwise
    // an early task, also completed, would win and set the player back. If no row matches, the
    // orders stay as they were.
    void orderReset(const std::vector<OrderRow>& table, bool markTask) {
        for (const auto& row : table) {
            eng::logInfo("CHECK {0}: order_{1:04} ({2})", row.tested, row.n, row.k);
            if (!completed(row.tested)) continue;
            c_.run("delete from Task where textID like 'order%'");
            eng::logInfo("SET orders prior to 'order_{0:04}' as completed #01", row.n);
            // The longer form names characterTextID, a column that the step from 10 to 11 adds.
            // The reset in `to10` runs before that, so it must pass false.
            const char* insert = markTask ? "INSERT INTO Task(textID, isAvailable, isCompleted, characterTextID) "
                                            "VALUES(?,?,?,null)"
                                          : "INSERT INTO Task(textID, isAvailable, isCompleted) VALUES(?,?,?)";
            // For the row with n = 12 and k = 2, order_0001 to order_0011 are written as
            // completed, then order_0012 and order_0013 as available.
            for (int i = 1; i < row.n; ++i) c_.runWith(insert, orderName(i), false, true);
            eng::logInfo("SET orders({0}) since 'order_{1:04}' as available #10", row.k, row.n);
            for (int i = row.n; i < row.n + row.k; ++i) c_.runWith(insert, orderName(i), true, false);
            if (markTask) {
                // The old row is removed first so that the task ends up with a single completed
                // row, whatever state it was in; `completed` would reject two.
                c_.runWith("delete from Task where textID = ?", row.marked);
                c_.runWith(insert, row.marked, false, true);
            }
            return;
        }
    }

    // Looks before altering because SQLite fails on adding a column that is already there. Table
    // names cannot be bound as values, so `table` goes straight into the statement: pass literals
    // only.
    void addColumnIfAbsent(const std::string& table, const std::string& column, const std::string& alter) {
        for (const auto& row : c_.query("PRAGMA gsDB.table_info(" + table + ")"))
            if (row.getText("name") == column) return;
        c_.exec(alter);
    }

    DBManager& m_;
    Connection& c_;
};

// The three types missing from the second list keep their type rows; only their present props go.
void to3(Steps& s) {
    s.retire({"ropes_01", "ropes_03", "palmbranch_04", "ropes_09", "tricksmirpart_05", "tricksmirpart_06"},
             {"ropes_09", "tricksmirpart_05", "tricksmirpart_06"});
    s.pocketJob("catamaran_04");
}

void to4(Steps& s) {
    s.retire({"fishingtackle_04", "oceanconquerors_06", "cereals_06", "restoreAdsAmountTimerProp"},
             {"cereals_06", "restoreAdsAmountTimerProp"});
}

// chest_02, boxcoins_01 and boxcoins_02 lose their props but stay known types. The other nine
// disappear altogether.
void to6(Steps& s) {
    s.retire({"chest_02", "boxcoins_01", "boxcoins_02", "offer_energy_ads_pack_2", "coins_06", "boxgift_02",
              "boxgift_03", "chest_03", "boxcoins_03", "sunpart_04", "totempart_04", "tricksmirpart_04"},
             {"offer_energy_ads_pack_2", "coins_06", "boxgift_02", "boxgift_03", "chest_03", "boxcoins_03",
              "sunpart_04", "totempart_04", "tricksmirpart_04"});
    s.schedule("ShopSystem", "RefreshEnergyBlockStates", std::nullopt);
    s.schedule("MetaSystem", "BuildStorehouseIfPartiallyBuilded", std::nullopt);
    s.seekAllCyclesToStartPosition();
    s.cleanupOrphanedTimerProps();
}

// Carries progress over into a variable: a save with this dialog completed gets the value as if it
// had been set during play.
void to8(Steps& s) {
    if (s.c_.query("select 1 from Task where textID = 'activator_dialog_05' and isCompleted;").size() == 1)
        s.setVariable("StarterPackWasShown", "True");
}

void to9(Steps& s) {
    // Counted before `retire` deletes these props. Each live box is then paid back below with one
    // boxenergy_02.
    const int boxes = s.countLiveProps("boxenergy_01");
    Ids plants = range("plant", 1, 8);
    std::reverse(plants.begin(), plants.end());
    // cereals_01 is added to the props but not to the types, so it is cleared from the board and
    // remains a known type.
    Ids props = {"cereals_01"};
    props.insert(props.end(), plants.begin(), plants.end());
    props.emplace_back("boxenergy_01");
    Ids types = plants;
    types.emplace_back("boxenergy_01");
    s.retire(props, types);
    for (int i = 0; i < boxes; ++i) s.pocketJob("boxenergy_02");
}

// Gathers two lists first, what to remove and what to give back, and touches the board only
// afterwards. Tackle and garden beds are replaced by a fixed set that depends on completed tasks,
// not on how many the player had; coconutpalm_05 is given back one for one.
void to10(Steps& s) {
    Ids pocket, retired = {"coconutpalm_05"};
    if (s.completed("task_2_pier_01_building")) {
        const auto tackle = range("fishingtackle", 1, 6);
        retired.insert(retired.end(), tackle.begin(), tackle.end());
        // With the second pier task done the player gets one fishingtackle_05; with only the
        // first, one each of fishingtackle_01 to fishingtackle_04.
        pocket = s.completed("task_2_pier_02_upgrade") ? Ids{"fishingtackle_05"} : range("fishingtackle", 1, 4);
    }
    if (s.completed("task_2_004") && !s.completed("task_2_garden_03_upgrade")) {
        const auto beds = range("gardenbed", 1, 3), bedTypes = range("gardenbed", 1, 4);
        pocket.insert(pocket.end(), beds.begin(), beds.end());
        retired.insert(retired.end(), bedTypes.begin(), bedTypes.end());
    }
    // Must run before `deleteProps(retired)`, as coconutpalm_05 is in that list and would then
    // count as zero.
    for (int i = s.countLiveProps("coconutpalm_05"); i > 0; --i) pocket.emplace_back("coconutpalm_05");
    Ids types;
    for (const auto& group :
         {range("palmbranch", 1, 4), range("catamaran", 10, 12), range("wood", 1, 4), range("dough", 1, 5)})
        types.insert(types.end(), group.begin(), group.end());
    retired.insert(retired.end(), types.begin(), types.end());
    // The same order as in `retire`, but only `types` lose their type rows. Tackle, garden beds
    // and coconutpalm_05 must stay known, because they may come back through the pocket jobs
    // queued next.
    s.clearPossibleLockFieldCellForChips(retired);
    s.deleteProps(retired);
    s.deleteKnownPropTypes(types);
    s.pocketList(pocket);
    s.orderReset({{"task_ch10_rotunda_creepers", "", 340, 3},
                  {"task_ch9_put_lanterns_02", "", 310, 3},
                  {"task_ch8_hang_swing", "", 265, 3},
                  {"task_ch8_open_entrance", "", 225, 4},
                  {"task_ch8_green_sause", "", 200, 3},
                  {"task_build_bar_deck", "", 145, 4},
                  {"task_eject_disk", "", 100, 3},
                  {"task_1_045", "", 70, 3},
                  {"task_1_042", "", 50, 4},
                  {"task_1_022", "", 30, 3},
                  {"task_1_009", "", 12, 2}},
                 false);
}

// Resets the orders again with new numbers, then rebuilds the pier chips, exchanges some parts for
// whole items and finally deletes the types no longer used. The deletes come last because the
// exchanges find props through their type rows.
void to13(Steps& s) {
    s.orderReset({{"task_ch10_dinning_lights", "task_ch10_dinning_table", 320, 3},
                  {"activator_dialog_ch10_island_secret", "task_ch10_rotunda_final", 293, 3},
                  {"activator_dialog_ch10_mirror_of_memory", "task_ch10_rotunda_columns", 278, 3},
                  {"activator_dialog_ch9_friend_trapped_1", "task_ch9_tower_roof", 255, 4},
                  {"activator_dialog_ch9_quarrel", "task_ch9_remove_creepers_03", 244, 3},
                  {"activator_dialog_ch8_need_water_1", "task_labyrinth_picnic", 221, 2},
                  {"task_ch8_open_entrance", "task_ch8_open_entrance", 204, 3},
                  {"task_install_disk", "task_merge_disk", 188, 4},
                  {"task_explore_cave", "task_guardian_bait", 182, 3},
                  {"activator_dialog_third_key", "task_get_item_water", 155, 4},
                  {"task_build_raft", "task_remove_boards", 136, 2},
                  {"task_eject_disk", "task_get_first_key", 122, 3},
                  {"activator_dialog_brothers", "task_feed_guide", 105, 3},
                  {"task_1_038", "task_surprise_for_friend", 84, 2},
                  {"task_overcome_thicket_hole", "task_clear_abandoned_house", 78, 3},
                  {"task_1_042", "task_1_042", 60, 3},
                  {"task_1_024", "task_1_024", 40, 3},
                  {"task_1_022", "task_light_stones_fire", 31, 3},
                  {"task_1_018", "task_1_018", 17, 2}},
                 true);

    eng::logInfo("Pier section migration...");
    // Listed from the latest upgrade down, since a player with the third task done may have the
    // earlier ones done too. The loop stops at the first completed task, so only one set of chips
    // is given.
    const std::vector<std::pair<std::string, Ids>> pier = {
        {"task_2_pier_03_upgrade", {"fishingtackle_06", "catamaran_04"}},
        {"task_2_pier_02_upgrade", {"fishingtackle_06", "catamaran_01", "catamaran_02", "catamaran_03"}},
        {"task_2_pier_01_building", {"fishingtackle_05", "catamaran_01", "catamaran_02", "catamaran_03"}}};
    bool found = false;
    for (const auto& [task, list] : pier) {
        if (!s.completed(task)) continue;
        found = true;
        eng::logInfo("Migration for completed task {}", task);
        Ids chips = range("fishingtackle", 1, 6);
        const auto cats = range("catamaran", 1, 4);
        chips.insert(chips.end(), cats.begin(), cats.end());
        s.clearPossibleLockFieldCellForChips(chips);
        s.deleteProps(chips);
        Ids strip = {"catamaran_04"};
        const auto tackle = range("fishingtackle", 1, 5);
        strip.insert(strip.end(), tackle.begin(), tackle.end());
        // Has to come before `pocketList`: the new set can itself hold catamaran_04 or
        // fishingtackle_05, and filtering later would remove the jobs just queued. It also clears
        // tackle that `to10` may have queued earlier in the same run.
        s.stripTextIDsFromExistedSchedulesPutIntoPocket(strip);
        s.pocketList(list);
        break;
    }
    if (!found) {
        eng::logInfo("Migration for none completed pier tasks");
        // Props already sold must go first. They would be skipped by the changes below, and
        // clearing the sold mark at the end would bring them back as live chips.
        s.c_.run("delete from Prop where sold");
        // The sold mark keeps a prop changed by an earlier pair from being changed back by a later one.
        s.changeTypeForAllProps("catamaran_01", "fishingtackle_01", true);
        s.changeTypeForAllProps("catamaran_02", "fishingtackle_02", true);
        s.changeTypeForAllProps("catamaran_03", "fishingtackle_03", true);
        s.changeTypeForAllProps("gloves_02", "fishingtackle_04", true);
        // Only tackle that was on the board from the start is still unsold here, so catamaran and
        // tackle trade places: an old catamaran_01 stays fishingtackle_01 while an old
        // fishingtackle_01 becomes catamaran_01.
        s.changeTypeForAllProps("fishingtackle_01", "catamaran_01", true);
        s.changeTypeForAllProps("fishingtackle_02", "catamaran_02", true);
        s.changeTypeForAllProps("fishingtackle_03", "catamaran_03", true);
        s.c_.run("update Prop set sold = false where sold");
    }
    s.changeTypeForAllProps("sandcastles_05", "sandcastles_04", false);
    s.exchangeViaPocket("totempart_03", "totem_01");
    s.exchangeViaPocket("tricksmirpart_03", "mirror_01");
    s.exchangeViaPocket("sunpart_03", "sundial_01");
    // Only lowers a capacity: a chest_01 generator with 8 drops to 6, while one with 4 keeps 4.
    for (const auto& [gen, cap] : {std::pair{"chest_01", 6}, std::pair{"chest_02", 10}})
        s.c_.runWith(
            "update Generator set capacity = ? where capacity > ? and propID in (select p.ID from Prop p join "
            "KnownPropType k on k.ID = p.propTypeID where k.textID = ?)",
            cap, cap, gen);
    s.deleteKnownPropTypes({"sandcastles_05", "tricksmirpart_01", "tricksmirpart_02", "tricksmirpart_03", "sunpart_01",
                            "sunpart_02", "sunpart_03", "totempart_01", "totempart_02", "totempart_03"});
    s.c_.run("update PlayerProfile set coins = coins + 25;");
    s.setVariable("TutorialIsDisabled", "True");
}

void to14(Steps& s) {
    s.retire({"stone_01", "stone_05", "stone_06", "stone_07"}, {"stone_06", "stone_07"});
    // The same type on both sides takes these trolleys off the board and queues as many again for
    // the pocket.
    for (const auto& t : range("trolley", 4, 8)) s.exchangeViaPocket(t, t);
}

void to18(Steps& s) {
    const Ids gone = {"fabrics_07", "fabrics_08", "gloves_01", "gloves_02", "gloves_03"};
    s.retire(gone, gone);
    // The exchanges leave the ropes type rows in place; only the five types in `gone` are deleted.
    s.exchangeViaPocket("ropes_03", "fabrics_03");
    s.exchangeViaPocket("ropes_05", "coloredthreads_04");
    s.exchangeViaPocket("ropes_07", "clothes_03");
}

/// The transactional steps, indexed by the version they lead to.
using StepFn = void (*)(Steps&);
// `runMigrationStep(a)` uses entry a + 1, and a starts at 1, so entries 0 and 1 are not reached.
// Entry 7 must stay as a placeholder, or each later step would move to the wrong version. A new
// step needs an entry at the end, a larger array and a higher loop bound in `updateGSDBIfNeed`.
const StepFn* migrationSteps() {
    static const StepFn steps[19] = {
        nullptr,
        nullptr,
        [](Steps& s) {
            s.addColumnIfAbsent("ShopOfferState", "amountAvailableForAds",
                                "ALTER TABLE ShopOfferState ADD COLUMN amountAvailableForAds integer;");
        },
        [](Steps& s) { to3(s); },
        [](Steps& s) { to4(s); },
        [](Steps&) { eng::logInfo("migrate to single gsDB"); },
        [](Steps& s) { to6(s); },
        nullptr,  // 6 to 7 runs outside a transaction
        [](Steps& s) { to8(s); },
        [](Steps& s) { to9(s); },
        [](Steps& s) { to10(s); },
        [](Steps& s) {
            s.addColumnIfAbsent("Task", "characterTextID", "alter table Task add column characterTextID varchar(64);");
        },
        [](Steps& s) { s.setVariable("TutorialIsDisabled", "True"); },
        [](Steps& s) { to13(s); },
        [](Steps& s) { to14(s); },
        [](Steps& s) { s.c_.run("update Building set capacity = 0;"); },
        [](Steps& s) {
            s.addColumnIfAbsent("PlayerProfile", "artifacts",
                                "ALTER TABLE PlayerProfile ADD COLUMN artifacts integer;");
        },
        [](Steps& s) {
            s.addColumnIfAbsent("Building", "energyAmount", "ALTER TABLE Building ADD COLUMN energyAmount integer;");
            // Existing buildings have NULL in a freshly added column. The update has no condition,
            // so it also resets the value where the column was already present.
            s.c_.run("update Building set energyAmount = 0;");
        },
        [](Steps& s) { to18(s); },
    };
    return steps;
}

}  // namespace

// Starts the save afresh for players between versions 6 and 12, both included, who have not
// completed task_1_018. Other saves return early and are left alone.
void DBManager::resetProgressAtMinorState() {
    auto& c = sqlManager();
    const int v = currentGSDBVersion();
    if (v < 6 || v > 12) return;
    if (c.query("select 1 from Task where textID = 'task_1_018' and isCompleted;").size() == 1) return;
    // A save from before version 6 that was killed part-way up the chain is not a minor one.
    const bool climbingFromOlder =
        c.query("select 1 from GSDBVersion where version = 6 and migratorVersion = 18").size() == 1 &&
        !c.query("select 1 from GSDBVersion where version < 6").empty();
    if (climbingFromOlder) return;
    eng::logInfo("Minor progress detected. RESET...");
    // The files must be detached before they are removed. The journal goes as well, since SQLite
    // could otherwise try to roll a leftover journal back into the new database of the same name.
    detachGSDB();
    fs::remove(fullPathAppDB());
    fs::remove(fullPathGSDB());
    fs::remove(fullPathGSDB() + "-journal");
    attachGSDB();
    createTables_gsDB();
}

// Finds the version the save is at, then runs the steps from there in order. With version 9, steps
// 1 to 8 are skipped and the first to run is 9 to 10; at 18 or above nothing runs.
void DBManager::updateGSDBIfNeed() {
    auto& c = sqlManager();
    // Older saves keep their version in a separate database. It is copied into gsDB before that
    // file is removed, so a stop between the two leaves the file to be read again on the next
    // start.
    if (currentGSDBVersion() <= 4 && fs::exists(fullPathAppDB())) {
        c.attach(fullPathAppDB(), APP_DB_NAME);
        {
            const auto rows = c.query("select version from appDB.DBVersion");
            previousGSDBVersion = rows.empty() ? 0 : rows.scalar().asInt();
        }
        c.detach(APP_DB_NAME);
        markGSDBVersion(previousGSDBVersion);
        fs::remove(fullPathAppDB());
    }
    previousGSDBVersion = currentGSDBVersion();
    // No version means there is nothing to upgrade, so the save is stamped with the current
    // version and skips the steps.
    if (previousGSDBVersion < 1) {
        markGSDBVersion(Schema::VERSION);
        return;
    }
    for (int a = 1; a <= 17; ++a) {
        if (previousGSDBVersion > a) continue;
        runMigrationStep(a);
        if (!migrationWasSuccessful) break;
    }
}

void DBManager::runMigrationStep(int a) {
    const int b = a + 1;
    // This step attaches, detaches and replaces database files, and SQLite does not allow a detach
    // inside a transaction. It therefore guards its own progress by the order of its file
    // operations.
    if (a == 6) {
        eng::logInfo("### gsDB MIGRATION {0} -> {1} ", a, b);
        migrationWasSuccessful = false;
        runMigrationToAppDBv7();
        eng::logInfo("{}", migrationWasSuccessful ? "SUCCESS" : "FAIL");
        return;
    }
    eng::logInfo("### gsDB TRANSACTIONAL MIGRATION {0} -> {1} ", a, b);
    // Rolled back on any error: neither the step's changes nor its version marks persist, and
    // the next start begins again at the same step.
    Transaction tx(sqlManager());
    markGSDBVersion(a);
    // Stays false if the step throws, because the line that sets it to true is then not reached.
    migrationWasSuccessful = false;
    Steps s(*this);
    migrationSteps()[b](s);
    migrationWasSuccessful = true;
    eng::logInfo("SUCCESS. COMMIT");
    // Written inside the transaction, so the new version and the changes it stands for reach the
    // file together.
    markGSDBVersion(b);
    tx.commit();
}

// Replaces the save with a prepared one chosen by progress. Only the gem total, with coins turned
// into gems, and the purchased inventory cell count are carried over, so board changes made by
// earlier steps do not survive it. The live save is first written to at `markGSDBVersion(6)`; a
// failure before that leaves it as it was.
void DBManager::runMigrationToAppDBv7() {
    auto& c = sqlManager();
    eng::logInfo("MIGRATE to the one of in-build saves.");
    std::set<std::string> done;
    for (const auto& row : c.query("select * from Task where isCompleted;")) done.insert(row.getText("textID"));
    // Tested from the furthest task back, so the latest one wins: with both task_1_022 and
    // task_1_045 completed, the save number is 4. With none of them it is 1.
    const int saveNumber = done.count("task_eject_disk") ? 5
                           : done.count("task_1_045")    ? 4
                           : done.count("task_1_034")    ? 3
                           : done.count("task_1_022")    ? 2
                                                         : 1;
    int inventoryCells = 0;
    if (const auto rows = c.query("select value from Variable where name = 'InventoryCellsPurchasedCount'");
        rows.size() == 1)
        inventoryCells = rows.scalar().asInt();
    int coins = 0, gems = 0;
    if (const auto pp = c.query("select coins, gems from PlayerProfile"); !pp.empty()) {
        coins = pp.front().getInt("coins");
        gems = pp.front().getInt("gems");
    }
    // Whole gems only, the remainder is dropped: 100 coins give 6, and with 12 gems already owned
    // the new save gets 18. The coins themselves are not copied.
    const int sorryGems = coins / 15;
    eng::logInfo("COINS: {0}", coins);
    eng::logInfo("sorryGems: {0}", sorryGems);
    eng::logInfo("GEMS: {0}", gems);
    eng::logInfo("inventoryCells: {0}", inventoryCells);
    eng::logInfo("Save number: {0}", saveNumber);

    const fs::path blob = settings().resourcesFolder / fmt::format("migration/v7/migration_v7_gsDB_{0}", saveNumber);
    if (!fs::exists(blob)) {
        eng::logInfo("saveBlob: NULL");
        throw std::runtime_error("the replacement save " + blob.string() + " is missing; the save was not changed");
    }
    const std::string bytes = eng::files::readAll(blob);
    eng::logInfo("NEW SAVE: {0} bytes", bytes.size());

    // The replacement is made whole beside the save, then takes its name in one rename.
    const std::string live = fullPathGSDB();
    const std::string tmp = live + ".v7.tmp";
    // A run that was stopped earlier may have left this file behind.
    fs::remove(tmp);
    eng::files::writeDurably(tmp, bytes);
    // Checked like any file from outside before a statement of the game touches it.
    if (const auto report = inspectFile(tmp); report.check != FileCheck::Compatible) {
        fs::remove(tmp);
        throw std::runtime_error("the replacement save " + blob.string() + " is not a usable save (" + report.detail +
                                 "); the save was not changed");
    }
    c.attach(tmp, "NEWGSDB");
    {
        Transaction tx(c);
        c.runWith("update NEWGSDB.PlayerProfile set gems = ?;", sorryGems + gems);
        c.runWith(
            "insert into NEWGSDB.Variable (name, value) values (?, ?) on conflict(name) do update set value = "
            "excluded.value;",
            "InventoryCellsPurchasedCount", std::to_string(inventoryCells));
        // Marks the replacement as version 7, so once it takes over, a later start goes on with
        // step 7 to 8 and does not repeat this one.
        c.runWith("insert or ignore into NEWGSDB.GSDBVersion values (?, ?);", 7, Schema::VERSION);
        tx.commit();
    }
    // Detached before the sync and the rename, so that SQLite no longer has the file open under
    // its temporary name.
    c.detach("NEWGSDB");
    eng::files::syncFile(tmp);
    // Written to the old save before it is copied, so the _v6 backup carries the version it was
    // left at.
    markGSDBVersion(6);
    const std::string v6 = live + "_v6";
    // Copied under a temporary name and renamed once synced, so a file named _v6 is a complete
    // copy even if the program stops midway.
    fs::copy_file(live, v6 + ".tmp", fs::copy_options::overwrite_existing);
    eng::files::syncFile(v6 + ".tmp");
    eng::files::durableRename(v6 + ".tmp", v6);
    detachGSDB();
    // The journal belongs to the old save; left in place, it could be applied to the new file that
    // takes the same name.
    fs::remove(live + "-journal");
    // The point of change: stopped before it, the old save is still in place at version 6 and the
    // step starts over; stopped after it, the new one is there at version 7.
    eng::files::durableRename(tmp, live);
    attachGSDB();
    migrationWasSuccessful = true;
}

}  // namespace quorbel::qarn::db
