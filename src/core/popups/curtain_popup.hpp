#pragma once
// The curtain of every switch between board and map: it covers the screen, calls back, and
// opens again when the new mode reports itself active. A second show while it exists is dropped.

#include <functional>

namespace quorbel::qarn::ui {

class CurtainPopup {
public:
    /// Scenes as the analytics name them.
    enum class Scene { city = 3, merge = 4 };

    static void Show(Scene sceneFrom, Scene sceneTo, std::function<void()> onCovered);
};

}  // namespace quorbel::qarn::ui
