/*
 * Cuts a rectangle of the world into a grid and, on each late update, compares every cell with the
 * camera's widened view, switching a cell only when it enters or leaves. The shown flag is the
 * state they share: show and hide return early when it already matches, and an element added later
 * copies it. Elements are filed by the position the caller passes, so Init has to run before any
 * are added, and running it again forgets them.
 */
#include "map/map_chunks_controller.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/tilemap.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/screen.hpp"

namespace quorbel::qarn::map {

void MapChunksController::Init(glm::vec2 leftBottom, glm::vec2 rightTop, glm::vec2 size,
                               std::vector<std::string> layers, eng::Camera* camera) {
    Clear();
    chunks_.clear();
    layers_ = std::move(layers);
    camera_ = camera;
    if (size.x <= 0 || size.y <= 0) return;
    // The small tolerance absorbs float noise: 25.6 over 12.8 stays 2 rows even if the division
    // lands a hair above 2, while 30 over 12.8 is 2.34 and gives 3.
    const int rows = static_cast<int>(std::ceil((rightTop.y - leftBottom.y) / size.y - 1e-4f));
    int column = 0;
    for (float x = leftBottom.x; x < rightTop.x - 1e-4f; x += size.x, ++column) {
        int row = 0;
        for (float y = leftBottom.y; y < rightTop.y - 1e-4f; y += size.y, ++row) {
            Chunk c;
            c.rect = eng::Rect{{x, y}, {x + size.x, y + size.y}};
            c.column = column;
            // Picture names count rows from the top while the loop climbs from the bottom: of 3
            // rows, the lowest gets 2 and the highest 0.
            c.rowFromTop = rows - 1 - row;
            // The first check always acts.
            c.shown = !c.rect.overlaps(cameraRect());
            chunks_.push_back(std::move(c));
        }
    }
    Check();
}

eng::Rect MapChunksController::cameraRect() const {
    auto* c = camera_.get();
    if (!c) return {};
    const glm::vec2 screen = eng::screen().size();
    const float koef = screen.y > 0 ? screen.x / screen.y : 0.5625f;
    // The offset is shared between opposite sides: size 9.6, ratio 0.5625 and offset 1 give a view
    // of 11.8 by 20.2, so half is 5.9 by 10.1.
    const glm::vec2 half{(2 * c->size * koef + cameraOffset) * 0.5f, (2 * c->size + cameraOffset) * 0.5f};
    const glm::vec2 at = c->node().position();
    return eng::Rect{at - half, at + half};
}

void MapChunksController::onLateUpdate(float) { Check(); }

void MapChunksController::Check() {
    if (!camera_) return;
    const auto view = cameraRect();
    for (auto& c : chunks_) {
        if (c.rect.overlaps(view))
            show(c);
        else
            hide(c);
    }
}

void MapChunksController::show(Chunk& c) {
    if (c.shown) return;
    c.shown = true;
    if (!c.background) {
        auto& bg = node().createChild(fmt::format("Chunk_{}_{}", c.column, c.rowFromTop));
        bg.setPosition(c.rect.center());
        bg.setDepth(1000);
        int order = -200;
        for (const auto& layer : layers_) {
            auto& part = bg.createChild(layer);
            auto& sr = part.addComponent<eng::SpriteRenderer>();
            // The open sea is one repeated picture; the other layers are cut per chunk.
            sr.setSprite(layer == "sea" ? std::string("sprites/map/sea/sea")
                                        : fmt::format("sprites/map/{0}/{0}_{1}_{2}", layer, c.column, c.rowFromTop));
            // Neighbouring chunks meet on one world line, and rounding can put the two edges a
            // pixel apart; a hair of overlap keeps the sea from showing through the seam.
            sr.setSize(c.rect.size() + 2 * SEAM_OVERLAP);
            sr.sortingOrder = order++;
        }
        c.background = &bg;
    }
    c.background->setActive(true);
    // Nodes can be gone since the last switch, so entries with dead handles are dropped before the
    // loop dereferences the rest.
    std::erase_if(c.elements, [](const auto& e) { return !e.second; });
    for (auto& [id, e] : c.elements) e->setActive(true);
}

void MapChunksController::hide(Chunk& c) {
    if (!c.shown) return;
    c.shown = false;
    std::erase_if(c.elements, [](const auto& e) { return !e.second; });
    for (auto& [id, e] : c.elements) e->setActive(false);
    if (auto* bg = c.background.get()) {
        std::vector<eng::SpriteRenderer*> layers;
        bg->componentsInChildren(layers, true);
        // Collected before the background is destroyed, while its renderers can still be asked for
        // their pictures.
        c.keptPictures.clear();
        for (auto* sr : layers)
            if (sr->sprite()) c.keptPictures.push_back(sr->sprite());
        bg->setActive(false);
        bg->destroy();
    }
    c.background = nullptr;
}

MapChunksController::Chunk* MapChunksController::chunkAt(glm::vec2 p) {
    for (auto& c : chunks_)
        if (c.rect.contains(p)) return &c;
    return nullptr;
}

void MapChunksController::AddedMapElementToChunk(const std::string& textId, glm::vec2 position, eng::Node& element) {
    auto* c = chunkAt(position);
    if (!c) {
        eng::logInfo("Not find chunk for MapElementConfig = {}", textId);
        return;
    }
    if (element.componentInChildren<eng::Tilemap>(true)) return;
    std::erase_if(c->elements, [&](const auto& e) { return e.first == textId; });
    c->elements.emplace_back(textId, eng::Handle<eng::Node>(&element));
    // Matched at once, because show and hide skip a chunk whose state is unchanged and would not
    // correct the element until the next crossing.
    element.setActive(c->shown);
}

// The position must fall in the chunk the element was added to, since only that chunk's list is
// searched. The node keeps whatever active state it had.
void MapChunksController::RemoveMapElementFromChunk(const std::string& textId, glm::vec2 position) {
    auto* c = chunkAt(position);
    if (!c) {
        eng::logInfo("Not find chunk for MapElementConfig = {}", textId);
        return;
    }
    std::erase_if(c->elements, [&](const auto& e) { return e.first == textId; });
}

// Forgets the elements only; the chunks, their shown flags and their backgrounds stay.
void MapChunksController::Clear() {
    for (auto& c : chunks_) c.elements.clear();
}

std::size_t MapChunksController::shownCount() const {
    std::size_t n = 0;
    for (const auto& c : chunks_) n += c.shown ? 1 : 0;
    return n;
}

}  // namespace quorbel::qarn::map
