// The layout exporter reads a map source scene back into the layout the map loads: the scene of
// the shipped layout exports to that same layout, and the exporter's rules hold on a small scene.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "devtools/map_source/map_source.hpp"
#include "devtools/map_source/map_source_scene.hpp"
#include "engine/assets/assets.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "game/game.hpp"
#include "map/map_config.hpp"
#include "map/map_sprites.hpp"
#include "state/config/config_store.hpp"
#include "support/engine_fixture.hpp"

namespace {

namespace fs = std::filesystem;
namespace map = quorbel::qarn::map;
namespace db = quorbel::qarn::db;
namespace devtools = quorbel::qarn::devtools;

// Root for the engine's assets and templates as well as for the config files read below, so the
// tests run against the content in the source tree.
const std::string CONTENT = std::string(QARN_SOURCE_ROOT) + "/content";

// Each export goes through a real file in a folder named after the process. Error lines gather in
// errors and are not cleared between exports, so a second export in one test adds to those of the
// first.
class LayoutExportTest : public test::EngineTest {
protected:
    LayoutExportTest() {
        quorbel::qarn::app::Game::registerComponents();
        eng::assets().setContentRoot(CONTENT);
        eng::templates().setContentRoot(CONTENT);
    }
    // Removing a folder that was never created is no error, so a test that exports nothing can
    // still end here.
    ~LayoutExportTest() override { fs::remove_all(folder); }

    /// Exports a scene given as JSON, collecting the error lines the export logs.
    map::MapConfig exportScene(const nlohmann::json& scene, const db::ConfigStore* content) {
        // Does nothing when the folder already exists, which lets one test export several scenes
        // in turn.
        fs::create_directories(folder);
        const auto file = folder / "map_source.json";
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the exporter opens the file. Giving it a name would leave the text possibly unwritten at
        // that point. A later export overwrites the same file.
        std::ofstream(file) << scene.dump(1);
        // The sink must outlive the export call, so it is a named local that goes when the
        // function returns or throws. The line arrives as a view and is copied into a string to be
        // kept.
        eng::LogSink sink([this](eng::LogLevel, std::string_view line) { errors.emplace_back(line); },
                          eng::LogLevel::Error);
        return devtools::MapSource::ExportScene(file, content);
    }

