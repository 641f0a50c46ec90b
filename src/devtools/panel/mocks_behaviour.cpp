/*
 * Builds the developer panel from templates and sorts its controls into a safe and a dangerous
 * list, one of which is shown at a time. Creation picks the parent node, start instantiates
 * everything under it, and a coroutine then does the first draw and asks for the game state on
 * later frames. Taps on the safety button flip safeMode, which draw() turns into the button's
 * colour and the controls' visibility.
 */
#include "devtools/panel/mocks_behaviour.hpp"

#include "core/game_play_statistics.hpp"
#include "devtools/panel/mock_control.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "state/game_state_signals.hpp"

namespace quorbel::qarn::devtools {

namespace {
constexpr std::uint32_t SAFE_ON = 0xE85A45, SAFE_OFF = 0x6CC04A;  // coral shade, palm base
}

void MocksBehaviour::load(const eng::Props& props) {
    fpsMonitorTemplate = props.get("fpsMonitor", std::string());
    mocksContainer = props.get("container", std::string());
    safetyButtonTemplate = props.get("safetyButton", std::string());
    mocksToCreateOnStart = props.get("controls", std::vector<std::string>());
}

void MocksBehaviour::onCreate() {
    services::GamePlayStatistics::skipStatistics = true;
    auto* root = node().findTail("MocksRoot");
    mocksRoot_ = root ? root : &node();
}

void MocksBehaviour::onStart() {
    if (!fpsMonitorTemplate.empty()) eng::templates().instantiate(fpsMonitorTemplate, node());
    if (!mocksContainer.empty()) build();
    startRoutine(firstDraw(this));
}

void MocksBehaviour::build() {
    auto& box = eng::templates().instantiate(mocksContainer, *mocksRoot_);
    container_ = &box;
    auto* content = box.findTail("Content");
    auto& parent = content ? *content : box;
    if (!safetyButtonTemplate.empty()) {
        auto& safe = eng::templates().instantiate(safetyButtonTemplate, parent);
        safeButton_ = safe.componentInChildren<eng::Button>(true);
        safeImage_ = safe.componentInChildren<eng::Image>(true);
        if (auto* b = safeButton_.get()) safeClick_ = b->onClick.connect([this] { flipSafeMode(); });
    }
    for (const auto& name : mocksToCreateOnStart) {
        auto& control = eng::templates().instantiate(name, parent);
        const auto* mock = control.componentInChildren<MockControl>(true);
        // The key is true for safe: a dangerous mock gives !(true) = false, while a control
        // without a MockControl counts as safe.
        cheatControls[!(mock && mock->dangerous())].emplace_back(&control);
    }
}

// Static and given a handle, because the panel can be destroyed while the coroutine waits; the
// handle is therefore checked after each wait.
eng::Task<> MocksBehaviour::firstDraw(eng::Handle<MocksBehaviour> self) {
    co_await eng::nextFrame();
    if (!self) co_return;
    if (self->safeImage_) self->draw();
    co_await eng::nextFrame();
    if (!self) co_return;
    signals::WantGameStateRefreshSignal::dispatch();
}

void MocksBehaviour::flipSafeMode() {
    safeMode = !safeMode;
    draw();
}

void MocksBehaviour::draw() {
    if (auto* image = safeImage_.get()) image->color = eng::Color::hex(safeMode ? SAFE_ON : SAFE_OFF);
    // The list whose key equals the flag is shown and the other hidden; a control destroyed since
    // then has an empty handle and is skipped.
    for (auto& [safe, list] : cheatControls)
        for (auto& control : list)
            if (auto* n = control.get()) n->setActive(safe == safeMode);
}

}  // namespace quorbel::qarn::devtools
