// The story bot of the harness. It reads the save (read-only) and the content, and acts only by
// gestures: taps on task bar cells and board cells, drags between cells, and clock skips while
// energy or a generator refills. It fails when a whole round changes nothing.

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/game_mode_selector.hpp"
#include "core/ui/interaction.hpp"
#include "drive/screen_query.hpp"
#include "drive/script_runner.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/input/fingers.hpp"
#include "engine/popup/popup.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/world.hpp"
#include "engine/sql/connection.hpp"
#include "engine/ui/label.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/task_bar/order_cell_view.hpp"
#include "meta/task_bar/task_bar_scroll_controller.hpp"
#include "state/config/config_store.hpp"
#include "state/db_manager.hpp"

namespace drive {
namespace {

struct Chip {
    int col = 0, row = 0;
    std::string type;
};

struct Board {
    std::vector<Chip> free;               // chips the player can take: no lock on their cell
    std::vector<Chip> halfLocked;         // chips under a lock that a merge onto them clears
    std::set<std::pair<int, int>> sand;   // cells under sand, which merges beside them wear away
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

/// True for the screens the story reads to their end rather than closes.
bool storyKeeps(const std::string& popup) {
    static const std::string_view kept[] = {"DialogPopup",         "ChapterStartedPopup", "ChapterFinishedPopup",
                                            "TermsOfServicePopup", "ThrobberPopup",       "CurtainPopup"};
    return std::find(std::begin(kept), std::end(kept), popup) != std::end(kept);
}

/// The close button of a popup that is up and that the story has no use for (an offer, the
/// energy shop, an event's news), or null. A stand-in's sheet (a payment) is cancelled and an
/// advert that a stray tap started is closed early: the story is played without paying.
eng::Node* openPopupCloseButton() {
    std::vector<eng::Popup*> popups;
    eng::world().root().componentsInChildren(popups);
    // The one on top first: a popup opened later covers the ones before it.
    for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
        auto* popup = *it;
        if (popup->state() != eng::Popup::State::Shown) continue;
        if (storyKeeps(popup->popupName())) continue;
        for (const auto* name : {"CloseButton", "Close", "Cancel", "CloseAdvert"}) {
            auto* button = popup->node().findTail(name);
            if (button && button->activeInHierarchy()) return button;
        }
    }
    return nullptr;
}

class Save {
public:
    explicit Save(const std::filesystem::path& file) : db_(eng::sql::fileUri(file, "mode=ro")) {}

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
        std::map<std::pair<int, int>, std::string> locked;
        const std::string cells =
            "SELECT f.colNumber, f.rowNumber, k.textID FROM FieldCell f JOIN FieldLayer l ON l.ID = f.layerID "
            "JOIN Prop p ON p.ID = f.propID JOIN KnownPropType k ON k.ID = p.propTypeID WHERE l.textID = '";
        const auto* content = quorbel::qarn::AppInfo::conf()->content;
        for (const auto& row : db_.query(cells + "locks' AND f.propID > 0")) {
            const std::pair cell{std::atoi(row.at(0).asText().c_str()), std::atoi(row.at(1).asText().c_str())};
            locked[cell] = row.at(2).asText();
            const auto* lock = content ? content->locks.find(row.at(2).asText()) : nullptr;
            if (lock && lock->isSand()) b.sand.insert(cell);
        }
        for (const auto& row : db_.query(cells + "chips' AND f.propID > 0 ORDER BY f.rowNumber, f.colNumber")) {
            Chip c{std::atoi(row.at(0).asText().c_str()), std::atoi(row.at(1).asText().c_str()), row.at(2).asText()};
            b.taken.insert({c.col, c.row});
            const auto lock = locked.find({c.col, c.row});
            if (lock == locked.end()) {
                b.free.push_back(c);
            } else if (const auto* l = content ? content->locks.find(lock->second) : nullptr;
                       l && l->canMergeLockedChip()) {
                b.halfLocked.push_back(c);
            }
        }
        for (const auto& [cell, lock] : locked) b.taken.insert(cell);
        return b;
    }

private:
    eng::sql::Connection db_;
};

}  // namespace

