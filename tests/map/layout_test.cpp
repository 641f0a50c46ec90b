// Content the map cannot stand on is refused when it is read, naming the element or level.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/template_library.hpp"
#include "map/card_game/minigames_system.hpp"
#include "map/map_config.hpp"
#include "state/config/config_store.hpp"
#include "state/config/records.hpp"
#include "support/engine_fixture.hpp"

namespace {

namespace map = quorbel::qarn::map;
namespace db = quorbel::qarn::db;

// Feeds the map and card table validators content that is spoiled in one place and expects a
// refusal naming the culprit. Small layouts are built as JSON text by refusal(); the shipped
// content is changed in memory, or copied to a temporary folder with one file altered. The
// validators throw map::LayoutError, while Game::checkContent() hands the error back as a string.
// Messages are searched for fragments, so the wording around the names may change. Valid content
// is checked too, so a validator that refuses everything would fail.
class LayoutTest : public test::EngineTest {};

std::string refusal(const std::string& elements, const db::ConfigStore* content = nullptr,
                    const std::string& extra = "") {
    // The elements text sits inside the array brackets and brings its own commas between entries.
    // The extra text follows a finished value, so it must begin with a comma. The border runs from
    // -10 to 10 on both axes.
    const std::string text = R"({"BorderLeftBottom": [-10, -10], "BorderRightTop": [10, 10])" + extra +
                             R"(, "Elements": [)" + elements + "]}";
    // Reading and validating share one try, so a case need not know which of the two refuses.
    // Another exception type is not caught here and fails the calling test.
    try {
        map::MapConfig::fromJson("layout.json", text).validate("layout.json", content);
    } catch (const map::LayoutError& e) {
        // The text is copied into the returned string before the exception object goes away.
        return e.what();
    }
    return "";
}

TEST_F(LayoutTest, ABadLayoutIsRefusedNamingTheElement) {
    struct Case {
        const char* what;
        std::string elements, extra, named;
    };
    // Position [0, 12] fails on y alone, as 12 is above the border's 10. ChunkSize [0, 5] shows
    // that one zero axis is enough. The cycle runs through three elements, so a check that
    // compares just two neighbours would miss it. An element without id cannot be named, so its
    // message is matched by the missing key.
    const Case cases[] = {
        {"a parent that is not there", R"({"TextId": "bench", "ParentTextId": "plaza"})", "", "'bench'.ParentTextId"},
        {"parents in a cycle",
         R"({"TextId": "a", "ParentTextId": "b"}, {"TextId": "b", "ParentTextId": "c"},
            {"TextId": "c", "ParentTextId": "a"})",
         "", "cycle"},
        {"an element outside the border", R"({"TextId": "buoy", "Position": [0, 12]})", "", "'buoy'.Position"},
        {"no chunks to cut", R"({"TextId": "buoy"})", R"(, "ChunkSize": [0, 5])", "ChunkSize"},
        {"an element without id", R"({"Position": [1, 1]})", "", "without TextId"},
        {"a broken vector", R"({"TextId": "well", "Position": [1]})", "", "'well'.Position"},
    };
    // An accepted layout returns an empty string, which contains none of the fragments, so
    // acceptance fails the case as well.
    for (const auto& c : cases)
        EXPECT_NE(refusal(c.elements, nullptr, c.extra).find(c.named), std::string::npos) << c.what;
    // A valid folder with a child passes, which shows that the refusals above do not come from the
    // surrounding text or the border.
    EXPECT_EQ(refusal(R"({"TextId": "plaza", "IsFolder": true}, {"TextId": "bench", "ParentTextId": "plaza"})"), "");
}

