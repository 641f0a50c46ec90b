/*
 * Maps cells to their tiles and objects, and draws the tiles in view. Cells live in a map keyed
 * row first, so walks go by ascending y, then x. setTile empties the cell before storing the new
 * tile and running its startUp hook, which may call back to give the cell an object. draw() keeps
 * a sprite per name, valid for one cell size in pixels and one raster fit.
 */
#include "engine/render/tilemap.hpp"

#include <cmath>

#include "engine/assets/assets.hpp"
#include "engine/core/json_types.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"

namespace eng {

glm::ivec2 Tilemap::worldToCell(glm::vec2 world) const {
    // With cellSize 1, local x -0.25 floors to cell -1; a plain cast would cut it to 0 and make
    // cell 0 twice as wide.
    const glm::vec2 local = node().worldToLocalPoint(world) / cellSize;
    return {static_cast<int>(std::floor(local.x)), static_cast<int>(std::floor(local.y))};
}

glm::vec2 Tilemap::cellToLocal(glm::ivec2 cell) const { return (glm::vec2(cell) + 0.5f) * cellSize; }

glm::vec2 Tilemap::cellToWorld(glm::ivec2 cell) const { return node().toWorld(cellToLocal(cell)); }

void Tilemap::setTile(glm::ivec2 cell, std::shared_ptr<Tile> tile) {
    // Done before the null check, so setting a null tile simply empties the cell.
    clearTile(cell);
    if (!tile) return;
    const auto brush = tile;  // alive through startUp, even if it clears its own cell
    cells_[key(cell)].tile = std::move(tile);
    brush->startUp(*this, cell);
}

void Tilemap::dropObject(Cell& cell) {
    if (cell.owned && cell.object) cell.object->destroy();
    cell.object.reset();
    cell.owned = false;
}

void Tilemap::clearTile(glm::ivec2 cell) {
    auto it = cells_.find(key(cell));
    if (it == cells_.end()) return;
    // Moved out and erased first, so the map no longer holds the cell when its object is told to
    // go.
    Cell gone = std::move(it->second);
    cells_.erase(it);
    dropObject(gone);
}

void Tilemap::clearAll() {
    auto all = std::move(cells_);
    cells_.clear();
    for (auto& [k, c] : all) dropObject(c);
}

std::shared_ptr<Tile> Tilemap::tile(glm::ivec2 cell) const {
    auto it = cells_.find(key(cell));
    return it == cells_.end() ? nullptr : it->second.tile;
}

std::vector<glm::ivec2> Tilemap::cells() const {
    std::vector<glm::ivec2> out;
    out.reserve(cells_.size());
    for (auto& [k, c] : cells_) out.emplace_back(k.second, k.first);
    return out;
}

Node& Tilemap::createObject(glm::ivec2 cell, std::string name) {
    Node& object = node().createChild(std::move(name));
    object.setPosition(cellToLocal(cell));
    Cell& c = cells_[key(cell)];
    dropObject(c);
    c.object = &object;
    c.owned = true;
    return object;
}

void Tilemap::attachObject(glm::ivec2 cell, Node& object) {
    object.setWorldPosition(cellToWorld(cell));
    Cell& c = cells_[key(cell)];
    // Attaching the object the cell already holds must not destroy it, even when createObject made
    // it; it only stops being owned.
    if (c.object.get() != &object) dropObject(c);
    c.object = &object;
    c.owned = false;
}

Node* Tilemap::object(glm::ivec2 cell) const {
    auto it = cells_.find(key(cell));
    return it == cells_.end() ? nullptr : it->second.object.get();
}

void Tilemap::draw(DrawTarget& target) {
    const glm::vec2 world = glm::abs(cellSize * node().worldScale());
    const glm::vec2 pixels = glm::round(world / target.worldUnitsPerPixel());
    const RasterFit fit = picker_.pick(pixels);
    // Cached sprites were asked for at the old size and fit, so a change of either drops them all.
    if (pixels != spritesFor_ || fit != fit_) {
        spritesFor_ = pixels;
        fit_ = fit;
        sprites_.clear();
    }
    const Rect visible = target.visibleWorld();
    const glm::mat3 m = node().worldMatrix();
    for (auto& [k, c] : cells_) {
        // createObject and attachObject can make a cell that has an object but no tile.
        if (!c.tile || c.tile->sprite.empty()) continue;
        const glm::ivec2 cell{k.second, k.first};
        const glm::vec2 centre = cellToWorld(cell);
        // A square cell of side 1 turned 45 degrees reaches 0.707 from its centre, within 0.75.
        const glm::vec2 reach = world * 0.75f;  // covers a rotated cell too
        if (!Rect{centre - reach, centre + reach}.overlaps(visible)) continue;
        auto it = sprites_.find(c.tile->sprite);
        if (it == sprites_.end()) it = sprites_.emplace(c.tile->sprite, Sprite{}).first;
        // Asked again while it is being drawn aside.
        if (!it->second || it->second.provisional) it->second = assets().sprite(c.tile->sprite, pixels, fit_);
        if (!it->second) continue;
        // A copy, so the cached sprite keeps its own pivot and border.
        Sprite s = it->second;
        s.pivot = {0.5f, 0.5f};
        s.border = {0, 0, 0, 0};  // a tile's picture fills its cell
        const glm::vec2 local = cellToLocal(cell);
        const glm::mat3 at = m * glm::mat3(1, 0, 0, 0, 1, 0, local.x, local.y, 1);
        target.drawSprite(s, at, cellSize, c.tile->color);
    }
}

void Tilemap::load(const Props& props) {
    loadSorting(props);
    cellSize = props.get("cellSize", cellSize);
    // worldToCell divides by cellSize, so zero has no meaning here.
    if (cellSize.x <= 0 || cellSize.y <= 0) props.fail("cellSize", "must be positive");
}

}  // namespace eng
