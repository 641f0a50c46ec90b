#pragma once
// A layer of square cells on its node: cell (0, 0) spans local [0, cellSize) on both axes, y
// up, and any world point belongs to the cell found by flooring. A cell holds a Tile (shared
// by many cells, like a brush): its sprite is drawn by the tilemap, and its startUp hook runs
// each time it is set, where it may give the cell an object. An object the tilemap created
// (createObject) is owned and destroyed with its tile; one attached (attachObject, a pooled
// presenter) is only placed at the cell and forgotten when the tile goes, never destroyed.

#include <glm/ext/vector_int2.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/raster_picker.hpp"

namespace eng {

class Tilemap;

class Tile {
public:
    virtual ~Tile() = default;
    std::string sprite;  // empty draws nothing
    Color color = Color::white();

    /// Runs when the tile is set at `cell` of `map` (after any previous tile there left).
    virtual void startUp(Tilemap& map, glm::ivec2 cell) {}
};

class Tilemap : public Drawable {
public:
    glm::vec2 cellSize{1, 1};

    glm::ivec2 worldToCell(glm::vec2 world) const;
    /// The centre of `cell` in the world.
    glm::vec2 cellToWorld(glm::ivec2 cell) const;
    glm::vec2 cellToLocal(glm::ivec2 cell) const;

    void setTile(glm::ivec2 cell, std::shared_ptr<Tile> tile);
    /// Empties the cell: an owned object is destroyed, an attached one is left as it is.
    void clearTile(glm::ivec2 cell);
    void clearAll();
    std::shared_ptr<Tile> tile(glm::ivec2 cell) const;
    bool hasTile(glm::ivec2 cell) const { return cells_.contains(key(cell)); }
    std::vector<glm::ivec2> cells() const;

    /// A new node under the tilemap at the cell's centre, destroyed with the cell's tile.
    Node& createObject(glm::ivec2 cell, std::string name);
    /// Places `object` at the cell's centre (keeping its parent) as the cell's object.
    void attachObject(glm::ivec2 cell, Node& object);
    Node* object(glm::ivec2 cell) const;

    void draw(DrawTarget& target) override;
    void load(const Props& props) override;

private:
    struct Cell {
        std::shared_ptr<Tile> tile;
        Handle<Node> object;
        bool owned = false;
    };
    static std::pair<int, int> key(glm::ivec2 c) { return {c.y, c.x}; }
    void dropObject(Cell& cell);

    std::map<std::pair<int, int>, Cell> cells_;
    std::map<std::string, Sprite, std::less<>> sprites_;  // per name, for the current cell size on screen
    glm::vec2 spritesFor_{-1, -1};
    RasterFit fit_ = RasterFit::Exact;
    RasterPicker picker_;
};

}  // namespace eng
