#pragma once
// Divides the map's playable area into equal chunks and keeps only the chunks near the camera
// alive: a chunk in view (plus an offset) has its background made and its elements active; a
// chunk out of view has its background destroyed and its elements switched off, so it costs
// nothing to draw or update; it keeps a hold on its background's pictures, so coming back into
// view costs no new picture. An element with a tile layer among its children is never switched.
// The backgrounds' pictures follow the zoom, sharp for the size shown, but a few at a time: a
// chunk keeps drawing its last picture, scaled, until the one for the new size is ready (while
// the zoom moves, as long as it is no smaller than shown), and no more is asked for while the
// pictures in flight would make more than a small part of a frame's upload; the chunks in the
// camera's view go first, and one in view with nothing to draw is asked for at once. The
// elements' pictures are held while the zoom moves in the same way.

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/render/draw_target.hpp"
#include "engine/render/raster_picker.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::map {

class MapChunksController : public eng::Component {
public:
    /// World units added around the camera's view before a chunk counts as out of it, at least;
    /// `CoverElement` widens it.
    static constexpr float VIEW_MARGIN = 1;
    float cameraOffset = VIEW_MARGIN;
    /// World units each background layer reaches past its chunk on every side.
    static constexpr float SEAM_OVERLAP = 0.005f;
    /// Texture pixels of background pictures asked for and not yet made, at most (beyond one
    /// picture): what making them may add to a frame. Pictures other views ask for are not
    /// counted, so none of them can hold the map's back.
    static constexpr float PICTURE_PIXELS_IN_FLIGHT = 300'000;
    /// How much larger than shown a hidden chunk's picture may be and still be kept: one raster
    /// step (a quarter octave).
    static constexpr float HELD_LARGER = 1.19f;
    /// Frames a background picture asked for may take before it is asked for again.
    static constexpr std::uint64_t ASKED_FRAMES = 60;

    /// Chunks from the two corners (columns outer, rows inner); corners in the wrong order give
    /// none. `layers` name the background sprite folders drawn in each chunk, bottom first.
    void Init(glm::vec2 leftBottom, glm::vec2 rightTop, glm::vec2 chunkSize, std::vector<std::string> layers,
              eng::Camera* camera);
    void AddedMapElementToChunk(const std::string& textId, glm::vec2 position, eng::Node& element);
    void RemoveMapElementFromChunk(const std::string& textId, glm::vec2 position);
    /// A chunk holds an element by its place, but its picture (`size`, centred there) may reach
    /// past the chunk's edge: the offset grows so that the chunk is shown before that part of
    /// the picture comes into view.
    void CoverElement(glm::vec2 position, glm::vec2 size);
    void Clear();
    /// Checks every chunk against the camera now (also run every frame).
    void Check();

    std::size_t chunkCount() const { return chunks_.size(); }
    std::size_t shownCount() const;
    eng::Rect cameraRect() const;
    /// What the camera shows, with `offset` world units added around it.
    eng::Rect viewRect(float offset = 0) const;
    /// Chunks in the camera's view with a layer that has no picture and none asked for.
    std::size_t bareInView() const;

    /// Whether the chunks' opaque pictures cover all the camera shows, so that its clear would
    /// be drawn over at once (the camera is told so each frame).
    bool coversView() const;

protected:
    void onLateUpdate(float dt) override;
    void onDisable() override;

private:
    /// One background layer of a chunk and its picture. The picture is held while the chunk is
    /// out of view, so coming back makes no picture again (rasterising and uploading one takes
    /// milliseconds); one of another size is drawn scaled until the right one is ready.
    struct Layer {
        std::string sprite;
        glm::vec2 authored{0, 0};
        eng::Handle<eng::SpriteRenderer> renderer;
        eng::Sprite picture;
        glm::vec2 raster{-1, -1};  // what `picture` was made for
        glm::vec2 asked{-1, -1};   // a raster asked for and not yet made, and how it was asked
        glm::vec2 askedPixels{0, 0};
        eng::RasterFit askedFit = eng::RasterFit::Stepped;
        std::uint64_t askedAt = 0;  // the frame
    };
    struct Chunk {
        eng::Rect rect;
        int column = 0, rowFromTop = 0;
        bool shown = false;
        eng::Handle<eng::Node> background;
        std::vector<Layer> layers;
        std::vector<std::pair<std::string, eng::Handle<eng::Node>>> elements;
    };
    Chunk* chunkAt(glm::vec2 p);
    const Chunk* chunkAt(glm::vec2 p) const;
    void show(Chunk& c);
    void hide(Chunk& c);
    /// Brings the shown chunks' pictures to the size the camera shows them at, nearest first.
    void refreshPictures();
    /// Whether the layer has no picture in flight (any that has come is taken up).
    static bool landed(Layer& l);
    void place(Layer& layer, const Chunk& c, float unitsPerPixel, bool exact);

    std::vector<Chunk> chunks_;
    std::vector<std::string> layers_;
    eng::Handle<eng::Camera> camera_;
    eng::RasterPicker picker_;
};

}  // namespace quorbel::qarn::map
