// A GL window on a virtual X display: after frames that change one small square, the window
// shows, pixel for pixel, what drawing the frame whole shows, both where frames copy only
// their changed parts to the window and where the whole kept picture is presented; and after
// the window was covered and uncovered, or made larger, the next frames show it all again. Run by
// gl_present.sh, which starts the display and asks for SDL's GL renderer.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/sdl_renderer.hpp"
#include "engine/render_fixture.hpp"
#include "engine/scene/node.hpp"

// After the game's own headers: X's macros (None, Bool, ...) would clash with their names.
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Present = eng::SdlRenderer::GlPresent;

using Square = test::FlatRect;

class GlWindow : public test::RenderTest, public testing::WithParamInterface<Present> {
protected:
    GlWindow() {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("gl present", 0, 0, 540, 960, SDL_WINDOW_SHOWN);
        if (!window) return;
        // The renderer may make the window again for GL: its X window is known only after.
        eng::useWindowRenderer(window, GetParam());
        SDL_SysWMinfo wm;
        SDL_VERSION(&wm.version);
        if (SDL_GetWindowWMInfo(window, &wm) == SDL_TRUE && wm.subsystem == SDL_SYSWM_X11) {
            display = wm.info.x11.display;
            xwindow = wm.info.x11.window;
        }
        ours = XOpenDisplay(nullptr);
        if (!display || !ours) return;
        pumpEvents();
        auto& camNode = root().createChild("camera");
        auto& camera = camNode.addComponent<eng::Camera>();
        camera.size = 960.f / 54 / 2;
        camera.clearColor = eng::Color::hex(0x2040A0);
        camera.addRoot(scene);
        auto& still = scene.createChild("still").addComponent<Square>();
        still.node().setPosition({3, -6});
        still.size = {6, 4};
        still.color = eng::Color::hex(0x30C030);
        mover = &scene.createChild("mover").addComponent<Square>();
        mover->color = eng::Color::hex(0xE0C020);
    }
    ~GlWindow() override {
        eng::useHeadlessRenderer({540, 960});
        if (ours) XCloseDisplay(ours);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ready() const { return window && display && ours; }
    /// Whether frames copy their changed parts: asked for, and GL drawn through GLX, not EGL.
    static bool copying() {
        return GetParam() == Present::ChangedParts && !SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE);
    }
    eng::SdlRenderer& gl() { return static_cast<eng::SdlRenderer&>(eng::renderer()); }

    /// Handles the window's events as the game does: the display lost what it showed.
    void pumpEvents() {
        XSync(display, False);
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) eng::renderer().invalidate();
    }
    /// What the display shows of the window, once the frames so far have reached it.
    std::vector<std::uint32_t> shown() {
        XSync(display, False);
        XWindowAttributes size{};
        XGetWindowAttributes(ours, xwindow, &size);
        XImage* image = XGetImage(ours, xwindow, 0, 0, size.width, size.height, AllPlanes, ZPixmap);
        std::vector<std::uint32_t> out;
        if (!image) return out;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                out.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xffffffu);
        XDestroyImage(image);
        return out;
    }
    /// The pixels of `a` and `b` that differ.
    static int differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        if (a.size() != b.size()) return -1;
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        return n;
    }
    /// Covers the whole window with another one of white and takes it away again.
    void coverAndUncover() {
        XSetWindowAttributes attrs{};
        attrs.override_redirect = True;
        attrs.background_pixel = WhitePixel(ours, DefaultScreen(ours));
        const Window cover = XCreateWindow(ours, DefaultRootWindow(ours), 0, 0, 1024, 1280, 0, CopyFromParent,
                                           InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attrs);
        XMapRaised(ours, cover);
        XSync(ours, False);
        XDestroyWindow(ours, cover);
        XSync(ours, False);
    }

    SDL_Window* window = nullptr;
    Display* display = nullptr;  // SDL's connection
    Display* ours = nullptr;     // the one the window's pixels are read through
    Window xwindow = 0;
    eng::Node& scene = root().createChild("scene");
    Square* mover = nullptr;
};

TEST_P(GlWindow, ShowsTheWholeFrameAfterItsChangedPartsAfterBeingUncoveredAndAfterAResize) {
    ASSERT_TRUE(ready()) << "no X window: " << SDL_GetError();
    ASSERT_STREQ(gl().driverName(), "opengl");
    ASSERT_EQ(gl().copiesChangedParts(), copying());
    mover->node().setPosition({-2, 3});
    // The first frames are presented whole, the same picture twice.
    eng::renderer().renderFrame();
    eng::renderer().renderFrame();
    const auto first = shown();
    eng::renderer().takeDrawn();

    mover->node().setPosition({-1.5f, 3.5f});
    eng::renderer().renderFrame();
    const auto drawn = eng::renderer().takeDrawn();
    const auto partly = shown();
    const std::size_t whole = 540u * 960u;
    EXPECT_LT(drawn.pixels, whole / 20);
    // Where the driver can copy parts of the back buffer, only the changed ones reach the window.
    EXPECT_EQ(drawn.sent, copying() ? drawn.pixels : whole);
    EXPECT_GT(differing(first, partly), 0);

    eng::renderer().invalidate();
    eng::renderer().renderFrame();
    const auto all = shown();
    EXPECT_EQ(differing(partly, all), 0);

    // Nothing changes, but the display lost the window's pixels: the next frame shows them all.
    coverAndUncover();
    pumpEvents();
    eng::renderer().renderFrame();
    EXPECT_EQ(differing(shown(), all), 0);

    // A larger window: the frames after show all of it, then send only their changes again.
    SDL_SetWindowSize(window, 600, 1000);
    pumpEvents();
    for (int i = 0; i < 3; ++i) {
        eng::renderer().takeDrawn();
        mover->node().setPosition({-1.f + 0.5f * i, 3});
        eng::renderer().renderFrame();
    }
    const std::size_t sent = eng::renderer().takeDrawn().sent;
    if (copying())
        EXPECT_LT(sent, whole / 20);
    else
        EXPECT_EQ(sent, 600u * 1000u);
    const auto resized = shown();
    EXPECT_EQ(resized.size(), 600u * 1000u);
    eng::renderer().invalidate();
    eng::renderer().renderFrame();
    EXPECT_EQ(differing(resized, shown()), 0);
}

INSTANTIATE_TEST_SUITE_P(Presents, GlWindow, testing::Values(Present::ChangedParts, Present::Whole),
                         [](const auto& info) {
                             return info.param == Present::ChangedParts ? "ChangedParts" : "Whole";
                         });

}  // namespace
