/*
 * Looks up the blackout node once at load and switches it off, so the canvas starts clear until a
 * screen asks for it.
 */
#include "meta/chapters/chapter_screen_canvas_controller.hpp"

#include "engine/scene/bind.hpp"
#include "engine/scene/node.hpp"

namespace quorbel::qarn::mg {

void ChapterScreenCanvasController::load(const eng::Props&) {
    blackoutImage = &eng::bindNode(node(), "Blackout");
    blackoutImage->setActive(false);
}

void ChapterScreenCanvasController::SetBlackoutImage(bool shown) {
    if (auto* image = blackoutImage.get()) image->setActive(shown);
}

}  // namespace quorbel::qarn::mg
