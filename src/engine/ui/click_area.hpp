#pragma once
// A plain tappable area without a button's look: its node's graphic (often an invisible
// image, as on a popup's overlay or a touch blocker) catches the pointer and a release over
// it raises onClick. Presses and drags on it go no further up the tree.

#include "engine/scene/component.hpp"
#include "engine/signals/event.hpp"
#include "engine/ui/pointer_listener.hpp"

namespace eng {

class Props;

class ClickArea : public Component, public PointerListener {
public:
    Event<> onClick;

    bool onPointerDown(const PointerData&) override { return true; }
    bool onPointerClick(const PointerData&) override {
        onClick.dispatch();
        return true;
    }

    void load(const eng::Props&) override {}
};

}  // namespace eng