std::string ScriptRunner::emptyPocket() {
    const auto file = data_ / "gsDB";
    for (int attempt = 0; attempt < 16; ++attempt) {
        Save save(file);
        if (save.number("SELECT COUNT(*) FROM ChipInPocket") == 0) return {};
        const auto board = save.board();
        if (static_cast<int>(board.taken.size()) >= board.cols * board.rows)
            return "the board has no room for what the pocket holds";
        if (!findVisible("PocketButton") || !tap("PocketButton", 0).empty())
            return "nothing visible is named 'PocketButton'";
        idle(30);
    }
    return "the pocket still holds chips after 16 taps";
}

std::string ScriptRunner::readDialog() {
    idle(30);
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
    // A screen queued behind a camera move comes up a moment after the last one closed: the
    // quiet ends the reading only while no screen is up (a chapter's end queues the most, the
    // request to rate the game after its camera moves).
    for (int taps = 0, quiet = 0; taps < 200; ++taps) {
        if (!stopAt_.empty() && findVisible(stopAt_)) return {};
        if (!storyScreen()) {
            if (quiet >= 150) break;
            idle(10);
            quiet += 10;
            continue;
        }
        quiet = 0;
        const std::string button = storyScreen();
        tap(button, 0);
        idle(button.starts_with("DialogPopup") ? 5 : 40);
    }
    if (storyScreen()) return "the story screens did not close";
    idle(30);
    return {};
}

bool ScriptRunner::takeEnergyRefill() {
    if (!findVisible("EnergyPopup")) return false;
    Save save(data_ / "gsDB");
    if (save.number("SELECT energy FROM PlayerProfile") > 0) return false;
    const int gems = save.number("SELECT gems FROM PlayerProfile");
    auto tapNode = [&](eng::Node& node) {
        const auto r = screenRect(node);
        return r && tap(fmt::format("{} {}", r->center().x, r->center().y), 0).empty();
    };
    for (const char* offer : {"Offer0", "Offer1"}) {
        auto* buy = findVisible(fmt::format("EnergyPopup/Container/{}/Buy", offer));
        if (!buy) continue;
        // A new player's first refill is free.
        if (findVisible(fmt::format("EnergyPopup/Container/{}/Buy/Free", offer))) {
            eng::logInfo("story bot: out of energy, takes the free refill");
            return tapNode(*buy);
        }
        auto* price = findVisible(fmt::format("EnergyPopup/Container/{}/Buy/Gems/Label", offer));
        const auto* label = price ? price->component<eng::Label>() : nullptr;
        const int cost = label ? std::atoi(label->text().c_str()) : 0;
        if (declineRefills_) {
            eng::logInfo("story bot: out of energy, declines the refill for {} gems", cost);
            ++refillsDeclined_;
            return false;
        }
        if (cost <= 0 || cost > gems) continue;
        eng::logInfo("story bot: out of energy, buys the refill for {} of its {} gems", cost, gems);
        return tapNode(*buy);
    }
    return false;
}

