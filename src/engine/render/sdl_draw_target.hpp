#pragma once
// Draws one camera's view through SDL: world units to output pixels by the camera's matrix,
// vertex colours times the light tint, nested masks as clip rectangles in output pixels.
// A mask that leaves nothing visible makes every draw a no-op until it is popped.

#include <optional>
#include <vector>

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

#include "engine/render/draw_target.hpp"
#include "engine/render/frame_record.hpp"
#include "engine/render/steady_quad_cache.hpp"

namespace eng {

class SdlDrawTarget final : public DrawTarget {
public:
    /// Scaled pictures within the clip smaller than this many pixels are drawn in one go.
    static constexpr int kAsideMinPixels = 48 * 48;
    /// `worldToPixels` maps world units to output pixels; `viewport` is the camera's part of
    /// the output (the outermost clip); `visible` the world rectangle that part shows.
    /// `snap` rounds vertices to whole pixels (the software renderer: edges shared by two
    /// quads then leave no gap, and unscaled pictures take its one-to-one path).
    /// `steady`, when given, draws large quads that hold still from prepared pictures.
    /// `output`, when given, is the surface the software renderer draws into while no texture
    /// is its target: a stretched picture may be written there by hand.
    SdlDrawTarget(SDL_Renderer* sdl, const glm::mat3& worldToPixels, SDL_Rect viewport, Rect visible,
                  float unitsPerPixel, Color light, bool snap, SteadyQuadCache* steady = nullptr,
                  SDL_Surface* output = nullptr);
    ~SdlDrawTarget() override;

    /// From now on the draws are written into `record` instead of being drawn (see draw()).
    void recordInto(FrameRecord& record) { record_ = &record; }
    /// Draws the record's draws that reach `area` of the output, within it only, each the way
    /// it would have been drawn at once. A target made for the whole output, unrecording.
    void draw(const FrameRecord& record, const SDL_Rect& area);

    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    Rect visibleWorld() const override { return visible_; }
    float worldUnitsPerPixel() const override { return unitsPerPixel_; }

private:
    SDL_Rect toPixels(const Rect& world) const;
    void applyClip();
    /// The clip as set on the renderer: the draw's own, within the part drawn.
    SDL_Rect writtenClip() const;
    /// One draw of the record, within `area` only.
    void drawOp(const FrameRecord& record, const DrawOp& op, const SDL_Rect& area);
    /// The transformed vertices in `scratch_` as a plain upright rectangle, if they are one.
    /// `scratch_`, transformed, as one draw of the record.
    void record(const Texture* texture, std::span<const int> indices);
    /// The triangles in `scratch_`, drawn from `texture` with its blending.
    void drawTransformed(SDL_Texture* sdlTexture, const Texture* texture, std::span<const int> indices);
    std::optional<SteadyQuadCache::Quad> uprightQuad(std::span<const int> indices) const;
    /// Draws `scratch_` a quicker way when it is an upright rectangle that allows one; false
    /// when it must be drawn as usual.
    /// The triangles in `scratch_`, in pixels, by the cheapest way that shows the same.
    void drawPrepared(SDL_Texture* sdlTexture, const Texture* texture, std::span<const int> indices);
    bool drawUprightQuad(SDL_Texture* texture, const Texture* picture, std::span<const int> indices);
    /// An upright picture drawn scaled and reaching past the clip (only the part the clip
    /// shows), or a large one within it.
    bool drawScaledPart(SDL_Texture* texture, const Texture& picture, std::span<const int> indices);
    /// `part` of the texture stretched over `to` in a picture kept aside, then copied from it.
    bool drawStretchedAside(SDL_Texture* texture, const SDL_Rect& part, const SDL_Rect& to, SDL_Color color,
                            SDL_BlendMode mode);
    /// The same, stretched by hand where the texture's pixels can be read and it is sampled
    /// nearest: only the part within the clip, written straight into the output when nothing
    /// is blended or tinted, else into a picture aside that is then copied. False when it
    /// cannot be, and nothing was drawn.
    bool stretchByHand(SDL_Texture* texture, const SDL_Rect& part, const SDL_Rect& to, SDL_Color color,
                       SDL_BlendMode mode);
    bool drawAtOwnSize(SteadyQuadCache::Quad quad, int width, int height);

    SDL_Renderer* sdl_;
    glm::mat3 worldToPixels_;
    Rect visible_;
    float unitsPerPixel_;
    Color light_;
    bool snap_;
    SteadyQuadCache* steady_;
    SDL_Surface* output_;
    std::vector<SDL_Rect> needed_;  // per draw of the record being drawn, the part it must draw
    FrameRecord* record_ = nullptr;
    // While a record is drawn in part: the part of the output drawn. The draws decide how to
    // draw by their own clip, as in a whole frame, and only the pixels written are held to it.
    std::optional<SDL_Rect> area_;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Vertex> scratch_;
};

}  // namespace eng
