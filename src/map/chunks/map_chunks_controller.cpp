#include "map/chunks/map_chunks_controller.hpp"

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/assets/assets.hpp"
#include "engine/core/clock.hpp"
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
    const int rows = static_cast<int>(std::ceil((rightTop.y - leftBottom.y) / size.y - 1e-4f));
    int column = 0;
    for (float x = leftBottom.x; x < rightTop.x - 1e-4f; x += size.x, ++column) {
        int row = 0;
        for (float y = leftBottom.y; y < rightTop.y - 1e-4f; y += size.y, ++row) {
            Chunk c;
            c.rect = eng::Rect{{x, y}, {x + size.x, y + size.y}};
            c.column = column;
            c.rowFromTop = rows - 1 - row;
            for (const auto& layer : layers_) {
                Layer l;
                // The open sea is one repeated picture; the other layers are cut per chunk.
                l.sprite = layer == "sea" ? std::string("sprites/map/sea/sea")
                                          : fmt::format("sprites/map/{0}/{0}_{1}_{2}", layer, c.column, c.rowFromTop);
                l.authored = eng::assets().authoredSize(l.sprite);
                c.layers.push_back(std::move(l));
            }
            // The first check always acts.
            c.shown = !c.rect.overlaps(cameraRect());
            chunks_.push_back(std::move(c));
        }
    }
    Check();
}

eng::Rect MapChunksController::cameraRect() const { return viewRect(cameraOffset); }

eng::Rect MapChunksController::viewRect(float offset) const {
    auto* c = camera_.get();
    if (!c) return {};
    const glm::vec2 screen = eng::screen().size();
    const float koef = screen.y > 0 ? screen.x / screen.y : 0.5625f;
    const glm::vec2 half{(2 * c->size * koef + offset) * 0.5f, (2 * c->size + offset) * 0.5f};
    const glm::vec2 at = c->node().position();
    return eng::Rect{at - half, at + half};
}

std::size_t MapChunksController::bareInView() const {
    const eng::Rect view = viewRect();
    std::size_t n = 0;
    for (const auto& c : chunks_)
        if (c.shown && c.rect.overlaps(view))
            n += std::ranges::any_of(c.layers, [](const Layer& l) { return !l.picture && l.asked.x < 0; }) ? 1 : 0;
    return n;
}

void MapChunksController::onLateUpdate(float) {
    Check();
    refreshPictures();
    if (auto* c = camera_.get()) c->covered = coversView();
}

void MapChunksController::onDisable() {
    if (auto* c = camera_.get()) c->covered = false;
}

bool MapChunksController::coversView() const {
    if (chunks_.empty()) return false;
    // A hair wider than shown, for the rounding of edges to pixels.
    const eng::Rect view = viewRect(2 * SEAM_OVERLAP);
    eng::Rect all = chunks_.front().rect;
    for (const auto& c : chunks_) all = {glm::min(all.min, c.rect.min), glm::max(all.max, c.rect.max)};
    if (glm::any(glm::lessThan(view.min, all.min)) || glm::any(glm::greaterThan(view.max, all.max))) return false;
    // A layer covers its chunk with an opaque picture, unfaded, at least the chunk's size.
    auto covers = [](const Chunk& c, const Layer& l) {
        auto* sr = l.renderer.get();
        if (!sr || !sr->enabled() || !sr->node().activeInHierarchy() || sr->color.a < 1) return false;
        const auto& texture = sr->sprite().texture;
        return texture && texture->opaque() && glm::all(glm::greaterThanEqual(sr->size(), c.rect.size() - 1e-4f));
    };
    return std::ranges::all_of(chunks_, [&](const Chunk& c) {
        return !c.rect.overlaps(view) ||
               (c.shown && std::ranges::any_of(c.layers, [&](const Layer& l) { return covers(c, l); }));
    });
}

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
        for (std::size_t i = 0; i < c.layers.size(); ++i) {
            auto& layer = c.layers[i];
            auto& sr = bg.createChild(layers_[i]).addComponent<eng::SpriteRenderer>();
            sr.sortingOrder = order++;
            layer.renderer = &sr;
            // The picture it had, at whatever size, until the right one is ready.
            sr.setSprite(layer.picture);
            place(layer, c, 0, false);
        }
        c.background = &bg;
    }
    c.background->setActive(true);
    std::erase_if(c.elements, [](const auto& e) { return !e.second; });
    for (auto& [id, e] : c.elements) e->setActive(true);
}

