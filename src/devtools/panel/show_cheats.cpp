/*
 * Flips the active state of the named panel when C goes down, looking the panel up afresh each
 * time.
 */
#include "devtools/panel/show_cheats.hpp"

#include "engine/input/input.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/world.hpp"

namespace quorbel::qarn::devtools {

void ShowCheats::load(const eng::Props& props) { cheatsView = props.get("cheatsView", cheatsView); }

void ShowCheats::onUpdate(float) {
    if (eng::input().wasKeyPressed(KEY_C) && !eng::input().wantsText()) ToggleCheatsView();
}

// A match under this component's own node wins over one elsewhere in the scene; null if neither
// search finds one, and the toggle then does nothing.
eng::Node* ShowCheats::view() const {
    if (auto* own = node().findTail(cheatsView)) return own;
    return eng::world().root().findTail(cheatsView);
}

void ShowCheats::ToggleCheatsView() {
    if (auto* v = view()) v->setActive(!v->activeInHierarchy());
}

}  // namespace quorbel::qarn::devtools
