#pragma once
// The layout of the story map: every element with its place, parent and camera step, and the
// border of the playable area. A layout is either whole and consistent or refused at load with a
// LayoutError naming the file and the element; lookups of unknown ids never fail.

#include <glm/vec2.hpp>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/map_camera_config.hpp"
#include "engine/anim/ease.hpp"
#include "engine/render/draw_target.hpp"

namespace quorbel::qarn::db {
class ConfigStore;
}

namespace quorbel::qarn::map {

class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Which view template an element gets.
enum class BuildingType {
    None = 0,
    Empty = 1,
    Building = 2,
    Idol = 3,
    EnergyBuilding = 4,
    Decoration = 5,
    MiniGameBuilding = 6,
    StorehouseBuilding = 7
};

/// One element of the layout. A record made from a bare id has every other field empty.
struct MapElementConfig {
    std::string TextId;
    std::string ParentTextId;
    std::string SpriteFilename;
    glm::vec2 Position{0, 0};
    glm::vec2 IconPosition{0, 0};
    glm::vec2 EffectPosition{0, 0};
    glm::vec2 TextHintPosition{0, 0};
    /// Drawn size in world units; zero takes the sprite's own.
    glm::vec2 Size{0, 0};
    int SortingOrder = 0;
    bool IsStartConfig = false;
    bool IsFolder = false;
    std::optional<MapCameraConfig> CameraConfig;
    BuildingType buidingType = BuildingType::None;
    bool useClickAreaRect = false;
    eng::Rect clickAreaRect{};
};

class MapConfig {
public:
    int Version = 1;
    std::vector<MapElementConfig> Elements;
    glm::vec2 BorderLeftBottom{0, 0};
    glm::vec2 BorderRightTop{0, 0};
    /// Size of one background chunk in world units, and the sprite layers each chunk draws.
    glm::vec2 ChunkSize{10.8f, 12.8f};
    std::vector<std::string> ChunkLayers;
    glm::vec2 CameraStart{0, 0};

    /// Reads a layout file (content-relative path). Bad data is a LayoutError naming the key.
    static MapConfig load(const std::string& relativePath);
    /// Reads a layout from JSON; `file` names it in errors.
    static MapConfig fromJson(const std::string& file, const std::string& text);
    /// The layout as the file the map loads: `fromJson` of it gives this layout back, with
    /// every world value to a thousandth of a unit.
    std::string toJson() const;
    /// The name of an ease as a layout file writes it.
    static std::string easeName(eng::Ease ease);
    /// Refuses a layout that contradicts the content: a parent or task element missing, a cycle
    /// of parents, an element outside the border.
    void validate(const std::string& file, const db::ConfigStore* content) const;

    /// Indexes the elements by id; the later of two records with one id wins.
    void Init();
    /// The indexed record, or a fresh one holding only the id (logged).
    MapElementConfig& GetElementConfig(const std::string& textId);
    const MapElementConfig* find(const std::string& textId) const;

private:
    std::map<std::string, std::size_t> elementsMap_;
    std::map<std::string, MapElementConfig> missing_;
};

}  // namespace quorbel::qarn::map