void MapChunksController::hide(Chunk& c) {
    if (!c.shown) return;
    c.shown = false;
    std::erase_if(c.elements, [](const auto& e) { return !e.second; });
    for (auto& [id, e] : c.elements) e->setActive(false);
    if (auto* bg = c.background.get()) {
        bg->setActive(false);
        bg->destroy();
    }
    c.background = nullptr;
}

void MapChunksController::place(Layer& layer, const Chunk& c, float unitsPerPixel, bool exact) {
    auto* sr = layer.renderer.get();
    if (!sr) return;
    // Neighbouring chunks meet on one world line, and rounding can put the two edges a pixel
    // apart; a hair of overlap keeps the sea from showing through the seam.
    glm::vec2 size = c.rect.size() + 2 * SEAM_OVERLAP;
    if (exact && layer.picture && unitsPerPixel > 0) {
        // A picture made to the pixel covers exactly its texture's pixels: a one-to-one copy,
        // the software renderer's fast path.
        const glm::vec2 texture(layer.picture.texture->width(), layer.picture.texture->height());
        if (glm::all(glm::lessThan(glm::abs(texture * unitsPerPixel - size) / unitsPerPixel, glm::vec2(1.5f))))
            size = texture * unitsPerPixel;
    }
    sr->setSize(size);
}

void MapChunksController::refreshPictures() {
    auto* camera = camera_.get();
    const float screenHeight = eng::screen().size().y;
    if (!camera || chunks_.empty() || screenHeight <= 0) return;
    const float unitsPerPixel = 2 * camera->size / screenHeight;
    // Whole pixels no fewer than a chunk covers: pictures drawn to the pixel, side by side, then
    // meet or overlap by a pixel, and never open a hairline of sea between them.
    const glm::vec2 pixels = glm::ceil(chunks_.front().rect.size() / unitsPerPixel - 1e-3f);
    // In the cache's steps while the zoom moves; to the pixel at rest, which draws fastest.
    const eng::RasterFit fit = picker_.pick(pixels);
    const bool moving = fit == eng::RasterFit::Stepped;
    const glm::vec2 at = camera->node().position();
    std::size_t flying = 0;
    std::vector<Chunk*> near;
    for (auto& c : chunks_) {
        for (auto& l : c.layers) flying += landed(l) ? 0 : 1;
        if (c.shown) {
            near.push_back(&c);
            continue;
        }
        // Out of view a chunk keeps its picture for a pan back (drawn scaled until the right
        // one comes), unless it is more than a step larger than the size now shown.
        for (auto& l : c.layers)
            if (const glm::vec2 raster = eng::Assets::rasterSize(l.authored, pixels, fit);
                l.raster.x > raster.x * HELD_LARGER + 1) {
                l.picture = {};
                l.raster = {-1, -1};
            }
    }
    // The chunks the player sees go first, nearest the camera's centre first; then those in the
    // margin around the view, which are only there for a pan to come.
    const eng::Rect view = viewRect();
    auto rank = [&](const Chunk* c) {
        const glm::vec2 nearest = glm::clamp(at, c->rect.min, c->rect.max);
        return std::tuple{!c->rect.overlaps(view), glm::length(nearest - at), glm::length(c->rect.center() - at)};
    };
    std::ranges::sort(near, [&](const Chunk* a, const Chunk* b) { return rank(a) < rank(b); });
    for (auto* c : near) {
        const bool seen = c->rect.overlaps(view);
        for (auto& l : c->layers) {
            const glm::vec2 raster = eng::Assets::rasterSize(l.authored, pixels, fit);
            // While the zoom moves, a picture no smaller than shown is drawn scaled, so a pinch
            // makes few textures and none looks blurred; at rest every picture in view is made
            // to the pixel again, a few at a time.
            const float shown = eng::Assets::rasterSize(l.authored, pixels, eng::RasterFit::Exact).x;
            const bool holding = moving && l.picture && l.raster.x >= shown - 1;
            const float area = raster.x * raster.y;
            // A chunk in view with nothing to draw shows bare water: it does not wait its turn.
            const bool room = flying == 0 || static_cast<float>(flying + 1) * area <= PICTURE_PIXELS_IN_FLIGHT ||
                              (seen && !l.picture);
            if (raster != l.raster && !holding && l.asked.x < 0 && room) {
                eng::Sprite next = eng::assets().sprite(l.sprite, pixels, fit);
                if (next.provisional) {
                    ++flying;
                    l.asked = raster;
                    l.askedPixels = pixels;
                    l.askedFit = fit;
                    l.askedAt = eng::clock().frameCount();
                    // Something to draw meanwhile, for a chunk that had nothing yet.
                    if (!l.picture && next) {
                        next.provisional = false;
                        l.picture = next;
                        if (auto* sr = l.renderer.get()) sr->setSprite(l.picture);
                    }
                } else {
                    l.picture = std::move(next);
                    l.raster = raster;
                    if (auto* sr = l.renderer.get()) sr->setSprite(l.picture);
                }
            }
            place(l, *c, unitsPerPixel, !moving && l.raster == raster);
        }
    }
}

