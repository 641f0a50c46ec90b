#pragma once
// The content folder and everything loaded from it: sprites rasterised from SVG for the size
// they are shown at (cached by name and size), text and JSON files, and asynchronous loads.
// Names are paths under content/ without extension ("sprites/chipsSprites/ropes_01").
// A missing sprite gives the placeholder "sprites/chipsSprites/_dummy" (or, without one, a
// built-in checker) and one warning line per name. Pictures are rasterised either at a few
// sizes only (Stepped: steps of about 19%, never smaller than asked), so a scale tween reuses
// textures, or to the pixel (Exact) for a picture at rest, which draws fastest and sharpest.
// Cached pictures nobody holds are kept for reuse up to a few megapixels, the least recently
// used dropped first; while drawing aside the cache also lets them go a little after.
// A sprite's `size` is its authored size; its texture holds it at the resolution asked for.
// Nine-slice borders come from a "slices.json" in the sprite's folder or any folder above it:
// {"panels/cell": [left, bottom, right, top]} in authored pixels, keyed relative to that file.
// While pictures are drawn aside (setDrawingAside), an SVG not yet cached at the size asked is
// drawn on worker threads: meanwhile sprite() gives the same picture at another size, or an
// empty sprite, and callers ask again on a later frame. Screenshots draw everything at once.
// From then on, too, the large pixel buffers of SDL's pictures that are let go are kept a few
// seconds for the next picture of about their size (a fresh one costs more than its copy).

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/async/task.hpp"
#include "engine/render/sprite.hpp"

namespace eng {

enum class RasterFit { Stepped, Exact };

class Assets {
    class Painters;

public:
    Assets();
    ~Assets();

    void setContentRoot(std::filesystem::path root);
    const std::filesystem::path& contentRoot() const { return root_; }
    std::filesystem::path resolve(std::string_view relative) const { return root_ / relative; }
    /// Reads every slices.json of the content and checks each entry, so that a bad table stops
    /// the content check with the file and key instead of a sprite's load later on.
    void checkSliceTables() const;

    bool hasSprite(std::string_view name) const;
    /// `pixels` is the size the sprite will cover on screen; 0 means its authored size.
    Sprite sprite(std::string_view name, glm::vec2 pixels = {0, 0}, RasterFit fit = RasterFit::Stepped);
    /// The authored size of a sprite (the placeholder's when missing), without rasterising.
    glm::vec2 authoredSize(std::string_view name);
    /// The same, loaded over later frames.
    Task<Sprite> loadSprite(std::string name, glm::vec2 pixels = {0, 0});

    /// Whole file as text; ContentError naming the file if it can't be read.
    std::string readText(std::string_view relative) const;
    /// Parsed JSON; ContentError naming the file and the position if malformed.
    nlohmann::json readJson(std::string_view relative) const;
    /// The same, keeping the order of keys as written.
    nlohmann::ordered_json readOrderedJson(std::string_view relative) const;

    /// The pixel size a picture of authored size `authored` is rasterised at to cover `pixels`.
    static glm::vec2 rasterSize(glm::vec2 authored, glm::vec2 pixels, RasterFit fit = RasterFit::Stepped);
    /// How many textures are cached (for tests and the developer panel).
    std::size_t cachedCount() const;
    /// Texture pixels cached, those some view holds and those kept only for reuse.
    struct CachedPixels {
        std::size_t held = 0, unheld = 0;
    };
    CachedPixels cachedPixels() const;

    void clear();  // drops every cached picture

    /// Draws SVGs on worker threads from now on (true) or at once on request again (false; the
    /// threads are joined and unfinished pictures forgotten).
    void setDrawingAside(bool aside);
    /// Pictures being drawn aside, or drawn and not yet made into textures.
    std::size_t drawingAside() const;
    /// Makes textures of pictures drawn aside, within a small budget per frame (also run at the
    /// end of every frame while drawing aside).
    void uploadDrawn();
    /// Within this scope every picture is drawn at once, as a screenshot needs; it keeps the
    /// pictures drawn aside meanwhile for later.
    class SynchronousScope {
    public:
        explicit SynchronousScope(Assets& assets);
        ~SynchronousScope();
        SynchronousScope(const SynchronousScope&) = delete;
        SynchronousScope& operator=(const SynchronousScope&) = delete;

    private:
        Assets& assets_;
        std::unique_ptr<Painters> painters_;
    };

private:
    struct Cache;
    struct Source;
    const Source* locate(std::string_view name);
    Sprite rasterise(const Source& source, std::string_view name, glm::vec2 raster);
    void trim();
    Sprite placeholder(glm::vec2 pixels);
    std::optional<glm::vec4> sliceBorder(std::string_view name);

    std::filesystem::path root_ = "content";
    std::unique_ptr<Cache> cache_;
    std::unique_ptr<Painters> painters_;
    std::shared_ptr<void> paintersAlive_;  // ends the per-frame upload with the painters
};

Assets& assets();  // the current context's assets

}  // namespace eng