    // Matches part of a line, so a test can name the telling words and leave out whatever the
    // exporter logs around them.
    bool logged(const std::string& text) const {
        for (const auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }

    // The process id keeps test processes running side by side from overwriting or deleting each
    // other's scene.
    fs::path folder = fs::temp_directory_path() / ("qarn-export-test-" + std::to_string(::getpid()));
    std::vector<std::string> errors;
};

// Reads the file character by character through the buffer, so whitespace is kept and the parser
// gets the text exactly as stored.
map::MapConfig shippedLayout() {
    std::ifstream in(CONTENT + "/config/mapLayout.json");
    return map::MapConfig::fromJson("mapLayout.json", std::string(std::istreambuf_iterator<char>(in), {}));
}

// Positions are summed and taken apart again as floats on the way through a scene, so each axis
// may differ by up to 0.001.
void expectNear(glm::vec2 a, glm::vec2 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}

/// The sprite the map draws for a layout name: two names of one picture are the same map.
std::string drawn(const std::string& spriteFilename) {
    return spriteFilename.empty() ? "" : map::MapSprites::layoutSprite(spriteFilename);
}

// Elements are paired by TextId, not by index, so order is not checked here. An ASSERT leaves this
// function but not the calling test, which carries on with its next line.
void expectSameMap(const map::MapConfig& want, const map::MapConfig& got) {
    EXPECT_EQ(got.Version, want.Version);
    expectNear(got.BorderLeftBottom, want.BorderLeftBottom, "BorderLeftBottom");
    expectNear(got.BorderRightTop, want.BorderRightTop, "BorderRightTop");
    expectNear(got.CameraStart, want.CameraStart, "CameraStart");
    expectNear(got.ChunkSize, want.ChunkSize, "ChunkSize");
    EXPECT_EQ(got.ChunkLayers, want.ChunkLayers);
    ASSERT_EQ(got.Elements.size(), want.Elements.size());
    for (const auto& w : want.Elements) {
        const auto* g = got.find(w.TextId);
        ASSERT_TRUE(g) << w.TextId << " was not exported";
        const std::string id = w.TextId;
        EXPECT_EQ(g->ParentTextId, w.ParentTextId) << id;
        EXPECT_EQ(drawn(g->SpriteFilename), drawn(w.SpriteFilename)) << id;
        expectNear(g->Position, w.Position, id + ".Position");
        expectNear(g->IconPosition, w.IconPosition, id + ".IconPosition");
        expectNear(g->EffectPosition, w.EffectPosition, id + ".EffectPosition");
        expectNear(g->TextHintPosition, w.TextHintPosition, id + ".TextHintPosition");
        // A folder draws nothing, whatever size the layout gives it.
        if (!w.IsFolder) expectNear(g->Size, w.Size, id + ".Size");
        EXPECT_EQ(g->SortingOrder, w.SortingOrder) << id;
        EXPECT_EQ(g->IsStartConfig, w.IsStartConfig) << id;
        EXPECT_EQ(g->IsFolder, w.IsFolder) << id;
        EXPECT_EQ(g->useClickAreaRect, w.useClickAreaRect) << id;
        if (w.useClickAreaRect) {
            expectNear(g->clickAreaRect.min, w.clickAreaRect.min, id + ".clickAreaRect");
            expectNear(g->clickAreaRect.max, w.clickAreaRect.max, id + ".clickAreaRect");
        }
        // Once both sides agree on having a camera step, testing the wanted one is enough: past
        // the continue both optionals hold a value and can be dereferenced.
        ASSERT_EQ(g->CameraConfig.has_value(), w.CameraConfig.has_value()) << id;
        if (!w.CameraConfig) continue;
        const auto &gc = *g->CameraConfig, &wc = *w.CameraConfig;
        EXPECT_EQ(gc.Enabled, wc.Enabled) << id;
        EXPECT_EQ(gc.NeedChangePos, wc.NeedChangePos) << id;
        EXPECT_EQ(gc.NeedChangeZoom, wc.NeedChangeZoom) << id;
        EXPECT_NEAR(gc.Duration, wc.Duration, 1e-4) << id;
        EXPECT_NEAR(gc.Zoom, wc.Zoom, 1e-4) << id;
        EXPECT_EQ(gc.Ease, wc.Ease) << id;
        expectNear(gc.Position, wc.Position, id + ".CameraConfig.Position");
    }
}

// Turns the layout into a scene, exports it from a file and compares the result with the start,
// then does the same through the exported JSON text.
TEST_F(LayoutExportTest, TheShippedLayoutSurvivesItsSceneAndTheFile) {
    auto content = db::ConfigStore::load(CONTENT + "/config");
    const auto shipped = shippedLayout();
    const auto exported = exportScene(devtools::MapSourceScene::FromLayout(shipped, content.get()), content.get());
    // The message is evaluated only when the expectation fails, that is when errors has a first
    // entry to show.
    EXPECT_TRUE(errors.empty()) << errors.front();
    expectSameMap(shipped, exported);
    // Sorting is by id, and equal neighbours would pass. The element comparison above would not
    // notice a wrong order.
    EXPECT_TRUE(std::ranges::is_sorted(exported.Elements, {}, &map::MapElementConfig::TextId));

    // The written file is what the map loads: read back, it is the same map and the game takes it.
    const auto text = exported.toJson();
    const auto reloaded = map::MapConfig::fromJson("exported.json", text);
    expectSameMap(shipped, reloaded);
    EXPECT_NO_THROW(reloaded.validate("exported.json", content.get()));
    // Stricter than the comparison with tolerances: writing the reloaded map again must give the
    // same text to the last character.
    EXPECT_EQ(reloaded.toJson(), text);
}

// Positions in the scene are relative to the parent, while the layout holds their sums. The Start
// and Later groups have no position of their own and so shift nothing.
TEST_F(LayoutExportTest, TheExporterReadsGroupsMarkersAndViewsAsTheMapNeedsThem) {
    // A plaza folder at start holding a bench and, in a later group, a new bench; a well with its
    // points and camera step; a hidden buoy; a task's marker, an effect and a view's own child
    // that are no elements; two objects of one id.
    const auto scene = nlohmann::json::parse(R"({
      "name": "MapSource",
      "components": [{"type": "MapSource", "version": 3}],
      "children": [
        {"name": "BorderLeftBottom", "position": [-10, -10]},
        {"name": "BorderRightTop", "position": [10, 10]},
        {"name": "CameraStart", "position": [1, 2]},
        {"name": "Elements", "children": [
          {"name": "Start", "components": [{"type": "MapSourceElement", "typeConfig": "START"}], "children": [
            {"name": "plaza", "position": [2, 3], "children": [
              {"name": "bench_wrecked", "position": [1, 0], "components": [{"type": "DecorationView"},
                {"type": "SpriteRenderer", "sprite": "sprites/decorations/bench_wrecked", "size": [1, 1]}],
               "children": [{"name": "Seat", "components": [{"type": "DecorationView"}]}]},
              {"name": "Later", "components": [{"type": "MapSourceElement", "typeConfig": "NOT_START"}],
               "children": [{"name": "bench_01", "position": [1, 0], "components": [{"type": "DecorationView"},
                 {"type": "SpriteRenderer", "sprite": "sprites/decorations/bench_01", "sortingOrder": 4}]}]}
            ]},
            {"name": "well_wrecked", "position": [-4, -2], "components": [{"type": "DecorationView"}], "children": [
              {"name": "TaskIcon", "position": [0, 1.5], "components": [{"type": "TaskIcon"}]},
              {"name": "EffectPosition", "position": [0, 0.5]},
              {"name": "ClickArea", "position": [0, 0.25], "components": [{"type": "MapElementClickArea"},
                {"type": "SpriteRenderer", "sprite": "sprites/ui/fx/solid", "size": [2, 1.5], "pivot": [0.5, 0.5]}]},
              {"name": "Camera", "position": [1, 1], "components": [{"type": "MapCameraAction", "duration": 0.5,
                "needChangeZoom": true, "zoom": 1.2, "ease": "outQuad"}]}
            ]},
            {"name": "buoy", "active": false, "position": [5, -5], "components": [{"type": "DecorationView"}]},
            {"name": "Splash", "components": [{"type": "ParticleSystem"}]},
            {"name": "well_wrecked", "position": [-4, -2], "components": [{"type": "DecorationView"}]}
          ]}
        ]}
      ]})");
    auto content = db::ConfigStore::load(CONTENT + "/config");
    const auto layout = exportScene(scene, content.get());

