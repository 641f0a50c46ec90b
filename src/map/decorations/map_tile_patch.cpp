/*
 * Reads a sprite name and cell pairs in load, then writes one shared tile into all those cells on
 * creation, so load has to come first.
 */
#include "map/decorations/map_tile_patch.hpp"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/render/tilemap.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace quorbel::qarn::map {

void MapTilePatch::load(const eng::Props& props) {
    sprite = props.require<std::string>("sprite");
    for (const auto& c : props.require<std::vector<std::vector<int>>>("cells")) {
        // [3, 4] becomes cell (3, 4); any other length is reported as a failure.
        if (c.size() != 2) props.fail("cells", "wants [x, y] pairs");
        cells.emplace_back(c[0], c[1]);
    }
}

void MapTilePatch::onCreate() {
    auto* map = node().component<eng::Tilemap>();
    // Without a tile map on the node the patch is skipped.
    if (!map) return;
    auto tile = std::make_shared<eng::Tile>();
    tile->sprite = sprite;
    for (const auto& c : cells) map->setTile(c, tile);
}

}  // namespace quorbel::qarn::map
