#pragma once
// Interface tests: an overlay canvas on a 540x960 screen (the 1080x1920 reference at half
// scale) and gestures fed through Input as the window would, one frame at a time.

#include "engine/input/input.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "support/engine_fixture.hpp"

namespace test {

class UiTest : public EngineTest {
protected:
    UiTest() { eng::screen().setSize({540, 960}); }

    /// Input, then a world frame, as the window loop runs them.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            eng::input().frame();
            ctx.world->frame(1.0 / 60.0);
        }
    }

    eng::Canvas& canvas(const char* name, int sortingOrder = 0) {
        auto& c = root().createChild(name).addComponent<eng::Canvas>();
        c.sortingOrder = sortingOrder;
        return c;
    }

    /// A rectangle in canvas units (1080x1920, origin at the centre), drawn as an image.
    static eng::Node& box(eng::Node& parent, const char* name, glm::vec2 centre, glm::vec2 size) {
        auto& n = parent.createChild(name);
        auto& rt = n.addComponent<eng::RectTransform>();
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(centre);
        n.addComponent<eng::Image>();
        return n;
    }

    /// Window pixels (y down) of a canvas point, at the test's half scale.
    static glm::vec2 windowAt(glm::vec2 canvasPoint) { return {270 + canvasPoint.x / 2, 480 - canvasPoint.y / 2}; }

    void pointer(eng::PointerEvent::Kind kind, glm::vec2 window, int finger = 0) {
        eng::input().handle(eng::PointerEvent{kind, finger, window});
    }
    void down(glm::vec2 w, int finger = 0) { pointer(eng::PointerEvent::Kind::Down, w, finger); }
    void move(glm::vec2 w, int finger = 0) { pointer(eng::PointerEvent::Kind::Move, w, finger); }
    void up(glm::vec2 w, int finger = 0) { pointer(eng::PointerEvent::Kind::Up, w, finger); }
    void tap(glm::vec2 w) {
        down(w);
        step();
        up(w);
        step();
    }
};

}  // namespace test
