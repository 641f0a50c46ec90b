#pragma once
// Where the window is drawn by GL through GLX and the driver can copy a part of the back buffer
// to the window (GLX_MESA_copy_sub_buffer), a frame needs neither a swap nor a whole picture in
// the back buffer: the parts it drew are put there and copied on to the window, and the rest of
// the window keeps what it shows. Elsewhere there is none, and the renderer presents as GL
// promises.

#include <memory>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Window;

namespace eng {

class GlWindowCopy {
public:
    /// The copier for `window`, drawn by `renderer` (whose GL context is current); null where
    /// the window is not on X, not drawn through GLX, or the driver has no such copy.
    static std::unique_ptr<GlWindowCopy> find(SDL_Window* window, SDL_Renderer* renderer);
    ~GlWindowCopy();
    GlWindowCopy(const GlWindowCopy&) = delete;
    GlWindowCopy& operator=(const GlWindowCopy&) = delete;

    /// Copies `areas` (rows from the top of an output `outputHeight` pixels high) from the back
    /// buffer to the window, once SDL's drawing has reached the buffer.
    void copy(const std::vector<SDL_Rect>& areas, int outputHeight) const;

private:
    struct Glx;
    explicit GlWindowCopy(std::unique_ptr<Glx> glx);
    std::unique_ptr<Glx> glx_;
};

}  // namespace eng