    EXPECT_EQ(layout.Version, 3);
    expectNear(layout.CameraStart, {1, 2}, "CameraStart");
    std::vector<std::string> ids;
    ids.reserve(layout.Elements.size());
    for (const auto& e : layout.Elements) ids.push_back(e.TextId);
    // Both wells are kept although their id is reported as a duplicate. Seat has a DecorationView
    // but sits under bench_wrecked, so it gets no entry; the groups, the markers and Splash get
    // none either.
    EXPECT_EQ(ids,
              (std::vector<std::string>{"bench_01", "bench_wrecked", "buoy", "plaza", "well_wrecked", "well_wrecked"}));
    // The text must match the exporter's line letter for letter, spelling included.
    EXPECT_TRUE(logged("Dublicate element textId = well_wrecked"));
    // Every story task of the content lacks its place in this scene.
    EXPECT_TRUE(logged("Missing on map taskId = task_1_001"));

    const auto* plaza = layout.find("plaza");
    // plaza has no components, just children, and that makes it a folder; its start flag comes
    // from the Start group around it.
    EXPECT_TRUE(plaza->IsFolder);
    EXPECT_TRUE(plaza->IsStartConfig);
    EXPECT_EQ(plaza->ParentTextId, "");
    const auto* old = layout.find("bench_wrecked");
    EXPECT_EQ(old->ParentTextId, "plaza");
    EXPECT_EQ(old->SpriteFilename, "bench_wrecked");
    EXPECT_FALSE(old->IsFolder);
    // The plaza at (2, 3) plus the bench's own (1, 0) gives (3, 3).
    expectNear(old->Position, {3, 3}, "bench_wrecked");
    expectNear(old->Size, {1, 1}, "bench_wrecked.Size");
    // The later group is skipped as a parent and decides the start flag.
    const auto* fresh = layout.find("bench_01");
    EXPECT_EQ(fresh->ParentTextId, "plaza");
    // Later lies inside Start, and the nearer group wins: NOT_START overrides START.
    EXPECT_FALSE(fresh->IsStartConfig);
    EXPECT_EQ(fresh->SortingOrder, 4);

