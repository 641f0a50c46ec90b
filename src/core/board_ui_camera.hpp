#pragma once
// The board's hold on the interface camera, which the mode selector gives it before the board
// root is first activated (the board view has this part, so the selector finds it on the root).

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"

namespace quorbel::qarn {

class BoardUiCamera {
public:
    virtual ~BoardUiCamera() = default;

    /// The interface camera, given by the mode selector before the board root is activated.
    eng::Handle<eng::Camera> uiCamera;
};

}  // namespace quorbel::qarn
