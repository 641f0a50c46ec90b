#include "core/ui/text_hints/text_hint_message_pool.hpp"

#include "core/ui/text_hints/text_hint_message.hpp"
#include "core/ui/text_hints/text_hint_panel.hpp"
#include "core/ui/text_hints/text_hint_registry.hpp"
#include "engine/core/context.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/template_library.hpp"
#include "engine/ui/canvas.hpp"

namespace quorbel::qarn::tutorial {

TextHintRegistry& TextHintRegistry::current() { return eng::Context::current().service<TextHintRegistry>(); }

TextHintMessagePoolingObjects* TextHintMessagePoolingObjects::I(Kind kind) {
    // The enum's value is the index of the slot, so renumbering Kind moves the pools.
    return TextHintRegistry::current().pools[static_cast<std::size_t>(kind)].get();
}

void TextHintMessagePoolingObjects::load(const eng::Props& props) {
    const auto k = props.get<std::string>("kind", "merge");
    if (k == "merge")
        kind = Kind::MERGE;
    else if (k == "meta")
        kind = Kind::META;
    else if (k == "overlay")
        kind = Kind::OVERLAY;
    else if (k == "ui")
        kind = Kind::UI;
    else
        props.fail("kind", "must be merge, meta, overlay or ui");
    _pooledObj = props.require<std::string>("template");
    _willGrow = props.get("willGrow", _willGrow);
    initialCount = props.get("initialCount", initialCount);
    targetPosName_ = props.get<std::string>("targetPos", "");
}

void TextHintMessagePoolingObjects::onCreate() {
    auto& slot = TextHintRegistry::current().pools[static_cast<std::size_t>(kind)];
    if (!slot) slot = this;
    if (!targetPosName_.empty()) targetPos = node().findTail(targetPosName_);
}

void TextHintMessagePoolingObjects::onStart() {
    // Not while the tree is being created: children are added only once it stands.
    while (static_cast<int>(_pooledObjects.size()) < initialCount) grow();
}

void TextHintMessagePoolingObjects::onDestroy() {
    auto& slot = TextHintRegistry::current().pools[static_cast<std::size_t>(kind)];
    // Only the serving pool empties the slot, so the end of a second pool of that kind does not
    // unhook the first. A second pool still alive is not moved up into the emptied slot.
    if (slot.get() == this) slot = nullptr;
}

TextHintMessage* TextHintMessagePoolingObjects::grow() {
    eng::Node& view = eng::templates().instantiate(_pooledObj, node());
    // Switched off at once, so the new view counts as idle until prepare activates it.
    view.setActive(false);
    auto* hint = view.component<TextHintMessage>();
    if (hint) _pooledObjects.emplace_back(hint);
    return hint;
}

// Handing out a view does not mark it as taken: until it is activated, the next call returns the
// same one. Handles whose view is gone are skipped.
TextHintMessage* TextHintMessagePoolingObjects::GetPooledObject() {
    for (auto& h : _pooledObjects)
        if (auto* view = h.get(); view && !view->node().activeSelf()) return view;
    return _willGrow ? grow() : nullptr;
}

// Goes through the root canvas to world space and then to this node. Without a canvas above, the
// screen point is taken as a world point.
glm::vec2 TextHintMessagePoolingObjects::screenToLocal(glm::vec2 screen) const {
    const auto* canvas = node().componentInParent<eng::Canvas>();
    const glm::vec2 world = canvas ? canvas->rootCanvas().screenToWorld(screen) : screen;
    return node().worldToLocalPoint(world);
}

// Without a live target the hint goes to the pool's own origin.
glm::vec2 TextHintMessagePoolingObjects::targetLocal() const {
    const auto* t = targetPos.get();
    return t ? node().worldToLocalPoint(t->worldPosition()) : glm::vec2(0, 0);
}

}  // namespace quorbel::qarn::tutorial
