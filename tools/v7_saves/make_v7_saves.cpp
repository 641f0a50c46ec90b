// Writes the five replacement saves that the upgrade from version 6 installs, one per stage of
// the story a version-6 save had reached. Run by the build:
//   make_v7_saves SCHEMA_SQL OUT_FOLDER [CONTENT_CONFIG_FOLDER]
// The board's size, its layer names and the chest's cycle come from the content when it is given.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/sql/connection.hpp"

namespace {

namespace fs = std::filesystem;

// The defaults apply wherever the content folder, a record or a key is absent.
struct Board {
    std::string chipsLayer = "chips", locksLayer = "locks", chestCycle = "chestSmall";
    int rows = 9, cols = 7;
};

/// The first record of the first of `names` that exists in `folder`, or null.
nlohmann::json firstRecord(const fs::path& folder, std::initializer_list<const char*> names,
                           const std::string& wanted = "") {
    // Names are tried in order. A file that opens but holds no matching record passes the search
    // on to the next name, and an empty wanted accepts the first record found.
    for (const char* n : names) {
        std::ifstream in(folder / n);
        if (!in) continue;
        const auto doc = nlohmann::json::parse(in);
        for (const auto& r : doc)
            if (wanted.empty() || r.value("name", "") == wanted) return r;
    }
    return nullptr;
}

// The is_object tests cover the null that firstRecord returns when nothing matches. A key of the
// wrong type makes value() throw, which ends the run in main.
Board boardFrom(const fs::path& config) {
    Board b;
    if (config.empty()) return b;
    if (const auto f = firstRecord(config, {"fields.json", "field.json"}); f.is_object()) {
        b.chipsLayer = f.value("chipsLayer", b.chipsLayer);
        b.locksLayer = f.value("locksLayer", b.locksLayer);
        b.rows = f.value("rows", b.rows);
        b.cols = f.value("cols", b.cols);
    }
    if (const auto g = firstRecord(config, {"generators.json"}, "chest_01"); g.is_object())
        b.chestCycle = g.value("cycle", b.chestCycle);
    return b;
}

struct Stage {
    std::vector<std::string> completedTasks;
    int coins, energy, gems, expLevel;
};

// Builds one database from the schema. Row order matters, since later statements look up or update
// rows inserted earlier.
void writeSave(const fs::path& path, const std::string& schema, const Board& board, const Stage& stage) {
    // A save left by an earlier run would already hold the tables and rows, so each run starts
    // from a new file.
    fs::remove(path);
    eng::sql::Connection c(path.string());
    c.exec(schema);
    // All rows are committed together at the end; the default board alone has 2 * 9 * 7 = 126
    // cells.
    eng::sql::Transaction tx(c);
    c.runWith(
        "insert into PlayerProfile values (1, '2024-01-01 00:00:00', '2024-01-01 00:00:00', 0, 0, ?, ?, ?, 0, ?, ?)",
        stage.expLevel, stage.coins, stage.energy, stage.energy, stage.gems);
    // The chips layer goes in first because the code below uses layer ids 1 and 2, with 1 as the
    // layer that holds the props.
    for (const auto& layer : {board.chipsLayer, board.locksLayer})
        c.runWith("insert into FieldLayer (textID, createdAt) values (?, '2024-01-01 00:00:00')", layer);
    for (int layer = 1; layer <= 2; ++layer)
        for (int row = 0; row < board.rows; ++row)
            for (int col = 0; col < board.cols; ++col)
                c.runWith("insert into FieldCell values (?, ?, ?, null)", row, col, layer);
    // A small playable board: a chest generator and a few chips of the kept hierarchies.
    const std::vector<std::pair<std::string, std::pair<int, int>>> chips = {
        {"chest_01", {0, 3}},   {"sandcastles_04", {1, 2}}, {"fabrics_03", {1, 4}},
        {"clothes_03", {2, 3}}, {"gardenbed_01", {3, 1}},   {"coloredthreads_04", {3, 5}},
    };
    // The cells must already exist, as placing a chip is an update. The positions reach row 3 and
    // column 5, so the board needs at least 4 rows and 6 columns for the updates to find them all.
    for (const auto& [type, pos] : chips) {
        c.runWith("insert or ignore into KnownPropType (textID, createdAt) values (?, '2024-01-01 00:00:00')", type);
        // The new row's id links the prop to its cell and, for the chest, to its generator.
        const auto prop = c.runWith(
            "insert into Prop (propTypeID, createdAt) values ((select ID from KnownPropType where textID = ?), "
            "'2024-01-01 00:00:00')",
            type);
        c.runWith("update FieldCell set propID = ? where rowNumber = ? and colNumber = ? and layerID = 1",
                  static_cast<long long>(prop.lastInsertRowid), pos.first, pos.second);
        c.runWith("insert or ignore into PlayerKnownChipType select ID from KnownPropType where textID = ?", type);
        // The cycle row has to be there before the generator's subselect looks up its id.
        if (type == "chest_01") {
            c.runWith("insert or ignore into Cycle (textID, position, createdAt) values (?, 0, '2024-01-01 00:00:00')",
                      board.chestCycle);
            c.runWith("insert into Generator values (?, (select ID from Cycle where textID = ?), 6, 0)",
                      static_cast<long long>(prop.lastInsertRowid), board.chestCycle);
        }
    }
    for (const auto& task : stage.completedTasks) c.runWith("insert into Task values (?, 0, 1)", task);
    c.run("insert into Variable values ('TutorialIsDisabled', 'True')");
    tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: make_v7_saves SCHEMA_SQL OUT_FOLDER [CONTENT_CONFIG_FOLDER]\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream schema;
    schema << in.rdbuf();
    const fs::path out = argv[2];
    fs::create_directories(out);
    // This list grows from stage to stage and is copied into each save, so a later save contains
    // the tasks of the earlier ones.
    std::vector<std::string> tasks = {"task_1_001", "task_1_009", "task_1_018"};
    // Entry n - 1 is what stage n adds. The first is empty because stage 1 has just the three
    // starting tasks.
    const std::vector<std::string> milestones = {"", "task_1_022", "task_1_034", "task_1_045", "task_eject_disk"};
    try {
        const Board board = boardFrom(argc == 4 ? fs::path(argv[3]) : fs::path());
        for (int n = 1; n <= 5; ++n) {
            if (!milestones[n - 1].empty()) tasks.push_back(milestones[n - 1]);
            // Stage 3, for example, has five tasks, 300 coins, 100 energy, 30 gems and level 8.
            writeSave(out / ("migration_v7_gsDB_" + std::to_string(n)), schema.str(), board,
                      Stage{tasks, 100 * n, 100, 10 * n, 2 + 2 * n});
        }
    } catch (const std::exception& e) {
        // A failure stops at the current save; those finished before it stay in the folder, and
        // the exit code of 1 tells the build.
        std::fprintf(stderr, "make_v7_saves: %s\n", e.what());
        return 1;
    }
    return 0;
}