bool MapChunksController::landed(Layer& l) {
    if (l.asked.x < 0) return true;
    eng::Sprite made = eng::assets().sprite(l.sprite, l.askedPixels, l.askedFit);
    if (made.provisional) {
        // A picture the cache let go before it was taken up is asked for afresh.
        if (eng::clock().frameCount() - l.askedAt < ASKED_FRAMES) return false;
        l.asked = {-1, -1};
        return true;
    }
    // It stands in until the picture of the size now wanted comes, when it is no worse.
    if (!l.picture || l.asked.x >= l.raster.x) {
        l.picture = std::move(made);
        l.raster = l.asked;
        if (auto* sr = l.renderer.get()) sr->setSprite(l.picture);
    }
    l.asked = {-1, -1};
    return true;
}

const MapChunksController::Chunk* MapChunksController::chunkAt(glm::vec2 p) const {
    for (const auto& c : chunks_)
        if (c.rect.contains(p)) return &c;
    return nullptr;
}

MapChunksController::Chunk* MapChunksController::chunkAt(glm::vec2 p) {
    return const_cast<Chunk*>(std::as_const(*this).chunkAt(p));
}

void MapChunksController::CoverElement(glm::vec2 position, glm::vec2 size) {
    const auto* c = chunkAt(position);
    if (!c) return;
    const glm::vec2 half = glm::abs(size) * 0.5f;
    const glm::vec2 low = c->rect.min - (position - half), high = (position + half) - c->rect.max;
    const float past = std::max({low.x, low.y, high.x, high.y, 0.f});
    // The offset is split between the two sides of the view.
    cameraOffset = std::max(cameraOffset, VIEW_MARGIN + 2 * past);
}

void MapChunksController::AddedMapElementToChunk(const std::string& textId, glm::vec2 position, eng::Node& element) {
    auto* c = chunkAt(position);
    if (!c) {
        eng::logInfo("Not find chunk for MapElementConfig = {}", textId);
        return;
    }
    // The map's pictures follow the zoom as the backgrounds do: drawn scaled while it moves.
    std::vector<eng::SpriteRenderer*> pictures;
    element.componentsInChildren(pictures, true);
    for (auto* sr : pictures) sr->holdWhileScaling = true;
    if (element.componentInChildren<eng::Tilemap>(true)) return;
    std::erase_if(c->elements, [&](const auto& e) { return e.first == textId; });
    c->elements.emplace_back(textId, eng::Handle<eng::Node>(&element));
    element.setActive(c->shown);
}

void MapChunksController::RemoveMapElementFromChunk(const std::string& textId, glm::vec2 position) {
    auto* c = chunkAt(position);
    if (!c) {
        eng::logInfo("Not find chunk for MapElementConfig = {}", textId);
        return;
    }
    std::erase_if(c->elements, [&](const auto& e) { return e.first == textId; });
}

void MapChunksController::Clear() {
    for (auto& c : chunks_) c.elements.clear();
}

std::size_t MapChunksController::shownCount() const {
    std::size_t n = 0;
    for (const auto& c : chunks_) n += c.shown ? 1 : 0;
    return n;
}

}  // namespace quorbel::qarn::map
