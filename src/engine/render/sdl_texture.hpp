#pragma once
// A texture held by an SDL renderer. It frees its SDL texture only while that renderer is
// open (closing the renderer frees them all), so a sprite may outlive the renderer safely. One
// the renderer keeps for itself to fill again (a picture drawn aside) is not freed by it at all.

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/render/texture.hpp"

struct SDL_Texture;

namespace eng {

class SdlTexture final : public Texture {
public:
    SdlTexture(SDL_Texture* texture, int width, int height, std::weak_ptr<char> rendererAlive, bool owned = true)
        : Texture(width, height),
          texture_(texture),
          rendererAlive_(std::move(rendererAlive)),
          serial_(++made()),
          owned_(owned) {}
    ~SdlTexture() override;

    /// Null once the renderer that made it is closed.
    SDL_Texture* get() const { return rendererAlive_.expired() ? nullptr : texture_; }
    /// Differs for every texture made in the process, unlike the address of a freed one.
    std::uint64_t serial() const { return serial_; }
    /// Counts the changes of the pixels after the texture was made (rows filled, a rectangle
    /// updated, a picture drawn into it again): with the serial it tells whether a frame that
    /// draws the same would show the same.
    std::uint64_t version() const { return version_; }
    void changed() { ++version_; }
    /// Every pixel opaque white: drawn tinted, it is a flat colour.
    bool plainWhite() const { return plainWhite_; }
    void setPlainWhite(bool white) { plainWhite_ = white; }

private:
    static std::atomic<std::uint64_t>& made() {
        static std::atomic<std::uint64_t> count{0};
        return count;
    }

    SDL_Texture* texture_;
    std::weak_ptr<char> rendererAlive_;
    std::uint64_t serial_;
    std::uint64_t version_ = 0;
    bool plainWhite_ = false;
    bool owned_ = true;
};

}  // namespace eng
