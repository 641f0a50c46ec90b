#pragma once
// Divides the map's playable area into equal chunks and keeps only the chunks near the camera
// alive: a chunk in view (plus an offset) has its background made and its elements active; a
// chunk out of view has its background destroyed and its elements switched off, so it costs
// nothing to draw or update; it keeps a hold on its background's pictures, so coming back into
// view costs no new picture. An element with a tile layer among its children is never switched.

#include <glm/vec2.hpp>

#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/render/draw_target.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn::map {

class MapChunksController : public eng::Component {
public:
    /// World units added around the camera's view before a chunk counts as out of it.
    float cameraOffset = 1;
    /// World units each background layer reaches past its chunk on every side.
    static constexpr float SEAM_OVERLAP = 0.005f;

    /// Chunks from the two corners (columns outer, rows inner); corners in the wrong order give
    /// none. `layers` name the background sprite folders drawn in each chunk, bottom first.
    void Init(glm::vec2 leftBottom, glm::vec2 rightTop, glm::vec2 chunkSize, std::vector<std::string> layers,
              eng::Camera* camera);
    void AddedMapElementToChunk(const std::string& textId, glm::vec2 position, eng::Node& element);
    void RemoveMapElementFromChunk(const std::string& textId, glm::vec2 position);
    void Clear();
    /// Checks every chunk against the camera now (also run every frame).
    void Check();

    std::size_t chunkCount() const { return chunks_.size(); }
    std::size_t shownCount() const;
    eng::Rect cameraRect() const;

protected:
    void onLateUpdate(float dt) override;

private:
    struct Chunk {
        eng::Rect rect;
        int column = 0, rowFromTop = 0;
        bool shown = false;
        eng::Handle<eng::Node> background;
        // The pictures of its background as last shown: held while it is out of view, so coming
        // back makes no picture again (rasterising and uploading one takes milliseconds).
        std::vector<eng::Sprite> keptPictures;
        std::vector<std::pair<std::string, eng::Handle<eng::Node>>> elements;
    };
    Chunk* chunkAt(glm::vec2 p);
    void show(Chunk& c);
    void hide(Chunk& c);

    std::vector<Chunk> chunks_;
    std::vector<std::string> layers_;
    eng::Handle<eng::Camera> camera_;
};

}  // namespace quorbel::qarn::map
