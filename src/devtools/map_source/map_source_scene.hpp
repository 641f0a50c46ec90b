#pragma once
// Lays out a layout as a map source scene (a template the exporter reads back): one object per
// element, named by its text id, under its parent's object and a start or later group, with its
// icon, effect and hint points, tap area and camera step as children. Exporting the scene gives
// the same layout again, so a developer edits the map by moving objects of this scene.

#include <nlohmann/json_fwd.hpp>

#include "map/map_config.hpp"

namespace quorbel::qarn::db {
class ConfigStore;
}

namespace quorbel::qarn::devtools {

class MapSourceScene {
public:
    /// The scene as template JSON. With `content`, building levels stand as building views and
    /// the rest as decorations; without it every element that is not a folder is a decoration.
    static nlohmann::ordered_json FromLayout(const map::MapConfig& layout, const db::ConfigStore* content);
};

}  // namespace quorbel::qarn::devtools
