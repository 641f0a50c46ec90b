// qarn-damage FILE SEED: damages a save the way disks, crashes and meddling do, chosen and shaped
// by the seed: flipped bytes, a cut-off file, a zeroed page, rows gone, nonsense values in
// columns, a missing table or a version from the future. Prints what it did.
// qarn-damage FILE older VERSION: turns a save back into one an earlier version of the game wrote,
// for the upgrade to take up again.
// qarn-damage FILE hostile N: makes the save one that no run of the game writes, the N-th way (of
// HOSTILE_KINDS): code in its schema, an index that disagrees with its table, or state that
// breaks the game's own rules. Every one of them must be refused.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/sql/connection.hpp"

namespace {

using Rng = std::mt19937_64;

std::size_t pick(Rng& rng, std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }

std::vector<char> readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const std::filesystem::path& file, const std::vector<char>& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

std::vector<std::string> tables(eng::sql::Connection& db) {
    std::vector<std::string> out;
    for (const auto& row : db.query("SELECT name FROM sqlite_master WHERE type = 'table'"))
        out.push_back(row.at(0).asText());
    return out;
}

std::vector<std::string> columns(eng::sql::Connection& db, const std::string& table) {
    std::vector<std::string> out;
    for (const auto& row : db.queryWith("SELECT name FROM pragma_table_info(?)", table))
        out.push_back(row.at(0).asText());
    return out;
}

// Names come from the file's own catalogue; quoting keeps any of them one identifier.
std::string quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string damageBytes(const std::filesystem::path& file, Rng& rng, int kind) {
    auto bytes = readAll(file);
    if (bytes.size() < 200) return "the file is too small to damage";
    switch (kind) {
        case 0: {
            const auto flips = 1 + pick(rng, 20);
            for (std::size_t i = 0; i < flips; ++i)
                bytes[100 + pick(rng, bytes.size() - 100)] ^= char(1 + pick(rng, 255));
            writeAll(file, bytes);
            return fmt::format("flipped {} bytes", flips);
        }
        case 1: {
            const auto keep = pick(rng, bytes.size());
            bytes.resize(keep);
            writeAll(file, bytes);
            return fmt::format("cut the file to {} bytes", keep);
        }
        default: {
            const std::size_t page = 4096;
            const auto pages = std::max<std::size_t>(1, bytes.size() / page);
            const auto at = pick(rng, pages) * page;
            std::fill(bytes.begin() + std::ptrdiff_t(at),
                      bytes.begin() + std::ptrdiff_t(std::min(bytes.size(), at + page)), 0);
            writeAll(file, bytes);
            return fmt::format("zeroed the page at {}", at);
        }
    }
}

std::string damageRows(const std::filesystem::path& file, Rng& rng, int kind) {
    eng::sql::Connection db(file.string());
    db.exec("PRAGMA foreign_keys = OFF");
    const auto all = tables(db);
    if (all.empty()) return "the file has no tables";
    const auto& table = all[pick(rng, all.size())];
    switch (kind) {
        case 3: {
            const int percent = int(10 + pick(rng, 91));
            db.run(fmt::format("DELETE FROM {} WHERE abs(random() % 100) < {}", quoted(table), percent));
            return fmt::format("deleted about {}% of {}", percent, table);
        }
        case 4: {
            const auto cols = columns(db, table);
            if (cols.empty()) return "no columns";
            const auto& column = cols[pick(rng, cols.size())];
            static const std::vector<std::string> values = {"NULL", "-1", "1099511627776", "'x'", "''", "-9e18", "0"};
            const auto& value = values[pick(rng, values.size())];
            try {
                db.run(fmt::format("UPDATE {} SET {} = {} WHERE abs(random() % 2) = 0", quoted(table), quoted(column),
                                   value));
            } catch (const eng::sql::SqlError& e) {
                return fmt::format("could not set {}.{} to {}: {}", table, column, value, e.what());
            }
            return fmt::format("set {}.{} to {} in about half of its rows", table, column, value);
        }
        default:
            if (pick(rng, 2) == 0 && std::find(all.begin(), all.end(), "GSDBVersion") != all.end()) {
                db.run("UPDATE GSDBVersion SET version = version + 100");
                return "moved the version a hundred ahead";
            }
            db.exec(fmt::format("DROP TABLE {}", quoted(table)));
            return fmt::format("dropped {}", table);
    }
}

// The columns later versions added go, and the file says it was last migrated to `version`.
std::string makeOlder(const std::filesystem::path& file, int version) {
    eng::sql::Connection db(file.string());
    db.exec("PRAGMA foreign_keys = OFF");
    if (version < 17) db.exec("ALTER TABLE Building DROP COLUMN energyAmount");
    if (version < 16) db.exec("ALTER TABLE PlayerProfile DROP COLUMN artifacts");
    db.exec("DELETE FROM GSDBVersion");
    db.runWith("INSERT INTO GSDBVersion (version, migratorVersion) VALUES (?, ?)", version, version);
    return fmt::format("made a save of version {}", version);
}

constexpr int HOSTILE_KINDS = 8;

std::string makeHostile(const std::filesystem::path& file, int kind) {
    eng::sql::Connection db(file.string());
    db.exec("PRAGMA foreign_keys = OFF");
    switch (kind % HOSTILE_KINDS) {
        case 0:
            db.exec(
                "DROP TABLE Chapter; CREATE VIEW Chapter AS WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                "FROM r) SELECT 'c' || x AS textID, 1 AS isAvailable, 0 AS isCompleted FROM r");
            return "made Chapter a view without end";
        case 1:
            db.exec(
                "CREATE TRIGGER gift AFTER UPDATE ON PlayerProfile BEGIN UPDATE PlayerProfile SET gems = 99999; END");
            return "added a trigger that sets gems";
        case 2:
            db.exec(
                "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = 'CREATE INDEX idx__Prop_propTypeID ON "
                "Prop(sold)' WHERE name = 'idx__Prop_propTypeID'");
            return "made an index disagree with its table";
        case 3:
            db.exec(
                "UPDATE FieldCell SET propID = (SELECT MIN(propID) FROM FieldCell WHERE propID > 0) WHERE rowid IN "
                "(SELECT rowid FROM FieldCell WHERE propID > 0 LIMIT 2)");
            return "put one chip in two cells";
        case 4:
            db.exec("UPDATE PlayerProfile SET coins = -50");
            return "made the coins negative";
        case 5:
            db.exec("UPDATE Prop SET propTypeID = 999999 WHERE ID = (SELECT MIN(ID) FROM Prop)");
            return "made a chip of a kind that is not there";
        case 6:
            db.exec("DELETE FROM PlayerProfile");
            return "emptied the player profile";
        default:
            db.exec("DROP TABLE FieldCell");
            return "dropped the board";
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[2]) == "older") {
        try {
            std::printf("%s\n", makeOlder(argv[1], std::stoi(argv[3])).c_str());
            return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "could not make it older: %s\n", e.what());
            return 1;
        }
    }
    if (argc == 4 && std::string(argv[2]) == "hostile") {
        try {
            std::printf("%s\n", makeHostile(argv[1], std::stoi(argv[3])).c_str());
            return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "could not make it hostile: %s\n", e.what());
            return 1;
        }
    }
    if (argc != 3) {
        std::fputs("usage: qarn-damage FILE SEED | qarn-damage FILE older VERSION | qarn-damage FILE hostile N\n",
                   stderr);
        return 2;
    }
    const std::filesystem::path file = argv[1];
    Rng rng(std::stoull(argv[2]));
    try {
        {
            // Fold the journal into the file first, so that byte damage hits the data.
            eng::sql::Connection db(file.string());
            db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        const int kind = int(pick(rng, 6));
        const auto what = kind < 3 ? damageBytes(file, rng, kind) : damageRows(file, rng, kind);
        std::printf("%s\n", what.c_str());
    } catch (const std::exception& e) {
        std::printf("could not damage it further: %s\n", e.what());
    }
    return 0;
}