    // Taken by index because two elements share this id. Index 4 is the first well of the scene,
    // the one with the markers, so this also relies on equal ids keeping their scene order.
    const auto& well = layout.Elements[4];
    // The well at (-4, -2) plus the icon's (0, 1.5) gives (-4, -0.5); the effect's (0, 0.5) gives
    // (-4, -1.5) in the same way.
    expectNear(well.IconPosition, {-4, -0.5}, "IconPosition");
    expectNear(well.EffectPosition, {-4, -1.5}, "EffectPosition");
    expectNear(well.TextHintPosition, well.Position, "TextHintPosition falls on the element");
    EXPECT_TRUE(well.useClickAreaRect);
    // The click area's centre is (-4, -2) plus (0, 0.25), so (-4, -1.75). With the pivot in the
    // middle, half of the size (2, 1.5) goes to either side: x from -5 to -3, y from -2.5 to -1.
    expectNear(well.clickAreaRect.min, {-5, -2.5}, "clickAreaRect.min");
    expectNear(well.clickAreaRect.max, {-3, -1}, "clickAreaRect.max");
    ASSERT_TRUE(well.CameraConfig);
    // The scene gives no enabled value for this step, so this checks the default.
    EXPECT_TRUE(well.CameraConfig->Enabled);
    EXPECT_TRUE(well.CameraConfig->NeedChangeZoom);
    EXPECT_EQ(well.CameraConfig->Ease, eng::Ease::OutQuad);
    expectNear(well.CameraConfig->Position, {-3, -1}, "camera step");

    // Switched-off objects stay out when the source says so.
    auto hidden = scene;
    // Set on a copy, on the MapSource component itself. The first export had no such key and did
    // include the buoy, so leaving it out means hidden objects are exported.
    hidden["components"][0]["addedHidenObjectsToConfig"] = false;
    // The layout is a temporary that lives to the end of this statement, long enough for the
    // pointer from find to be tested but not to be kept.
    EXPECT_FALSE(exportScene(hidden, nullptr).find("buoy"));
}

TEST_F(LayoutExportTest, ASceneWithoutASourceIsRefused) {
    // The first scene has no MapSource component at all, the second names a component type that
    // does not exist; both must end in a ContentError instead of an empty layout.
    EXPECT_THROW(exportScene(nlohmann::json::parse(R"({"name": "Loose"})"), nullptr), eng::ContentError);
    EXPECT_THROW(exportScene(nlohmann::json::parse(R"({"name": "Bad", "components": [{"type": "Nope"}]})"), nullptr),
                 eng::ContentError);
}

}  // namespace
