#pragma once
// The drawing backend of the current context: makes textures and draws cameras into the
// window or, headless, into an offscreen picture that can be saved as PNG. Without a window
// (tests, the harness) it is a software renderer of the configured size.

#include <cstdint>
#include <filesystem>
#include <span>

#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>

#include "engine/render/texture.hpp"

namespace eng {

class Renderer {
public:
    virtual ~Renderer() = default;

    /// A texture from tightly packed 8-bit RGBA pixels (row 0 at the top), straight alpha.
    virtual TextureRef createTexture(int width, int height, std::span<const std::uint32_t> rgba) = 0;
    /// The size being drawn into, in pixels.
    virtual glm::ivec2 outputSize() const = 0;
    /// Draws every camera of the world, in camera order, and presents.
    virtual void renderFrame() = 0;
    /// Saves what was last drawn as a PNG; false (and a log line) on failure.
    virtual bool saveScreenshot(const std::filesystem::path& file) = 0;
};

/// The current context's renderer; created on first use (headless if no window was opened).
Renderer& renderer();

}  // namespace eng
