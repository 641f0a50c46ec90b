#include "engine/render/gl_window_copy.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <dlfcn.h>

#include <cstring>
#include <string_view>

namespace eng {

#if defined(SDL_VIDEO_DRIVER_X11)

// GLX's entry points, looked up at run time: the game links no GL library of its own.
struct GlWindowCopy::Glx {
    using CurrentContext = void* (*)();
    using QueryExtensions = const char* (*)(Display*, int);
    using CopySubBuffer = void (*)(Display*, ::Window, int, int, int, int);
    void* library = nullptr;  // GL's own, as the window's renderer loaded it
    Display* display = nullptr;
    ::Window window = 0;
    CopySubBuffer copySubBuffer = nullptr;
    ~Glx() {
        if (library) dlclose(library);
    }
};

namespace {

bool hasWord(std::string_view list, std::string_view word) {
    for (std::size_t at = list.find(word); at != std::string_view::npos; at = list.find(word, at + 1)) {
        const bool starts = at == 0 || list[at - 1] == ' ';
        const std::size_t end = at + word.size();
        if (starts && (end == list.size() || list[end] == ' ')) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<GlWindowCopy> GlWindowCopy::find(SDL_Window* window, SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    const char* video = SDL_GetCurrentVideoDriver();
    if (!window || !renderer || !video || std::strcmp(video, "x11") != 0) return nullptr;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0) return nullptr;
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (SDL_GetWindowWMInfo(window, &wm) != SDL_TRUE || wm.subsystem != SDL_SYSWM_X11) return nullptr;
    // SDL's GL on X may go through EGL instead, whose look-up hands out an entry point for any
    // name: GLX's functions are taken from the GL library only where it is loaded already, and
    // used only when the context they see current is the renderer's own.
    auto glx = std::make_unique<Glx>();
    glx->library = dlopen("libGL.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (!glx->library) return nullptr;
    auto current = reinterpret_cast<Glx::CurrentContext>(dlsym(glx->library, "glXGetCurrentContext"));
    auto query = reinterpret_cast<Glx::QueryExtensions>(dlsym(glx->library, "glXQueryExtensionsString"));
    glx->copySubBuffer = reinterpret_cast<Glx::CopySubBuffer>(dlsym(glx->library, "glXCopySubBufferMESA"));
    if (!current || !query || !glx->copySubBuffer) return nullptr;
    void* context = current();
    if (!context || context != SDL_GL_GetCurrentContext()) return nullptr;
    Display* display = wm.info.x11.display;
    const char* extensions = query(display, DefaultScreen(display));
    if (!extensions || !hasWord(extensions, "GLX_MESA_copy_sub_buffer")) return nullptr;
    glx->display = display;
    glx->window = wm.info.x11.window;
    return std::unique_ptr<GlWindowCopy>(new GlWindowCopy(std::move(glx)));
}

void GlWindowCopy::copy(const std::vector<SDL_Rect>& areas, int outputHeight) const {
    // GL counts rows from the bottom. Each copy flushes what GL was given first.
    for (const SDL_Rect& r : areas)
        glx_->copySubBuffer(glx_->display, glx_->window, r.x, outputHeight - r.y - r.h, r.w, r.h);
}

#else

struct GlWindowCopy::Glx {};

std::unique_ptr<GlWindowCopy> GlWindowCopy::find(SDL_Window*, SDL_Renderer*) { return nullptr; }

void GlWindowCopy::copy(const std::vector<SDL_Rect>&, int) const {}

#endif

GlWindowCopy::GlWindowCopy(std::unique_ptr<Glx> glx) : glx_(std::move(glx)) {}

GlWindowCopy::~GlWindowCopy() = default;

}  // namespace eng
