/*
 * Opens the save read-only and runs its SQL checks one after another, from the soundness of the
 * file to the rules of the game. The first check that fails is turned into a sentence and
 * returned, so later ones are not reached.
 */
#include "drive/save_check.hpp"

#include <fmt/format.h>

#include "engine/sql/connection.hpp"

namespace drive {

namespace {

std::string text(const eng::sql::Value& v) { return v.isNull() ? std::string("NULL") : v.asText(); }

}  // namespace

std::string checkSave(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return fmt::format("there is no save at {}", file.string());
    eng::sql::Connection db(eng::sql::fileUri(file, "mode=ro"));

    if (const auto r = db.query("PRAGMA integrity_check"); r.empty() || text(r.front().at(0)) != "ok")
        return fmt::format("the file is damaged: {}", r.empty() ? "no answer" : text(r.front().at(0)));
    // SQLite answers with one row for each broken reference, its first column being the table that
    // holds it. The message counts them all but names the table of the first.
    if (const auto r = db.query("PRAGMA foreign_key_check"); !r.empty())
        return fmt::format("{} rows of {} point at nothing", r.size(), text(r.front().at(0)));

    // UNION ALL keeps repeats, which the count needs: a prop in a cell and in the pocket gives two
    // rows and is reported, where a plain UNION would fold them into one.
    const auto twice = db.query(
        "SELECT propID, COUNT(*) FROM (SELECT propID FROM FieldCell WHERE propID > 0 "
        "UNION ALL SELECT propID FROM ChipInPocket UNION ALL SELECT propID FROM ChipInInventory) "
        "GROUP BY propID HAVING COUNT(*) > 1");
    if (!twice.empty())
        return fmt::format("prop {} lies in {} places", text(twice.front().at(0)), text(twice.front().at(1)));

    const auto negative = db.query(
        "SELECT coins, gems, energy, artifacts FROM PlayerProfile "
        "WHERE coins < 0 OR gems < 0 OR energy < 0 OR artifacts < 0");
    if (!negative.empty())
        return fmt::format("a negative balance: coins {}, gems {}, energy {}, artifacts {}",
                           text(negative.front().at(0)), text(negative.front().at(1)), text(negative.front().at(2)),
                           text(negative.front().at(3)));
    return {};
}

}  // namespace drive
