/*
 * Finds the three hint canvases by node name and publishes the panel in the current
 * TextHintRegistry. load just stores the names and onCreate resolves them beneath the panel's
 * node, so load has to run first. The static camera accessors go straight to the registry and need
 * no panel.
 */
#include "core/ui/text_hints/text_hint_panel.hpp"

#include "core/ui/text_hints/text_hint_registry.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/ui/canvas.hpp"

namespace quorbel::qarn::tutorial {
namespace {

eng::Canvas* canvasAt(eng::Node& root, const std::string& name) {
    // An unset name gives a null canvas without a search, and so does a node that carries no
    // Canvas.
    eng::Node* n = name.empty() ? nullptr : root.findTail(name);
    return n ? n->component<eng::Canvas>() : nullptr;
}

}  // namespace

TextHintPanel* TextHintPanel::I() { return TextHintRegistry::current().panel.get(); }

void TextHintPanel::SetMergeCamera(eng::Camera* camera) { TextHintRegistry::current().mergeCamera = camera; }
void TextHintPanel::SetUICamera(eng::Camera* camera) { TextHintRegistry::current().uiCamera = camera; }
eng::Camera* TextHintPanel::mergeCamera() { return TextHintRegistry::current().mergeCamera.get(); }
eng::Camera* TextHintPanel::uiCamera() { return TextHintRegistry::current().uiCamera.get(); }

void TextHintPanel::load(const eng::Props& props) {
    mergeMetaName_ = props.get<std::string>("mergeMetaCanvas", "");
    overlayName_ = props.get<std::string>("overlayCanvas", "");
    uiName_ = props.get<std::string>("uiCanvas", "");
}

void TextHintPanel::onCreate() {
    auto& registry = TextHintRegistry::current();
    if (registry.panel && registry.panel.get() != this) {
        node().destroy();  // one panel per game
        return;
    }
    registry.panel = this;
    mergeMetaCanvas = canvasAt(node(), mergeMetaName_);
    overlayCanvas = canvasAt(node(), overlayName_);
    uiCanvas = canvasAt(node(), uiName_);
}

void TextHintPanel::onDestroy() {
    auto& registry = TextHintRegistry::current();
    // A rejected duplicate is destroyed too; the identity check keeps it from clearing the slot of
    // the panel that stays.
    if (registry.panel.get() == this) registry.panel = nullptr;
}

}  // namespace quorbel::qarn::tutorial
