/*
 * Finds a control's button and image, and connects click handlers on enable and drops them on
 * disable. Handlers given to onClickWhileEnabled are only stored, so one added after onEnable
 * stays unconnected until the next enable.
 */
#include "devtools/panel/mock_control.hpp"

#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"

namespace quorbel::qarn::devtools {

void MockControl::load(const eng::Props&) {
    if (auto* b = node().findTail("Button")) {
        button = b->component<eng::Button>();
        buttonImage = b->component<eng::Image>();
    } else {
        button = node().component<eng::Button>();
        buttonImage = node().component<eng::Image>();
    }
}

void MockControl::onClickWhileEnabled(eng::Button& b, std::function<void()> handler) {
    bindings_.push_back({&b, std::move(handler)});
}

void MockControl::onEnable() {
    if (auto* b = button.get()) clicks_.push_back(b->onClick.connect([this] { onTap(); }));
    for (auto& binding : bindings_)
        if (auto* b = binding.button.get()) clicks_.push_back(b->onClick.connect(binding.handler));
}

// Only the connections go; bindings_ stays, so the next onEnable connects the same handlers again.
void MockControl::onDisable() { clicks_.clear(); }

void MockControl::paint(std::uint32_t rgb) {
    if (auto* image = buttonImage.get()) image->color = eng::Color::hex(rgb);
}

}  // namespace quorbel::qarn::devtools
