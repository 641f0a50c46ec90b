#include "engine/app/headless_loop.hpp"

#include <cmath>

#include "engine/app/frame_step.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/screen.hpp"

namespace eng {

HeadlessLoop::HeadlessLoop(glm::ivec2 size) {
    useHeadlessRenderer(size);
    screen().setSize(glm::vec2(size));
}

void HeadlessLoop::frame() {
    if (quitRequestedFromAnywhere()) lifecycle_.quit();
    if (lifecycle_.paused()) return;
    runFrame(kFrameSeconds, false);
}

void HeadlessLoop::frames(int count) {
    for (int i = 0; i < count && !lifecycle_.quitting(); ++i) frame();
}

bool HeadlessLoop::runUntil(const std::function<bool()>& done, double seconds) {
    const long limit = std::lround(seconds / kFrameSeconds);
    for (long i = 0; i < limit && !lifecycle_.quitting(); ++i) {
        frame();
        if (done()) return true;
    }
    return false;
}

bool HeadlessLoop::shot(const std::filesystem::path& file) { return renderer().saveScreenshot(file); }

}  // namespace eng
