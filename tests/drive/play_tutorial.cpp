// The tutorial bot of the harness. It follows what the running step points at, as a player who
// reads nothing would: the finger on the board (a pair to merge, a chip to tap, a chip to store)
// or the lit interface element, and only when a step points at nothing does it do what the
// step's words ask. Between steps it plays the story. It reads the save and the tutorial's
// state, and acts only by gestures and clock skips.

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "core/app_conf.hpp"
#include "core/app_info.hpp"
#include "core/tutorial_step_config.hpp"
#include "drive/screen_query.hpp"
#include "drive/script_runner.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"
#include "engine/sql/connection.hpp"
#include "engine/ui/screen.hpp"
#include "tutorial/tutorial_guidance.hpp"
#include "tutorial/tutorial_step.hpp"
#include "tutorial/tutorial_system.hpp"

namespace drive {
namespace {

using TutorialStepObject = quorbel::qarn::tutorial::TutorialStep;

struct Cell {
    int col = 0, row = 0;
    std::string type;
};

class SaveReader {
public:
    explicit SaveReader(const std::filesystem::path& file) : db_(eng::sql::fileUri(file, "mode=ro")) {}
    std::string text(const std::string& query) {
        const auto r = db_.query(query);
        return r.empty() || r.front().at(0).isNull() ? std::string() : r.front().at(0).asText();
    }
    /// Chips the player can take (no lock on their cell), in the board's order.
    std::vector<Cell> freeChips() {
        const std::string cells =
            "SELECT f.colNumber, f.rowNumber, k.textID FROM FieldCell f JOIN FieldLayer l ON l.ID = f.layerID "
            "JOIN Prop p ON p.ID = f.propID JOIN KnownPropType k ON k.ID = p.propTypeID WHERE f.propID > 0 AND "
            "l.textID = ";
        std::vector<std::pair<int, int>> locked;
        for (const auto& r : db_.query(cells + "'locks'"))
            locked.emplace_back(std::atoi(r.at(0).asText().c_str()), std::atoi(r.at(1).asText().c_str()));
        std::vector<Cell> out;
        for (const auto& r : db_.query(cells + "'chips' ORDER BY f.rowNumber, f.colNumber")) {
            Cell c{std::atoi(r.at(0).asText().c_str()), std::atoi(r.at(1).asText().c_str()), r.at(2).asText()};
            if (std::find(locked.begin(), locked.end(), std::pair{c.col, c.row}) == locked.end()) out.push_back(c);
        }
        return out;
    }

private:
    eng::sql::Connection db_;
};

/// The node a player sees for a marked element id, when no marked element names its node.
std::string nodeForElement(const std::string& id) {
    if (id == "ToMergeButton") return "PlayButton";
    if (id == "TaskPopupBuyButton") return taskPopupCompleteButton();
    if (id == "EnergyWidget") return {};
    return id;
}

}  // namespace

std::string ScriptRunner::playTutorial(const std::string& untilStep, bool oneStep, const std::string& shotsFolder) {
    auto* conf = quorbel::qarn::AppInfo::conf();
    if (!conf || !conf->tutorialSystem) return "the game has no tutorial";
    auto& tutorial = *conf->tutorialSystem;
    const auto file = data_ / "gsDB";
    auto over = [&] {
        return SaveReader(file).text("SELECT value FROM Variable WHERE name = 'TutorialIsDisabled'") == "True";
    };
    auto doneRows = [&] {
        return std::atoi(SaveReader(file).text("SELECT COUNT(*) FROM TutorialStep WHERE isCompleted = 1").c_str());
    };
    auto stepDone = [&](const std::string& id) {
        return SaveReader(file).text("SELECT isCompleted FROM TutorialStep WHERE textID = '" + id + "'") == "1";
    };
    auto tapNamed = [&](const std::string& name) { return !name.empty() && findVisible(name) && tap(name, 0).empty(); };
    auto tapChip = [&](const std::string& type, int times) {
        for (const auto& c : SaveReader(file).freeChips())
            if (c.type == type) {
                for (int i = 0; i < times; ++i) tapCell(fmt::format("{} {}", c.col, c.row));
                return true;
            }
        return false;
    };
    auto mergePair = [&](const std::string& type) {
        // The finger shows which chip goes onto which; the step takes only that drop.
        if (auto* hints = tutorial.mergeTutorialAnimationsController()) {
            const auto cells = hints->hintedCells();
            if (cells.size() == 2 && cells[0].propTypeTextID == type)
                return drag(fmt::format("{} {} {} {}", cells[0].colNumber, cells[0].rowNumber, cells[1].colNumber,
                                        cells[1].rowNumber))
                    .empty();
        }
        std::vector<Cell> pair;
        for (const auto& c : SaveReader(file).freeChips())
            if (c.type == type && pair.size() < 2) pair.push_back(c);
        return pair.size() == 2 &&
               drag(fmt::format("{} {} {} {}", pair[0].col, pair[0].row, pair[1].col, pair[1].row)).empty();
    };
    auto mergeAny = [&] {
        auto chips = SaveReader(file).freeChips();
        for (std::size_t i = 0; i < chips.size(); ++i)
            for (std::size_t j = i + 1; j < chips.size(); ++j)
                if (chips[i].type == chips[j].type && chips[i].type.rfind("workplace_0", 0) != 0)
                    return drag(fmt::format("{} {} {} {}", chips[i].col, chips[i].row, chips[j].col, chips[j].row))
                        .empty();
        return false;
    };
    auto onBoard = [&] { return cellOnScreen(0, 0).has_value(); };
    // A marker on the map is tapped where the map's camera shows its place.
    auto tapOnMap = [&](const std::string& name) {
        auto* node = findVisible(name);
        auto* camera = node ? eng::Camera::drawing(*node) : nullptr;
        if (!camera) return false;
        const auto at = camera->worldToScreen(node->worldPosition());
        return tap(fmt::format("{} {}", at.x, eng::screen().size().y - at.y), 0).empty();
    };

    // What the finger or the lit element of a step asks for; false when it points at nothing here.
    auto followAccent = [&](const std::string& accent) {
        const auto colon = accent.find(':');
        if (colon != std::string::npos) {
            const auto kind = accent.substr(0, colon), chip = accent.substr(colon + 1);
            if (!onBoard()) return false;
            if (kind == "mergeFinger") return mergePair(chip);
            if (kind == "tapFinger") return tapChip(chip, 2);
            if (kind == "tapFingerTwice") return tapChip(chip, 2);
            if (kind == "tapIfNeeded") return mergeAny() || tapChip(chip, 2);
            if (kind == "putInInventory") {
                for (const auto& c : SaveReader(file).freeChips())
                    if (c.type == chip) {
                        const char* store = findVisible("StorehouseButton") ? "StorehouseButton" : "InventoryButton";
                        return drag(fmt::format("{} {} {}", c.col, c.row, store)).empty();
                    }
                return false;
            }
            return false;
        }
        if (quorbel::qarn::AppInfo::isChip(accent)) return onBoard() && tapChip(accent, 1);
        for (auto* element : tutorial.MarkedUITutorialElements())
            if (element->markedUIElementTextId() == accent && element->markedNode() &&
                element->markedNode()->activeInHierarchy())
                if (auto r = screenRect(*element->markedNode())) {
                    const auto at = r->center();
                    return tap(fmt::format("{} {}", at.x, at.y), 0).empty();
                }
        return tapNamed(nodeForElement(accent));
    };
    // Whether the player can see what an accent points at on the screen shown now.
    auto accentShown = [&](const std::string& accent) {
        if (accent.find(':') != std::string::npos || quorbel::qarn::AppInfo::isChip(accent)) return onBoard();
        for (auto* element : tutorial.MarkedUITutorialElements())
            if (element->markedUIElementTextId() == accent && element->markedNode() &&
                element->markedNode()->activeInHierarchy())
                if (const auto r = screenRect(*element->markedNode())) {
                    const auto at = r->center(), size = eng::screen().size();
                    return at.x >= 0 && at.y >= 0 && at.x <= size.x && at.y <= size.y;
                }
        const auto name = nodeForElement(accent);
        return !name.empty() && findVisible(name) != nullptr;
    };
    // What the step's words ask for, when nothing is pointed at.
    auto followCondition = [&](const TutorialStepObject& step) {
        const auto& key = step.config().stepDeactivationConditionString;
        // A step that asks for nothing more over an open popup ends when the player closes it.
        if (key.empty() && findVisible("Container/CloseButton")) return tapNamed("Container/CloseButton");
        const auto colon = key.find(':');
        if (colon == std::string::npos) return false;
        const auto kind = key.substr(0, colon), arg = key.substr(colon + 1);
        if (kind == "switchTo") return tapNamed(arg == "merge" ? "PlayButton" : "BackButton");
        if (kind == "taskComplete" && arg.rfind("task_", 0) == 0) {
            // On the map the task's own marker opens it, as its popup closed by a restart.
            if (!onBoard()) return tapOnMap("TaskIcon_" + arg) || tapNamed("PlayButton");
            return tapNamed("ReadyToCompleteCell") && (idle(30), tapNamed(taskPopupCompleteButton()));
        }
        if (kind == "taskComplete") return onBoard() ? tapNamed("OrderCell_" + arg) : tapNamed("PlayButton");
        if (kind == "kickGenerator") return onBoard() && tapChip(arg, 2);
        if (kind == "takeFromPocket") return onBoard() && tapNamed("PocketButton");
        if (kind == "metType") {
            const auto cut = arg.rfind('_');
            const int level = std::atoi(arg.substr(cut + 1).c_str());
            return onBoard() && level > 1 && mergePair(fmt::format("{}_{:02d}", arg.substr(0, cut), level - 1));
        }
        return false;
    };

    const int startDone = doneRows();
    std::string pictured, lastLatest;
    int stillRounds = 0, sameStepRounds = 0;
    for (int round = 0; round < 3000; ++round) {
        if (over()) return {};
        if (!untilStep.empty() && stepDone(untilStep)) return {};
        if (oneStep && doneRows() > startDone) return {};
        idle(10);
        if (findVisible("DialogPopup") || findVisible("ChapterStartedPopup") || findVisible("ChapterFinishedPopup")) {
            if (auto why = readDialog(); !why.empty()) return why;
            continue;
        }
        // Out of energy with the refill offered, a player takes it before following the step's
        // pointer: a tap on the lit energy counter would land beside the popup and close it.
        if (takeEnergyRefill()) {
            idle(60);
            continue;
        }
        // The piggy bank comes up by itself at a start while it can be bought: declined.
        if (tapNamed("PiggyBankPopup/Container/Close")) {
            idle(40);
            continue;
        }
        const int before = doneRows();
        const auto running = tutorial.activeTutorialSteps();
        bool acted = false;
        // A step that points at nothing, waits for nothing and never ends by itself only guards
        // something (the shop before its time): the story goes on under it.
        auto onlyGuarding = [&] {
            const auto steps = tutorial.activeTutorialSteps();
            return std::all_of(steps.begin(), steps.end(), [](const auto& s) {
                const auto& c = s->config();
                return c.accentElementStringIDs.empty() && c.stepDeactivationConditionString.empty() &&
                       !c.isAutoComplete;
            });
        };
        const bool guarding = !running.empty() && onlyGuarding();
        if (!running.empty() && !guarding) {
            // The latest step is the one the player is shown.
            const auto& step = running.back();
            idle(std::max(1, int(tutorial.settings().activateFollowingStepsDelayMsec * 60 / 1000) + 2));
            // A map step whose marks are all on the map, while the player is on the board: the
            // player goes back to the map first, and sees the step there.
            const auto& condition = step->config().stepDeactivationConditionString;
            const auto& accents = step->config().accentElementStringIDs;
            if (step->config().isMeta() && onBoard() && condition.rfind("interactUI:", 0) == 0 &&
                std::none_of(accents.begin(), accents.end(), accentShown) && tapNamed("BackButton")) {
                idle(30);
                continue;
            }
            // Each step's screen, as the player first sees it, is kept as a picture when asked for.
            if (const auto& id = step->config().textID; id != pictured) {
                pictured = id;
                idle(30);
                if (shotsFolder.empty()) {
                    idle(1);  // the frame a picture would take: the play stays the same either way
                } else {
                    std::error_code ec;
                    std::filesystem::create_directories(shotsFolder, ec);
                    if (const auto failed = shot((std::filesystem::path(shotsFolder) / (id + ".png")).string());
                        !failed.empty())
                        return failed;
                }
            }
            for (const auto& accent : step->config().accentElementStringIDs) {
                acted = followAccent(accent);
                if (acted) break;
            }
            // A map step that waits for a tap on the map: a player on the board goes back there.
            if (!acted && step->config().isMeta() && onBoard() && condition.rfind("interactUI:", 0) == 0)
                acted = tapNamed("BackButton");
            // A board step shows itself on the board: a player on the map goes there.
            if (!acted && !step->config().isMeta() && !onBoard()) acted = tapNamed("PlayButton");
            if (!acted) acted = followCondition(*step);
            idle(30);
            if (!acted || doneRows() == before) {
                // A step that asks nothing more ends by itself; let its time pass.
                idle(300, [&] { return doneRows() > before; });
            }
        } else {
            // Between steps the story goes on: one more story task.
            const int tasks = std::atoi(
                SaveReader(file)
                    .text("SELECT COUNT(*) FROM Task WHERE textID LIKE 'task\\_%' ESCAPE '\\' AND isCompleted = 1")
                    .c_str());
            // The story play asked for fewer chapters than a tutorial that never ends would play.
            if (storyTasks_ > 0 && tasks >= storyTasks_) return {};
            // A step that starts meanwhile is followed at once.
            if (auto why = playTasks(tasks + 1, "tasks", [&] { return !onlyGuarding() || over(); }); !why.empty())
                return "between tutorial steps: " + why;
        }
        stillRounds = doneRows() > before || acted ? 0 : stillRounds + 1;
        // Moves that change nothing for long are no way out either.
        const auto latest = running.empty() ? std::string() : running.back()->config().textID;
        sameStepRounds = latest == lastLatest && doneRows() == before ? sameStepRounds + 1 : 0;
        lastLatest = latest;
        if (!latest.empty() && !guarding && sameStepRounds > 200)
            return fmt::format("the tutorial bot goes round in circles in {}", latest);
        if (stillRounds > 40)
            return fmt::format("the tutorial bot is stuck in {}",
                               running.empty() ? "no step" : running.back()->config().textID);
    }
    return fmt::format("the tutorial bot ran out of moves after {} steps", doneRows());
}

}  // namespace drive
