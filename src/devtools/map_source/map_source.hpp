#pragma once
// The layout exporter: turns a map source scene (objects named by their element's text id,
// grouped under start and later groups) into the layout the map loads. It reads the scene and
// changes nothing; every problem it finds is logged and the export goes on, so a developer sees
// all of them at once.

#include <glm/vec2.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "map/map_config.hpp"

namespace quorbel::qarn::db {
class ConfigStore;
}

namespace quorbel::qarn::devtools {

/// Sits on the root of a map source scene. Its children named in `ParentsObjects` hold the
/// elements; the children named like the layout's corners ("BorderLeftBottom", "BorderRightTop")
/// and "CameraStart" mark those points by their position.
class MapSource : public eng::Component {
public:
    /// The layout file (content-relative) the export is meant to replace.
    std::string MapFinal = "config/mapLayout.json";
    std::vector<std::string> ParentsObjects{"Elements"};
    std::string BorderLeftBottom = "BorderLeftBottom";
    std::string BorderRightTop = "BorderRightTop";
    std::string CameraStart = "CameraStart";
    /// Switched-off objects are exported too.
    bool AddedHidenObjectsToConfig = true;
    int Version = 1;
    glm::vec2 ChunkSize{10.8f, 12.8f};
    std::vector<std::string> ChunkLayers;

    void load(const eng::Props& props) override;

    /// Reads a map source scene file (template JSON with a MapSource at its root) and exports
    /// it. A scene that is no template, or has no MapSource, is an eng::ContentError.
    /// `mapFinal`, when given, learns the layout file the scene is meant to replace.
    static map::MapConfig ExportScene(const std::filesystem::path& scene, const db::ConfigStore* content,
                                      std::string* mapFinal = nullptr);

    /// Every element of the scene, sorted by text id. Story tasks of `content` without an element
    /// of their name are logged.
    std::vector<map::MapElementConfig> GetElementsConfigs(const db::ConfigStore* content);
    /// The whole layout: the elements with the corners, camera start and chunking.
    map::MapConfig Export(const db::ConfigStore* content);

private:
    void ParseParent(const eng::Node& parent, std::vector<map::MapElementConfig>& out);
    map::MapElementConfig ParseTransform(const eng::Node& object) const;
    std::string ParentOf(const eng::Node& object) const;
    bool IsRoot(const eng::Node& object) const;
    bool Shown(const eng::Node& object) const;
    glm::vec2 Marker(const std::string& name) const;

    std::vector<std::string> _keys;
};

}  // namespace quorbel::qarn::devtools
