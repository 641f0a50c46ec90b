#pragma once
// Where the floating hints find their pools, panel and cameras in the current game: one slot
// per pool kind (first come, kept until destroyed), the panel, and the last cameras given.

#include <array>

#include "core/ui/text_hints/text_hint_message_pool.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/camera.hpp"

namespace quorbel::qarn::tutorial {

class TextHintPanel;

struct TextHintRegistry {
    std::array<eng::Handle<TextHintMessagePoolingObjects>, 4> pools;
    eng::Handle<TextHintPanel> panel;
    eng::Handle<eng::Camera> mergeCamera, uiCamera;

    static TextHintRegistry& current();
};

}  // namespace quorbel::qarn::tutorial
