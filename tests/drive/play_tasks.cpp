// The story bot of the harness. It reads the save (read-only) and the content, and acts only by
// gestures: taps on task bar cells and board cells, drags between cells, and clock skips while
// energy or a generator refills. It fails when a whole round changes nothing.

#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "drive/screen_query.hpp"
#include "drive/script_runner.hpp"
#include "engine/core/clock.hpp"
#include "engine/popup/popup.hpp"
#include "engine/scene/node.hpp"
#include "engine/sql/connection.hpp"
#include "state/config/config_store.hpp"

namespace drive {
namespace {

struct Chip {
    int col = 0, row = 0;
    std::string type;
};

struct Board {
    std::vector<Chip> free;               // chips the player can take: no lock on their cell
    std::set<std::pair<int, int>> taken;  // every cell with a chip or a lock
    int cols = 7, rows = 9;
};

std::string hierarchyOf(const std::string& chip) { return chip.substr(0, chip.rfind('_')); }
int levelOf(const std::string& chip) { return std::atoi(chip.substr(chip.rfind('_') + 1).c_str()); }
std::string chipName(const std::string& hierarchy, int level) { return fmt::format("{}_{:02d}", hierarchy, level); }

/// True while a popup of the game is open: it covers the task bar, so a tap meant for a cell
/// would land on the popup (a dialogue would move on, an offer would close).
bool popupOpen() {
    auto* canvas = findVisible("PopupsCanvas");
    if (!canvas) return false;
    return std::any_of(canvas->children().begin(), canvas->children().end(), [](const auto& child) {
        return child->activeInHierarchy() && child->template component<eng::Popup>() != nullptr;
    });
}

class Save {
public:
    explicit Save(const std::filesystem::path& file) : db_("file:" + file.string() + "?mode=ro") {}

