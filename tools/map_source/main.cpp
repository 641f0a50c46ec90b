// qarn-map-source: the story map's authoring tool.
//   qarn-map-source scene [--content DIR] SCENE.json
//       writes the map source scene of the content's layout (config/mapLayout.json)
//   qarn-map-source export [--content DIR] SCENE.json [LAYOUT.json]
//       writes the layout of a map source scene, by default over the layout file the scene names
//       (its MapSource's mapFinal, the content's own layout unless it says otherwise), and
//       refuses to write one the game would refuse
// Problems in the scene (a duplicate id, a story task without its place) are logged; the
// layout is written all the same unless the game would refuse it.

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "devtools/map_source/map_source.hpp"
#include "devtools/map_source/map_source_scene.hpp"
#include "engine/assets/assets.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "game/game.hpp"
#include "map/map.hpp"
#include "map/map_config.hpp"
#include "state/config/config_store.hpp"

namespace fs = std::filesystem;
namespace qarn = quorbel::qarn;

namespace {

int usage() {
    std::fputs(
        "usage: qarn-map-source scene [--content DIR] SCENE.json\n"
        "       qarn-map-source export [--content DIR] SCENE.json [LAYOUT.json]\n",
        stderr);
    return 2;
}

/// The content folder beside the program, as the game finds it.
fs::path defaultContent(const char* argv0) {
    const fs::path here = fs::weakly_canonical(fs::path(argv0)).parent_path();
    for (const auto& c : {here / "content", here.parent_path() / "content"})
        if (fs::exists(c / "config")) return c;
    return fs::current_path() / "content";
}

bool writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    const std::string command = args.front();
    args.erase(args.begin());
    fs::path content = defaultContent(argv[0]);
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--content" && i + 1 < args.size())
            content = args[++i];
        else
            files.push_back(args[i]);
    }
    if ((command != "scene" && command != "export") || files.empty() || files.size() > 2 ||
        (command == "scene" && files.size() != 1))
        return usage();

    eng::Context context;
    qarn::app::Game::registerComponents();
    eng::assets().setContentRoot(content);
    eng::templates().setContentRoot(content);
    const std::string layoutFile(qarn::map::Map::LAYOUT_FILE);
    try {
        auto store = qarn::db::ConfigStore::load(content / "config");
        if (command == "scene") {
            const auto layout = qarn::map::MapConfig::load(layoutFile);
            const auto scene = qarn::devtools::MapSourceScene::FromLayout(layout, store.get());
            if (!writeFile(files[0], scene.dump(1) + "\n")) {
                std::fprintf(stderr, "qarn-map-source: cannot write %s\n", files[0].c_str());
                return 1;
            }
            std::printf("%zu elements laid out in %s\n", layout.Elements.size(), files[0].c_str());
            return 0;
        }
        std::string mapFinal = layoutFile;
        const auto layout = qarn::devtools::MapSource::ExportScene(files[0], store.get(), &mapFinal);
        const fs::path target = files.size() == 2 ? fs::path(files[1]) : content / mapFinal;
        layout.validate(target.string(), store.get());
        if (!writeFile(target, layout.toJson())) {
            std::fprintf(stderr, "qarn-map-source: cannot write %s\n", target.string().c_str());
            return 1;
        }
        std::printf("%zu elements written to %s\n", layout.Elements.size(), target.string().c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qarn-map-source: %s\n", e.what());
        return 1;
    }
}
