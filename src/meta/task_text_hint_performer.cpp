#include "meta/task_text_hint_performer.hpp"

#include "core/ui/text_hints/text_hint_message_system.hpp"
#include "core/ui/text_hints/text_hint_panel.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/world.hpp"
#include "meta/meta_action_lease.hpp"
#include "meta/meta_actions_system.hpp"
#include "meta/meta_signals.hpp"
#include "state/config/records.hpp"

namespace quorbel::qarn::mg {
namespace {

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
    MetaActionLease lease;
    ~HintActionLease() {
        if (eng::world().shuttingDown()) lease.release();
    }
};

}  // namespace

void TaskTextHintPerformer::onCreate() {
    // Only the panel the game keeps performs: a second one destroys itself on creation.
    auto* panel = node().component<tutorial::TextHintPanel>();
    if (!panel || tutorial::TextHintPanel::I() != panel) return;
    conns_.push_back(signals::MetaActionStart::connect(
        [this](MetaActionType type, const std::any& data) { onMetaActionStart(type, data); }));
}

void TaskTextHintPerformer::onDestroy() { conns_.clear(); }

void TaskTextHintPerformer::onMetaActionStart(MetaActionType type, const std::any& data) {
    if (type != MetaActionType::SHOW_TEXT_HINT) return;
    const auto* const* task = std::any_cast<const db::propSO::Task*>(&data);
    if (!task || !*task) return;
    const auto hint = tutorial::textHintTypeByName((*task)->TextHintMessageType);
    if (!hint || *hint == tutorial::TextHintMessageType::NONE) return;
    auto lease = MetaActionsSystem::TakeCurrentAction(type);
    if (!lease.holds()) return;  // another view performs it
    auto shared = std::make_shared<HintActionLease>();
    shared->lease = std::move(lease);
    try {
        tutorial::TextHintMessageSystem::ShowTextHintMessageTaskComplete(
            *hint, soundByName((*task)->TaskTextHintSoundType), [shared] { shared->lease.finish(); });
    } catch (const std::exception& e) {
        eng::logError("story task hint {}: {}", (*task)->name, e.what());
    }
}

}  // namespace quorbel::qarn::mg