TEST_F(LayoutTest, EveryBuildingLevelNeedsItsElement) {
    auto content = db::ConfigStore::load(std::string(QARN_SOURCE_ROOT) + "/content/config");
    // With a store given, the layout is also held against the buildings. One element cannot cover
    // them, though it is a valid layout by itself.
    const auto message = refusal(R"({"TextId": "jetty_01"})", content.get());
    EXPECT_NE(message.find("no element for building"), std::string::npos) << message;
    // The shipped layout holds every level.
    auto shipped = map::MapConfig::fromJson("mapLayout.json", [] {
        // An empty iterator marks the end of the stream, so the whole file is read. A file that
        // does not open gives an empty string.
        std::ifstream in(std::string(QARN_SOURCE_ROOT) + "/content/config/mapLayout.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }());
    // Set before validation with the store, because that check also covers the templates of on-map
    // objects.
    eng::templates().setContentRoot(std::string(QARN_SOURCE_ROOT) + "/content");
    EXPECT_NO_THROW(shipped.validate("mapLayout.json", content.get()));
    // A marker that should stand on a building the map lacks, or an on-map object without its
    // template, is refused naming the task.
    auto* task = content->tasks.findMutable("task_1_004");
    // The fatal check stops the test before the loop dereferences the pointer.
    ASSERT_NE(task, nullptr);
    const std::pair<std::function<void(db::propSO::Task&)>, const char*> spoiled[] = {
        {[](db::propSO::Task& t) { t.relatedElement = "pier_09"; }, "'pier_09'"},
        {[](db::propSO::Task& t) { t.onMapTemplate = "map/task_objects/nothing"; }, "'map/task_objects/nothing'"},
    };
    for (const auto& [spoil, named] : spoiled) {
        // The record is changed inside the store that validate reads, so the copy is put back
        // after each round. Otherwise 'pier_09' would still be wrong in the second round and could
        // be reported in place of the template.
        const auto kept = *task;
        spoil(*task);
        try {
            shipped.validate("mapLayout.json", content.get());
            // Reached when validate returns normally. The failure is not fatal, so the task is
            // still restored and the loop goes on.
            ADD_FAILURE() << named << " was accepted";
        } catch (const map::LayoutError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(named), std::string::npos) << m;
            EXPECT_NE(m.find("task_1_004"), std::string::npos) << m;
        }
        *task = kept;
    }
}

// A bought story task that changes the map shows the player the change: its place carries a camera
// step, or the cutscene of its closing dialogue leaves the camera where the changed element is in view.
TEST_F(LayoutTest, EveryStoryTaskThatChangesTheMapTakesTheCameraThere) {
    auto content = db::ConfigStore::load(std::string(QARN_SOURCE_ROOT) + "/content/config");
    auto read = [](const std::string& path) {
        std::ifstream in(std::string(QARN_SOURCE_ROOT) + "/content/" + path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Where the closing cutscene's camera comes to rest, and how much of the map it shows around it.
    struct Rest {
        glm::vec2 at;
        glm::vec2 half;
    };
    // Returns nothing when there is no dialogue, no cutscene file or no step that moves the
    // camera. With several such steps the last one in the component list wins, since each
    // overwrites the one before.
    auto cutsceneRest = [&](const std::string& dialog) -> std::optional<Rest> {
        if (dialog.empty()) return std::nullopt;
        const auto text = read("templates/cutscenes/cutscene_" + dialog + ".json");
        if (text.empty()) return std::nullopt;
        std::optional<Rest> rest;
        for (const auto& c : nlohmann::json::parse(text).value("components", nlohmann::json::array())) {
            // A missing enabled or needChangePos counts as true, so a step drops out only when it
            // is switched off explicitly or has no position.
            if (c.value("type", "") != "MapCameraAction" || !c.value("enabled", true) ||
                !c.value("needChangePos", true) || !c.contains("position"))
                continue;
            // A zoom value counts only with needChangeZoom set; otherwise the view is taken at
            // zoom 1.
            const float zoom = c.value("needChangeZoom", false) ? c.value("zoom", 1.0f) : 1.0f;
            // Half the view is 5.4 wide and 9.6 high at zoom 1. Zoom 2 halves that to 2.7 by 4.8.
            const glm::vec2 viewHalf{540.0f / 960.0f * 9.6f, 9.6f};  // the map camera's view at zoom 1
            rest = Rest{{c["position"][0].get<float>(), c["position"][1].get<float>()}, viewHalf / zoom};
        }
        return rest;
    };
    const auto shipped = map::MapConfig::fromJson("mapLayout.json", read("config/mapLayout.json"));
    int seen = 0;
    for (const auto& task : content->tasks.all()) {
        if (task->isOrder() || task->IsTimeOrder() || task->IsAutoComplete() || task->MapElements.empty()) continue;
        ++seen;
        // The place of a task is the element whose TextId equals the task's name.
        const auto* place = shipped.find(task->name);
        ASSERT_NE(place, nullptr) << task->name;
        // The task's own step has to be enabled and move the position; one that does not move
        // leaves the cutscene to be checked.
        const bool ownStep = place->CameraConfig && place->CameraConfig->Enabled && place->CameraConfig->NeedChangePos;
        if (ownStep) continue;
        const auto rest = cutsceneRest(task->dialogEndTextID);
        // Fatal, because rest is dereferenced below.
        ASSERT_TRUE(rest) << task->name << " has no camera step and its cutscene does not move the camera";
        for (const auto& changed : task->MapElements) {
            const auto* element = shipped.find(changed.TextId);
            if (!element || changed.TextId.starts_with("lock_")) continue;
            // The element's position is tested, not its size, and the edges count as in view. A
            // camera resting at (1, 2) with zoom 1 covers x from -4.4 to 6.4 and y from -7.6 to
            // 11.6.
            const bool inView = std::abs(element->Position.x - rest->at.x) <= rest->half.x &&
                                std::abs(element->Position.y - rest->at.y) <= rest->half.y;
            EXPECT_TRUE(inView) << task->name << " changes " << changed.TextId << " at (" << element->Position.x << ", "
                                << element->Position.y << ") but " << task->dialogEndTextID << "'s camera rests at ("
                                << rest->at.x << ", " << rest->at.y << ")";
        }
    }
    // Guards against an empty pass: if the filter above skipped nearly everything, the loop would
    // check nothing and still succeed.
    EXPECT_GT(seen, 30);
}

TEST_F(LayoutTest, ABadCardTableIsRefusedNamingTheLevel) {
    struct Case {
        const char* what;
        // The store is passed along for the case that has to look up a chip in it.
        std::function<void(db::MatchCardLevelConfig&, const db::ConfigStore&)> spoil;
        const char* named;
    };
    // Setting majorCount equal to pairSlotsAmount tests the boundary: equality is already refused,
    // so majors must stay below the pairs.
    const Case cases[] = {
        {"no prices", [](db::MatchCardLevelConfig& l, const db::ConfigStore&) { l.pricesList.clear(); }, "pricesList"},
        {"as many majors as pairs",
         [](db::MatchCardLevelConfig& l, const db::ConfigStore&) { l.majorCount = l.pairSlotsAmount; }, "majorCount"},
        {"too few chips", [](db::MatchCardLevelConfig& l, const db::ConfigStore&) { l.minorChipList.resize(1); },
         "too few"},
        {"fewer moves in all than free",
         [](db::MatchCardLevelConfig& l, const db::ConfigStore&) { l.maxAttemptsCount = 1; }, "maxAttemptsCount"},
        {"a chip of the last level",
         [](db::MatchCardLevelConfig& l, const db::ConfigStore& s) {
             l.minorChipList[0] = s.chips.find("workplace_08");
         },
         "no next level"},
    };
    for (const auto& c : cases) {
        // A fresh store for each case means that no spoiled level has to be restored.
        auto content = db::ConfigStore::load(std::string(QARN_SOURCE_ROOT) + "/content/config");
        // The untouched tables must pass first, so the refusal below can only come from the
        // spoiled field.
        EXPECT_NO_THROW(map::MinigamesSystem::ValidateLevels(*content));
        c.spoil(*content->matchCardLevels.findMutable("cards_small"), *content);
        try {
            map::MinigamesSystem::ValidateLevels(*content);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const map::LayoutError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("'cards_small'"), std::string::npos) << m;
            EXPECT_NE(m.find(c.named), std::string::npos) << m;
        }
    }
}

}  // namespace

#include "game/game.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

/// A copy of the shipped content whose one config file is spoiled; the rest is linked.
fs::path spoiledContent(const fs::path& into, const std::string& file,
                        const std::function<void(nlohmann::json&)>& spoil) {
    const fs::path shipped = fs::path(QARN_SOURCE_ROOT) / "content";
    fs::create_directories(into / "config");
    // The config folder is made as a real directory. Were it linked, the spoiled file would be
    // written into the shipped content.
    for (const auto& e : fs::directory_iterator(shipped))
        if (e.path().filename() != "config") fs::create_directory_symlink(e.path(), into / e.path().filename());
    // The chosen file is left unlinked for the same reason: writing through a link would change
    // the shipped file.
    for (const auto& e : fs::directory_iterator(shipped / "config"))
        if (e.path().filename() != file) fs::create_symlink(e.path(), into / "config" / e.path().filename());
    std::ifstream in(shipped / "config" / file);
    auto j = nlohmann::json::parse(in);
    spoil(j);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // path is returned.
    std::ofstream(into / "config" / file) << j.dump(1);
    return into;
}

// Returns a reference into the document, so an assignment through it changes the layout itself. An
// unknown id throws, which keeps a case from silently spoiling nothing after a rename.
nlohmann::json& element(nlohmann::json& layout, const std::string& id) {
    for (auto& e : layout["Elements"])
        if (e["TextId"] == id) return e;
    throw std::runtime_error("no element " + id);
}

TEST_F(LayoutTest, TheGameRefusesToStartOnABadLayoutOrCardTableNamingWhatIsWrong) {
    struct Case {
        const char* what;
        std::string file;
        std::function<void(nlohmann::json&)> spoil;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"a parent that is not there",
         "mapLayout.json",
         [](nlohmann::json& j) { element(j, "well_wrecked")["ParentTextId"] = "nowhere"; },
         {"mapLayout.json", "'well_wrecked'.ParentTextId", "'nowhere'"}},
        {"parents in a cycle",
         "mapLayout.json",
         [](nlohmann::json& j) { element(j, "plaza")["ParentTextId"] = "plazatorches"; },
         {"'plaza'", "cycle"}},
        {"a building level without its element",
         "mapLayout.json",
         [](nlohmann::json& j) {
             auto& all = j["Elements"];
             for (auto it = all.begin(); it != all.end(); ++it)
                 if ((*it)["TextId"] == "storehouse_02") {
                     // Erasing invalidates the iterator, so the loop must end here.
                     all.erase(it);
                     break;
                 }
         },
         {"mapLayout.json", "'storehouse_02'"}},
        {"a card table without prices",
         "matchCardLevels.json",
         [](nlohmann::json& j) { j[0]["pricesList"] = nlohmann::json::array(); },
         {"'cards_small'", "pricesList"}},
        {"a service setting of the wrong type",
         "services.json",
         [](nlohmann::json& j) { j["titleId"] = 5; },
         {"services.json", "'titleId'"}},
    };
    for (const auto& c : cases) {
        // Declared before the game, so the folder outlives it. Each case gets its own data,
        // services and content folders.
        test::TempFolder dir;
        quorbel::qarn::app::Folders folders{dir / "data", dir / "services",
                                            spoiledContent(dir / "content", c.file, c.spoil), QARN_GENERATED_RESOURCES};
        quorbel::qarn::app::Game game(folders, quorbel::qarn::app::Options{});
        // The error comes back as text, so one case can require several fragments, such as the
        // file, the element and the bad value.
        const auto error = game.checkContent();
        EXPECT_NE(error.find("bad content"), std::string::npos) << c.what << ": " << error;
        for (const auto& name : c.named) EXPECT_NE(error.find(name), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