std::string ScriptRunner::playTasks(int wanted, const std::string& goal, const std::function<bool()>& interrupted) {
    auto* conf = quorbel::qarn::AppInfo::conf();
    if (!conf || !conf->content) return "the game has no content loaded";
    const auto& content = *conf->content;
    const auto file = data_ / "gsDB";
    auto doneTasks = [&] {
        Save save(file);
        return save.number("SELECT COUNT(*) FROM Task WHERE textID LIKE 'task\\_%' ESCAPE '\\' AND isCompleted = 1");
    };
    auto tapNamed = [&](const std::string& name) { return findVisible(name) && tap(name, 0).empty(); };
    auto tapNode = [&](eng::Node& node) {
        const auto r = screenRect(node);
        return r && tap(fmt::format("{} {}", r->center().x, r->center().y), 0).empty();
    };
    // A merge the board refuses (a star still held by its lock) counts as no move, and the pair
    // is left alone for a while, so the bot turns to something else instead of trying it again.
    std::set<std::string> refused;
    auto dragCells = [&](const Chip& a, const Chip& b) {
        eng::logInfo("story bot: merges {} at {} {} onto {} {}", a.type, a.col, a.row, b.col, b.row);
        if (!drag(fmt::format("{} {} {} {}", a.col, a.row, b.col, b.row)).empty()) return false;
        // The merge is saved once its chip has flown: look a few times before calling it refused.
        for (int look = 0; look < 12; ++look) {
            const auto after = Save(file).board();
            auto holds = [&](const Chip& c) {
                auto same = [&](const Chip& x) { return x.col == c.col && x.row == c.row && x.type == c.type; };
                return std::any_of(after.free.begin(), after.free.end(), same) ||
                       std::any_of(after.halfLocked.begin(), after.halfLocked.end(), same);
            };
            if (!(holds(a) && holds(b))) return true;
            idle(5);
        }
        return false;
    };
    auto generatorOf = [&](const std::string& type) { return content.generators.find(type); };
    // The wear a merge onto this cell brings: its locked neighbours under sand.
    auto sandAround = [](const Board& board, const Chip& c) {
        int n = 0;
        for (const auto& d : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
            n += board.sand.count({c.col + d.first, c.row + d.second});
        return n;
    };
    // Merges the first pair of `type`: a free chip dragged onto another of its kind, or onto one
    // the thin sand still covers, and onto the one whose merge clears the most sand.
    auto mergeType = [&](const Board& board, const std::string& type) {
        std::vector<Chip> movable, targets;
        for (const auto& c : board.free)
            if (c.type == type) movable.push_back(c);
        for (const auto& c : board.halfLocked)
            if (c.type == type) targets.push_back(c);
        targets.insert(targets.end(), movable.begin(), movable.end());
        if (movable.empty() || targets.size() < 2) return false;
        // A chip under the crust first (the merge clears its own sand), then by the sand around.
        auto worth = [&](const Chip& c) {
            const bool crusted = std::any_of(board.halfLocked.begin(), board.halfLocked.end(),
                                             [&](const Chip& h) { return h.col == c.col && h.row == c.row; });
            return (crusted ? 10 : 0) + sandAround(board, c);
        };
        std::sort(targets.begin(), targets.end(), [&](const Chip& a, const Chip& b) { return worth(a) > worth(b); });
        for (const auto& target : targets)
            for (const auto& from : movable) {
                if (from.col == target.col && from.row == target.row) continue;
                const auto pair = fmt::format("{} {} {} {} {}", type, from.col, from.row, target.col, target.row);
                if (refused.count(pair)) continue;
                if (dragCells(from, target)) return true;
                refused.insert(pair);
            }
        return false;
    };
    bool generatorSelected = false;
    int untakenTaps = 0;  // taps in a row on a charged generator that dropped nothing
    std::string selected;
    // A player who declines the refill closes it; when a few chips that no order wants would make
    // up what the next story task costs, he sells them rather than wait for the bar. True when
    // he sold any.
    auto sellTowardTheNextTask = [&](const std::vector<std::string>& wanted) {
        constexpr int fewChipsCoins = 15;
        Save now(file);
        int coins = now.number("SELECT coins FROM PlayerProfile");
        int cost = 0;
        for (const auto& name : now.texts("SELECT textID FROM Task WHERE isAvailable = 1 AND isCompleted = 0 AND "
                                          "textID LIKE 'task\\_%' ESCAPE '\\'"))
            if (const auto* task = content.tasks.find(name); task && (!cost || task->costCoins < cost))
                cost = task->costCoins;
        eng::logInfo("story bot: {} coins held, the next story task costs {}", coins, cost);
        if (cost <= coins || cost - coins > fewChipsCoins) return false;
        std::vector<std::pair<int, Chip>> sellable;
        for (const auto& c : now.board().free) {
            const auto* chip = content.chips.find(c.type);
            if (!chip || chip->sellPrice <= 0 || generatorOf(c.type) ||
                std::find(wanted.begin(), wanted.end(), c.type) != wanted.end())
                continue;
            sellable.emplace_back(chip->sellPrice, c);
        }
        std::sort(sellable.begin(), sellable.end(), [](const auto& a, const auto& b) {
            return std::tie(a.first, a.second.row, a.second.col) < std::tie(b.first, b.second.row, b.second.col);
        });
        int worth = 0;
        for (const auto& s : sellable) worth += s.first;
        if (coins + worth < cost) {
            eng::logInfo("story bot: the chips no order wants sell for {} coins only", worth);
            return false;
        }
        const int before = coins;
        for (const auto& [price, c] : sellable) {
            if (coins >= cost) break;
            if (auto* popup = openPopupCloseButton()) {
                eng::logInfo("story bot: {} lies over the board; sells nothing", popup->path());
                break;
            }
            eng::logInfo("story bot: sells {} for the next story task ({} of {} coins)", c.type, coins, cost);
            const auto cell = fmt::format("{} {}", c.col, c.row);
            if (selected != cell) tapCell(cell);
            selected = cell;
            idle(20);
            tapNamed("SellButton");
            idle(30);
            selected.clear();
            coins = Save(file).number("SELECT coins FROM PlayerProfile");
        }
        return coins > before;
    };
    // The bar ran empty at a tap: the game may have put the refill up already, else the player
    // opens it from the energy counter. One who declines the refill closes it.
    auto refillForGems = [&](const std::vector<std::string>& wanted) {
        idle(30);
        if (!findVisible("EnergyPopup") && tapNamed("EnergyWidget")) idle(60);
        if (takeEnergyRefill()) return true;
        if (!declineRefills_) return false;
        if (auto* close = findVisible("EnergyPopup/Container/Close")) {
            eng::logInfo("story bot: out of energy, closes the energy popup");
            tapNode(*close);
            idle(40);
        }
        return sellTowardTheNextTask(wanted);
    };
    int idleRounds = 0;
    for (int round = 0; round < 6000; ++round) {
        if (round % 40 == 0) refused.clear();
        if (slow_) {
            eng::clock().skip(std::chrono::seconds(slowSeconds));
            frames(1);
        }
        if (!stopAt_.empty() && findVisible(stopAt_)) return {};
        if ((goal == "tasks" ? doneTasks() : Save(file).number("SELECT " + goal + " FROM PlayerProfile")) >= wanted) {
            // A bought story task finishes after the camera has lingered on it and pulled back to
            // zoom 1: what it opens (the next tasks, the offers it starts) is there, and the map
            // takes touches again, when the script goes on.
            idle(90);
            runFor(waitLimitSeconds, [] {
                using quorbel::qarn::mg::MetaActionsSystem;
                using quorbel::qarn::mg::MetaActionType;
                const auto* queue = MetaActionsSystem::instance();
                const auto* running = MetaActionsSystem::CurrentAction();
                // A story screen that came first holds the pull-back behind it: the script reads it.
                if (findVisible("DialogPopup") || findVisible("ChapterStartedPopup") ||
                    findVisible("ChapterFinishedPopup"))
                    return true;
                return !queue || (!queue->IsExistActionInQueue(MetaActionType::MOVE_CAMERA_TO_TASK) &&
                                  (!running || running->Type() != MetaActionType::MOVE_CAMERA_TO_TASK));
            });
            return {};
        }
        if (interrupted && interrupted()) return {};
        idle(10);
        // A dialogue is read to its end; any other screen that pops up is closed again.
        if (findVisible("DialogPopup") || findVisible("ChapterStartedPopup") || findVisible("ChapterFinishedPopup") ||
            findVisible("RateUsPopup") || findVisible("DoubleCoinsPopup") || findVisible("SpecialOfferPopup")) {
            if (auto why = readDialog(); !why.empty()) return why;
            continue;
        }
        if (takeEnergyRefill()) {
            idle(60);
            continue;
        }
        // A refill not taken is closed before anything else, also while it still opens: a drag
        // meant for the board would land on its buttons.
        if (findVisible("EnergyPopup")) {
            idle(30);
            if (auto* close = findVisible("EnergyPopup/Container/Close")) {
                eng::logInfo("story bot: out of energy, closes the energy popup");
                tapNode(*close);
            }
            idle(40);
            continue;
        }
        if (auto* close = openPopupCloseButton()) {
            eng::logInfo("story bot: closes {}", close->path());
            tapNode(*close);
            idle(40);
            continue;
        }
        if (!cellOnScreen(0, 0)) {
            if (!tapNamed("PlayButton")) idle(30);
            idle(60);
            continue;
        }
        Save save(file);
        const int before = save.number("SELECT COUNT(*) FROM Task WHERE isCompleted = 1");
        // Buy the story task, hand in what is ready; a hand-in that opens a dialogue or an offer
        // ends the round, so the next one deals with it.
        const int coins = save.number("SELECT coins FROM PlayerProfile");
        std::map<std::string, int> onBoard;
        for (const auto& c : save.board().free) ++onBoard[c.type];
        // Only what can be paid or handed in now is tapped: any other cell opens a popup.
        auto ready = [&](const std::string& name) {
            const auto* task = content.tasks.find(name);
            if (!task) return true;
            if (name.rfind("task_", 0) == 0) return coins >= task->costCoins;
            return std::all_of(task->collectTargets.begin(), task->collectTargets.end(),
                               [&](const auto& t) { return onBoard[t.chipTextID] >= t.amount; });
        };
        bool bought = false;
        for (const auto& name : save.texts("SELECT textID FROM Task WHERE isAvailable = 1 AND isCompleted = 0")) {
            if (popupOpen()) break;
            if (!ready(name)) continue;
            if (name.rfind("task_", 0) == 0) {
                // A story task is bought in its popup, which the ready cell opens; the purchase
                // takes the player to the map to watch it built.
                if (!tapNamed("ReadyToCompleteCell")) continue;
                for (int i = 0; i < 60 && taskPopupCompleteButton().empty(); ++i) frames(2);
                if (const auto complete = taskPopupCompleteButton(); complete.empty() || !tapNamed(complete)) {
                    if (auto* close = openPopupCloseButton()) tapNode(*close);
                    frames(20);
                    break;
                }
                for (int i = 0; i < 300 && !quorbel::qarn::GameModeSelector::IsShowMeta(); ++i) frames(2);
                bought = true;
                break;
            }
            const auto cellName = (name.rfind("timeorder_", 0) == 0 ? "TimeOrderCell_" : "OrderCell_") + name;
            // The cell takes the tap only once it shows its done mark; before that a tap on it
            // lands on a wanted chip and opens that chip's line.
            const auto* shownCell = findVisible(cellName);
            const auto* view = shownCell ? shownCell->component<quorbel::qarn::mg::OrderCellView>() : nullptr;
            if (!view || !view->IsOrderReady()) {
                eng::logInfo("story bot: {} is not ready in the bar yet", name);
                continue;
            }
            tapNamed(cellName);
            // The hand-in holds input until its cell has hidden and the bar has reloaded.
            for (int i = 0; i < 300 && quorbel::qarn::mg::TaskBarScrollController::isPlayingOrderCompleteAnimation; ++i)
                frames(2);
            idle(20);
        }
        if (bought) continue;
        Save after(file);
        if (after.number("SELECT COUNT(*) FROM Task WHERE isCompleted = 1") != before) {
            idleRounds = 0;
            generatorSelected = false;
            continue;
        }
        auto board = after.board();
        const bool roomLeft = static_cast<int>(board.taken.size()) < board.cols * board.rows;
        // What the pocket holds comes onto the board first (rewards wait there).
        if (roomLeft && after.number("SELECT COUNT(*) FROM ChipInPocket") > 0 && findVisible("PocketButton")) {
            const auto chipsBefore = board.taken.size();
            tapNamed("PocketButton");
            idle(30);
            if (Save(file).board().taken.size() > chipsBefore) {
                idleRounds = 0;
                continue;
            }
        }
        // What was put into the storehouse comes back out while the board has room to spare.
        if (static_cast<int>(board.taken.size()) + 3 <= board.cols * board.rows &&
            after.number("SELECT COUNT(*) FROM ChipInInventory") > 0 && tapNamed("StorehouseButton")) {
            idle(60);
            bool took = false;
            if (auto* grid = findVisible("StorehouseQarnPopup/Container/Grid"))
                for (const auto& cell : grid->children())
                    if (auto* chip = cell->findTail("Chip"); chip && chip->activeInHierarchy()) {
                        took = tapNode(*cell);
                        idle(60);
                        break;
                    }
            if (auto* close = openPopupCloseButton()) {
                tapNode(*close);
                idle(40);
            }
            if (took) {
                idleRounds = 0;
                continue;
            }
        }
        // What the open orders still miss, lowest levels first.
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
        bool acted = false, retried = false;
        // Merge the highest pair below a missing chip of its line.
        for (const auto& want : missing) {
            for (int level = levelOf(want) - 1; level >= 1 && !acted; --level)
                acted = mergeType(board, chipName(hierarchyOf(want), level));
            if (acted) break;
        }
        // Better generators: two alike (or their parts) make the next one.
        if (!acted) {
            std::set<std::string> kinds;
            for (const auto& c : board.free) kinds.insert(c.type);
            for (const auto& type : kinds) {
                const auto* chip = content.chips.find(type);
                const bool part = chip && chip->nextLevelChip && generatorOf(chip->nextLevelChip->name);
                const auto* gen = generatorOf(type);
                const bool producer = gen && gen->useEnergy && chip && chip->nextLevelChip;
                if (!(part || producer) || chip->isChestWithTimer) continue;
                acted = mergeType(board, type);
                if (acted) break;
            }
        }
        // Digging: a pair merged beside the sand wears it away, freeing room and what it hides;
        // with no such pair, one chip of a pair is first moved to a free cell beside the sand.
        if (!acted) {
            std::map<std::string, std::vector<Chip>> pairs;
            for (const auto& c : board.free) {
                const auto* chip = content.chips.find(c.type);
                // A timed event's chips belong to its own screens, not to the story's digging.
                if (chip && chip->nextLevelChip && !chip->isChestWithTimer && !generatorOf(c.type) &&
                    chip->SE_Text_ID.empty())
                    pairs[c.type].push_back(c);
            }
            for (const auto& c : board.halfLocked)
                if (pairs.count(c.type)) {
                    acted = mergeType(board, c.type);
                    if (acted) break;
                }
            for (const auto& [type, chips] : pairs) {
                if (acted || chips.size() < 2 ||
                    std::none_of(chips.begin(), chips.end(), [&](const Chip& c) { return sandAround(board, c) > 0; }))
                    continue;
                acted = mergeType(board, type);
            }
            if (!acted && roomLeft) {
                std::optional<std::pair<int, int>> spot;
                for (int row = 0; row < board.rows && !spot; ++row)
                    for (int col = 0; col < board.cols && !spot; ++col)
                        if (!board.taken.count({col, row}) && sandAround(board, Chip{col, row, {}}) > 0)
                            spot = std::pair{col, row};
                for (const auto& [type, chips] : pairs)
                    if (spot && chips.size() >= 2) {
                        eng::logInfo("story bot: moves {} beside the sand", type);
                        // A move the board does not take (touches held) is no move.
                        const auto before = board.taken.size();
                        acted = drag(fmt::format("{} {} {} {}", chips[0].col, chips[0].row, spot->first, spot->second))
                                    .empty() &&
                                [&] {
                                    const auto after = Save(file).board();
                                    return after.taken.count(*spot) > 0 || after.taken.size() != before;
                                }();
                        break;
                    }
            }
        }
        // Resource chips are collected and boxes emptied: both free room and cost nothing.
        if (!acted) {
            for (const auto& c : board.free) {
                const auto* gen = generatorOf(c.type);
                const bool box = gen && !gen->useEnergy && !gen->autoCreationChip &&
                                 !(content.chips.find(c.type) && content.chips.find(c.type)->isChestWithTimer);
                if (!content.resources.find(c.type) && !(box && roomLeft)) continue;
                const auto chipsBefore = Save(file).board().taken.size();
                const auto cell = fmt::format("{} {}", c.col, c.row);
                if (selected != cell) tapCell(cell);
                tapCell(cell);
                selected = cell;
                idle(30);
                if (Save(file).board().taken.size() != chipsBefore) {
                    acted = true;
                    break;
                }
            }
        }
        if (!acted && !missing.empty()) {
            // Drop new chips from a generator that makes the line of a missing chip (else from
            // any); wait when energy or the generators run dry.
            const Chip* source = nullptr;
            for (const auto& want : missing) {
                for (const auto& c : board.free) {
                    const auto* gen = generatorOf(c.type);
                    if (!gen || !gen->useEnergy || !gen->cycle) continue;
                    const bool makes = std::any_of(
                        gen->cycle->chips.begin(), gen->cycle->chips.end(),
                        [&](const auto* chip) { return chip && hierarchyOf(chip->name) == hierarchyOf(want); });
                    if (makes && (!source || levelOf(c.type) > levelOf(source->type))) source = &c;
                }
                if (source) break;
            }
            if (source && roomLeft) {
                const int chipsBefore = static_cast<int>(board.taken.size());
                const auto cell = fmt::format("{} {}", source->col, source->row);
                if (!generatorSelected || selected != cell) tapCell(cell);
                generatorSelected = true;
                selected = cell;
                tapCell(cell);
                // The drop is saved as it starts: the bot need not watch the chip land.
                auto dropped = [&] { return static_cast<int>(Save(file).board().taken.size()) > chipsBefore; };
                if (idle(30, dropped) || dropped()) {
                    untakenTaps = 0;
                    acted = true;
                } else {
                    // Energy and charge left: the tap only selected the generator, or touches are
                    // held while the game shows something; tap again without letting time pass.
                    // Else wait for the next unit of energy or for the generator's reboot.
                    auto chargeIn = [&](Save& save) {
                        return save.number(fmt::format(
                            "SELECT g.capacity FROM Generator g JOIN FieldCell f ON f.propID = g.propID JOIN "
                            "FieldLayer l ON l.ID = f.layerID WHERE l.textID = 'chips' AND f.colNumber = {} AND "
                            "f.rowNumber = {}",
                            source->col, source->row));
                    };
                    Save now(file);
                    const int energy = now.number("SELECT energy FROM PlayerProfile");
                    const int charge = chargeIn(now);
                    generatorSelected = false;
                    if (energy > 0 && charge > 0 && ++untakenTaps <= 6) {
                        idle(30);
                        retried = true;
                    } else if (energy == 0 && refillForGems(missing)) {
                        untakenTaps = 0;
                        idle(60);
                        acted = true;
                    } else {
                        untakenTaps = 0;
                        const int step = 120;  // a unit of energy comes back in this time
                        auto* db = quorbel::qarn::db::DBManager::instance();
                        eng::logInfo(
                            "story bot: {} dropped nothing (energy {}, charge {}, unsaved actions {}, fingers {}, "
                            "popup {}, held {}); time passes",
                            source->type, energy, charge, db ? db->work().holders() : -1, eng::fingers().enabled(),
                            eng::popups().current()
                                ? fmt::format("{} visible {} state {}", eng::popups().current()->popupName(),
                                              eng::popups().current()->visible(), int(eng::popups().current()->state()))
                                : std::string("none"),
                            quorbel::qarn::Interaction::IsPopupOrMessageVisible());
                        // Out of energy, a player comes back once a good part of it has come
                        // back; with a generator out of charge, once it has rebooted. The clock
                        // moves one unit's restore time at a step, each followed by frames of
                        // its own, so every timer still ends at its step as it would.
                        const int refill = std::min(30, now.number("SELECT energyCapacity FROM PlayerProfile"));
                        auto back = [&] {
                            if (energy > 0 && charge > 0) return true;
                            Save later(file);
                            if (energy == 0) return later.number("SELECT energy FROM PlayerProfile") >= refill;
                            return chargeIn(later) > 0;
                        };
                        int waited = 0;
                        do {
                            eng::clock().skip(std::chrono::seconds(step));
                            frames(2);
                            waited += step;
                        } while (waited < 400 * 60 && !back());
                        eng::logInfo("story bot: {} s passed", waited);
                    }
                }
            } else if (!roomLeft) {
                // A full board: merge any free pair to make room.
                std::map<std::string, int> count;
                for (const auto& c : board.free) ++count[c.type];
                for (const auto& [type, n] : count) {
                    const auto* chip = content.chips.find(type);
                    if (n < 2 || !chip || !chip->nextLevelChip || chip->isChestWithTimer) continue;
                    acted = mergeType(board, type);
                    if (acted) break;
                }
                // No pair left: sell the cheapest chip no order asks for.
                const Chip* cheapest = nullptr;
                int lowest = 0;
                for (const auto& c : board.free) {
                    const auto* chip = content.chips.find(c.type);
                    if (!chip || chip->sellPrice <= 0 ||
                        std::find(missing.begin(), missing.end(), c.type) != missing.end())
                        continue;
                    if (!cheapest || chip->sellPrice < lowest) {
                        cheapest = &c;
                        lowest = chip->sellPrice;
                    }
                }
                // A popup that came up in this round (the energy shop on an empty bar) lies over
                // the cells: the next round closes it before any cell is tapped.
                if (!acted && cheapest && !openPopupCloseButton()) {
                    eng::logInfo("story bot: the board is full; sells {}", cheapest->type);
                    const auto cell = fmt::format("{} {}", cheapest->col, cheapest->row);
                    if (selected != cell) tapCell(cell);
                    selected = cell;
                    idle(20);
                    acted = tapNamed("SellButton");
                    idle(30);
                    selected.clear();
                }
            }
        }
        if (missing.empty()) {
            // Nothing to make: the story task waits for coins no order can bring.
            eng::clock().skip(std::chrono::seconds(60));
            frames(2);
        }
        // A tap tried again is neither progress nor a round lost: only the waits count.
        if (!retried) idleRounds = acted ? 0 : idleRounds + 1;
        if (!acted && !retried)
            eng::logInfo("story bot: idle round {} (wants {})", idleRounds, fmt::join(missing, ", "));
        if (idleRounds > 60)
            return fmt::format("the bot is stuck after {} story tasks (wants {})", doneTasks(),
                               fmt::join(missing, ", "));
    }
    return fmt::format("the bot ran out of moves after {} story tasks", doneTasks());
}

}  // namespace drive