    int number(const std::string& query) {
        const auto r = db_.query(query);
        return r.empty() || r.front().at(0).isNull() ? 0 : std::atoi(r.front().at(0).asText().c_str());
    }
    std::vector<std::string> texts(const std::string& query) {
        std::vector<std::string> out;
        for (const auto& row : db_.query(query)) out.push_back(row.at(0).asText());
        return out;
    }
    Board board() {
        Board b;
        std::set<std::pair<int, int>> locked;
        const std::string cells =
            "SELECT f.colNumber, f.rowNumber, k.textID FROM FieldCell f JOIN FieldLayer l ON l.ID = f.layerID "
            "JOIN Prop p ON p.ID = f.propID JOIN KnownPropType k ON k.ID = p.propTypeID WHERE l.textID = '";
        for (const auto& row : db_.query(cells + "locks' AND f.propID > 0")) {
            locked.insert({std::atoi(row.at(0).asText().c_str()), std::atoi(row.at(1).asText().c_str())});
        }
        for (const auto& row : db_.query(cells + "chips' AND f.propID > 0")) {
            Chip c{std::atoi(row.at(0).asText().c_str()), std::atoi(row.at(1).asText().c_str()), row.at(2).asText()};
            b.taken.insert({c.col, c.row});
            if (!locked.count({c.col, c.row})) b.free.push_back(c);
        }
        for (const auto& cell : locked) b.taken.insert(cell);
        return b;
    }

private:
    eng::sql::Connection db_;
};

}  // namespace

std::string ScriptRunner::readDialog() {
    frames(30);
    // The offers that follow the story (rating the game, doubling an order's coins) are declined.
    auto storyScreen = []() -> const char* {
        if (findVisible("ChapterStartedPopup")) return "ChapterStartedPopup/Container/OkButton";
        if (findVisible("ChapterFinishedPopup")) return "ChapterFinishedPopup/Container/OkButton";
        if (findVisible("DialogPopup")) return "DialogPopup/Container/NextButton";
        if (findVisible("RateUsPopup")) return "RateUsPopup/Container/CloseButton";
        if (findVisible("DoubleCoinsPopup")) return "DoubleCoinsPopup/Container/CloseButton";
        // The shop's own offers that come by themselves when the map is idle are declined too.
        if (findVisible("SpecialOfferPopup")) return "SpecialOfferPopup/Container/Close";
        return nullptr;
    };
    // A screen queued behind a camera move comes up a moment after the last one closed.
    for (int taps = 0, idle = 0; taps < 200 && idle < 150; ++taps) {
        if (!storyScreen()) {
            frames(10);
            idle += 10;
            continue;
        }
        idle = 0;
        const std::string button = storyScreen();
        tap(button, 0);
        frames(button.starts_with("DialogPopup") ? 5 : 40);
    }
    if (storyScreen()) return "the story screens did not close";
    frames(30);
    return {};
}

std::string ScriptRunner::playTasks(int wanted, const std::string& goal) {
    auto* conf = quorbel::qarn::AppInfo::conf();
    if (!conf || !conf->content) return "the game has no content loaded";
    const auto& content = *conf->content;
    const auto file = data_ / "gsDB";
    auto doneTasks = [&] {
        Save save(file);
        return save.number("SELECT COUNT(*) FROM Task WHERE textID LIKE 'task\\_%' ESCAPE '\\' AND isCompleted = 1");
    };
    auto tapNamed = [&](const std::string& name) { return findVisible(name) && tap(name, 0).empty(); };
    auto dragCells = [&](const Chip& a, const Chip& b) {
        return drag(fmt::format("{} {} {} {}", a.col, a.row, b.col, b.row)).empty();
    };
    bool generatorSelected = false;
    int idleRounds = 0;
    for (int round = 0; round < 4000; ++round) {
        if ((goal == "tasks" ? doneTasks() : Save(file).number("SELECT " + goal + " FROM PlayerProfile")) >= wanted) {
            // A bought story task finishes after the camera has lingered on it: what it opens
            // (the next tasks, the offers it starts) is there when the script goes on.
            frames(90);
            return {};
        }
        frames(10);
        // A dialogue is read to its end; the board is opened from the map.
        if (findVisible("DialogPopup") || findVisible("ChapterStartedPopup") || findVisible("ChapterFinishedPopup") ||
            findVisible("RateUsPopup") || findVisible("DoubleCoinsPopup") || findVisible("SpecialOfferPopup")) {
            if (auto why = readDialog(); !why.empty()) return why;
            continue;
        }
        if (!cellOnScreen(0, 0)) {
            if (!tapNamed("PlayButton")) frames(30);
            frames(60);
            continue;
        }
        Save save(file);
        const int before = save.number("SELECT COUNT(*) FROM Task WHERE isCompleted = 1");
        // Buy the story task, hand in what is ready; a hand-in that opens a dialogue or an offer
        // ends the round, so the next one deals with it.
        for (const auto& name : save.texts("SELECT textID FROM Task WHERE isAvailable = 1 AND isCompleted = 0")) {
            if (popupOpen()) break;
            tapNamed((name.rfind("task_", 0) == 0        ? "TaskCell_"
                      : name.rfind("timeorder_", 0) == 0 ? "TimeOrderCell_"
                                                         : "OrderCell_") +
                     name);
            frames(20);
        }
        Save after(file);
        if (after.number("SELECT COUNT(*) FROM Task WHERE isCompleted = 1") != before) {
            idleRounds = 0;
            generatorSelected = false;
            continue;
        }
        // What the open orders still miss, lowest levels first.
        auto board = after.board();
        std::map<std::string, int> have;
        for (const auto& c : board.free) ++have[c.type];
        std::vector<std::string> missing;
        for (const auto& name :
             after.texts("SELECT textID FROM Task WHERE isAvailable = 1 AND isCompleted = 0 AND "
                         "(textID LIKE 'order\\_%' ESCAPE '\\' OR textID LIKE 'timeorder\\_%' ESCAPE '\\')")) {
            const auto* task = content.tasks.find(name);
            if (!task) continue;
            for (const auto& t : task->collectTargets)
                if (have[t.chipTextID] < t.amount) missing.push_back(t.chipTextID);
        }
        std::sort(missing.begin(), missing.end(),
                  [](const std::string& a, const std::string& b) { return levelOf(a) < levelOf(b); });
        bool acted = false;
        // Merge the highest pair below a missing chip of its line.
        for (const auto& want : missing) {
            for (int level = levelOf(want) - 1; level >= 1 && !acted; --level) {
                const auto type = chipName(hierarchyOf(want), level);
                std::vector<Chip> pair;
                for (const auto& c : board.free)
                    if (c.type == type && pair.size() < 2) pair.push_back(c);
                if (pair.size() == 2) acted = dragCells(pair[0], pair[1]);
            }
            if (acted) break;
        }
        if (!acted && !missing.empty()) {
            // Drop new chips from the workbench; wait when energy or the bench runs dry.
            const auto gen = std::find_if(board.free.begin(), board.free.end(), [](const Chip& c) {
                return c.type.rfind("workplace_0", 0) == 0 && levelOf(c.type) >= 4;
            });
            const bool roomLeft = static_cast<int>(board.taken.size()) < board.cols * board.rows;
            if (gen != board.free.end() && roomLeft) {
                const int chipsBefore = static_cast<int>(board.taken.size());
                if (!generatorSelected) tapCell(fmt::format("{} {}", gen->col, gen->row));
                generatorSelected = true;
                tapCell(fmt::format("{} {}", gen->col, gen->row));
                frames(30);
                if (static_cast<int>(Save(file).board().taken.size()) > chipsBefore) {
                    acted = true;
                } else {
                    eng::clock().skip(std::chrono::seconds(120));
                    frames(2);
                }
            } else if (!roomLeft) {
                // A full board: merge any free pair to make room.
                std::map<std::string, Chip> seen;
                for (const auto& c : board.free) {
                    if (levelOf(c.type) < 1 || c.type.rfind("workplace_0", 0) == 0) continue;
                    if (auto it = seen.find(c.type); it != seen.end()) {
                        acted = dragCells(it->second, c);
                        break;
                    }
                    seen[c.type] = c;
                }
            }
        }
        if (missing.empty()) {
            // Nothing to make: the story task waits for coins no order can bring.
            eng::clock().skip(std::chrono::seconds(60));
            frames(2);
        }
        idleRounds = acted ? 0 : idleRounds + 1;
        if (idleRounds > 60)
            return fmt::format("the bot is stuck after {} story tasks (wants {})", doneTasks(),
                               fmt::join(missing, ", "));
    }
    return fmt::format("the bot ran out of moves after {} story tasks", doneTasks());
}

}  // namespace drive
