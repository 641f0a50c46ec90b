/*
 * Keeps the game's one hint panel in a shared registry and plays the hint of a story task.
 * onCreate() claims the registry's slot, finds the canvases and listens for meta actions, and
 * onDestroy() gives the slot back. When a hint action starts, the panel takes its lease, hands the
 * hint to the message system and finishes the lease from the completion callback.
 */
#include "tutorial/view/text_hints/text_hint_panel.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas.hpp"
#include "meta/meta_action_lease.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "state/config/records.hpp"
#include "tutorial/view/text_hints/text_hint_message_system.hpp"
#include "tutorial/view/text_hints/text_hint_registry.hpp"

namespace quorbel::qarn::tutorial {
namespace {

// Names match exactly, including case; an empty or unknown name gives NONE.
SoundSystem::TaskTextHintSoundType soundByName(const std::string& name) {
    using S = SoundSystem::TaskTextHintSoundType;
    if (name == "DONE") return S::DONE;
    if (name == "GREAT") return S::GREAT;
    if (name == "YUMMY") return S::YUMMY;
    if (name == "CURIOUS") return S::CURIOUS;
    return S::NONE;
}

// The story task's action, ended when its hint has played. A game closing with the hint on
// screen lets the action go instead: nothing may run on after the save has closed.
struct HintActionLease {
    mg::MetaActionLease lease;
    // A destructor's body runs before the members are destroyed, so at shutdown the lease is
    // released before its own destructor runs.
    ~HintActionLease() {
        if (eng::world().shuttingDown()) lease.release();
    }
};

// Null when the name is empty, no node has it, or the node found has no canvas.
eng::Canvas* canvasAt(eng::Node& root, const std::string& name) {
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
    // The extra panel returns before it connects to the signal, so it does not react to hint
    // actions while its node is being destroyed.
    if (registry.panel && registry.panel.get() != this) {
        node().destroy();  // one panel per game
        return;
    }
    registry.panel = this;
    mergeMetaCanvas = canvasAt(node(), mergeMetaName_);
    overlayCanvas = canvasAt(node(), overlayName_);
    uiCanvas = canvasAt(node(), uiName_);
    conns_.push_back(signals::MetaActionStart::connect(
        [this](mg::MetaActionType type, const std::any& data) { onMetaActionStart(type, data); }));
}

void TextHintPanel::onDestroy() {
    conns_.clear();
    auto& registry = TextHintRegistry::current();
    // An extra panel also ends up here, and it must not clear the slot of the panel that is in
    // use.
    if (registry.panel.get() == this) registry.panel = nullptr;
}

// The action's type, task and hint are checked before the lease is taken, so an action this panel
// cannot play stays untaken.
void TextHintPanel::onMetaActionStart(mg::MetaActionType type, const std::any& data) {
    if (type != mg::MetaActionType::SHOW_TEXT_HINT) return;
    // Given a pointer, any_cast returns null on a type mismatch instead of throwing. The match is
    // exact: a payload stored as a pointer to a non-const Task is ignored.
    const auto* const* task = std::any_cast<const db::propSO::Task*>(&data);
    if (!task || !*task) return;
    const auto hint = textHintTypeByName((*task)->TextHintMessageType);
    if (!hint || *hint == TextHintMessageType::NONE) return;
    auto lease = mg::MetaActionsSystem::TakeCurrentAction(type);
    if (!lease.holds()) return;  // another view performs it
    // Shared, so that the completion callback keeps the lease alive after this method returns. The
    // wrapper is destroyed with the last copy that holds it.
    auto shared = std::make_shared<HintActionLease>();
    shared->lease = std::move(lease);
    // A hint that fails to start is logged here, so its exception does not travel back through the
    // signal's dispatch.
    try {
        TextHintMessageSystem::ShowTextHintMessageTaskComplete(*hint, soundByName((*task)->TaskTextHintSoundType),
                                                               [shared] { shared->lease.finish(); });
    } catch (const std::exception& e) {
        eng::logError("story task hint {}: {}", (*task)->name, e.what());
    }
}

}  // namespace quorbel::qarn::tutorial
