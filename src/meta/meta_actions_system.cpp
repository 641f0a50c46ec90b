/*
 * Runs queued actions one at a time, from a list kept sorted by priority. An action enters through
 * toQueue, is announced by StartNextAction, and is claimed by its performer with a lease. Its end,
 * by lease or by type, travels as MetaActionFinish into finishByType and endRunning, which starts
 * the next one. The running action stays in the list until it ends, and current_ points at it
 * there. Signals are dispatched in the middle of these steps, so listeners can re-enter the queue
 * and state has to be settled or copied first.
 */
#include "meta/meta_actions_system.hpp"

#include "core/signals/app_signals.hpp"
#include "engine/app/app_signals.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/popup/popup_manager.hpp"
#include "engine/scene/world.hpp"
#include "meta/meta_signals.hpp"
#include "meta/meta_system.hpp"

namespace quorbel::qarn::mg {
namespace {

// The queue lives as long as its meta layer; one per engine context.
struct Live {
    MetaActionsSystem* system = nullptr;
};
Live& live() { return eng::Context::current().service<Live>(); }

// Text for the log only. any_cast matches exact types, so a payload stored as a non-const Task
// pointer prints "(data)"; a null task or chapter prints nothing.
std::string payloadText(const std::any& data) {
    if (!data.has_value()) return {};
    if (const auto* s = std::any_cast<std::string>(&data)) return *s;
    if (const auto* b = std::any_cast<bool>(&data)) return *b ? "True" : "False";
    if (const auto* t = std::any_cast<const db::propSO::Task*>(&data)) return *t ? (*t)->name : std::string();
    if (const auto* c = std::any_cast<const db::propSO::Chapter*>(&data)) return *c ? (*c)->name : std::string();
    return "(data)";
}

}  // namespace

MetaActionLease& MetaActionLease::operator=(MetaActionLease&& o) noexcept {
    if (this != &o) {
        // The action held so far ends before the other one is taken over.
        finish();
        id_ = o.id_;
        type_ = o.type_;
        o.id_ = 0;
    }
    return *this;
}

void MetaActionLease::finish() {
    const auto id = id_;
    // Cleared before the finish is sent, since its listeners may finish or destroy this same
    // lease; the nested call then sees 0 and stops.
    id_ = 0;
    if (id == 0) return;
    if (auto* q = MetaActionsSystem::instance()) q->finishById(id);
}

MetaActionsSystem::MetaActionsSystem(const std::vector<MetaActionConfig>& configs) {
    // When a type is listed twice, the later entry wins.
    for (const auto& c : configs) configs_[c.Type] = c;
    live().system = this;
    using namespace signals;
    conns_.push_back(
        MetaActionToQueue::connect([this](const MetaActionType& t, const std::any& data) { toQueue(t, data); }));
    conns_.push_back(MetaActionFinish::connect([this](const MetaActionType& t) { finishByType(t); }));
    conns_.push_back(StartNextAction::connect([this](const bool& ignoreQueue) { StartNextAction(ignoreQueue); }));
    // Actions queued while the meta layer initialised were only stored; this start sets them
    // going.
    conns_.push_back(OnPreloaderFinished::connect([this] {
        PrintQueue();
        StartNextAction(false);
    }));
    // Disabling turns away new actions only; those already queued still run.
    conns_.push_back(MetaActionsEnabled::connect([this](const bool& on) { enabled_ = on; }));
    conns_.push_back(eng::ApplicationQuitSignal::connect([this] { closing_ = true; }));
}

MetaActionsSystem::~MetaActionsSystem() {
    // When MetaSystem is configured again, the new queue registers itself before the old one is
    // destroyed, so the old one must not clear the newer pointer.
    if (live().system == this) live().system = nullptr;
}

MetaActionsSystem* MetaActionsSystem::instance() {
    // A lease held by a routine can outlive its context: the scheduler drops it at shutdown.
    return eng::Context::exists() ? live().system : nullptr;
}

void MetaActionsSystem::AddedMetaAction(MetaActionType type, const std::any& data) {
    signals::MetaActionToQueue::dispatch(type, data);
}

void MetaActionsSystem::FinishMetaAction(MetaActionType type) { signals::MetaActionFinish::dispatch(type); }

void MetaActionsSystem::SetEnabled(bool enabled) { signals::MetaActionsEnabled::dispatch(enabled); }

bool MetaActionsSystem::isQueueEmpty() {
    auto* q = instance();
    return !q || q->queue_.empty();
}

const MetaActionData* MetaActionsSystem::CurrentAction() {
    auto* q = instance();
    return q ? q->current_ : nullptr;
}

// One lease is given per start. A second taker gets an empty lease, so two views cannot both own
// the same action.
MetaActionLease MetaActionsSystem::TakeCurrentAction(MetaActionType type) {
    auto* q = instance();
    if (!q || !q->current_ || q->current_->Type() != type || q->leased_) return {};
    q->leased_ = true;
    return MetaActionLease(q->current_->id, type);
}

const MetaActionConfig* MetaActionsSystem::GetConfig(MetaActionType type) const {
    auto it = configs_.find(type);
    return it == configs_.end() ? nullptr : &it->second;
}

bool MetaActionsSystem::IsExistActionInQueue(MetaActionType type) const {
    for (const auto& a : queue_)
        if (a.Type() == type) return true;
    return false;
}

void MetaActionsSystem::toQueue(MetaActionType type, std::any data) {
    // The action is dropped here, not postponed.
    if (!enabled_ || TasksSystem::autoPlayActive()) return;
    const auto* config = GetConfig(type);
    if (!config) {
        eng::logError("MetaActionsSystem.MetaActionToQueueHandler: Not find config for type = {}", name(type));
        return;
    }
    // The running action is still in the list, so it counts as a duplicate too.
    if (!config->AddedDuplicate && IsExistActionInQueue(type)) return;
    eng::logInfo("Added MetaActions {} to the queue", name(type));
    // Passing equal priorities keeps arrival order: a new 5 put into 5, 5, 3 lands just before the
    // 3. It can also land ahead of a running action of lower priority, so the running one is not
    // necessarily at the front.
    auto at = queue_.begin();
    while (at != queue_.end() && at->Config.Priority >= config->Priority) ++at;
    queue_.insert(at, MetaActionData{nextId_++, *config, std::move(data)});
    if (MetaSystem::IsInitProgress()) return;
    PrintQueue();
    StartNextAction(false);
}

void MetaActionsSystem::StartNextAction(bool ignoreQueue) {
    // Once the game is closing nothing starts: the screens an action would open are going away,
    // and the save may already be closed.
    if (closing_ || eng::world().shuttingDown()) return;
    // A waiting popup takes this turn, and the actions wait for another start request. With
    // ignoreQueue the check is skipped.
    if (!ignoreQueue && eng::popups().waitingInQueue() > 0) {
        eng::popups().showNextQueued();
        return;
    }
    if (queue_.empty()) {
        lockTouches(false, MetaActionType::MOVE_CAMERA, false);
        return;
    }
    if (current_) return;
    // List nodes do not move, so this pointer survives insertions made while the action runs.
    current_ = &queue_.front();
    leased_ = false;
    // Copied first: the action may end and be erased while later listeners still run.
    const auto id = current_->id;
    const auto type = current_->Type();
    const auto data = current_->Data;
    signals::MetaActionStart::dispatch(type, data);
    // The id is compared because the performer may have finished already and another action may be
    // running by now. If it is still this one and unclaimed, it is ended; that finish leads to the
    // next start, which makes its own touch decision.
    if (current_ && current_->id == id && !leased_) {
        eng::logInfo("MetaActionsSystem: nobody performs {}; it ends at once", name(type));
        signals::MetaActionFinish::dispatch(type);
        return;
    }
    // Read from whatever runs now, which is a later action if the started one ended during its own
    // start.
    const bool lock = !queue_.empty() && current_ && current_->Config.LockedTouches;
    lockTouches(lock, type, true);
}

void MetaActionsSystem::lockTouches(bool locked, MetaActionType startedType, bool afterStart) {
    // Stored before the dispatch, so listeners that ask touchesLocked() get the new state.
    touchesLocked_ = locked;
    if (locked) {
        eng::logInfo("LockedTouchesSignal = {}", name(startedType));
        signals::LockedTouchesSignal::dispatch();
    } else {
        // An idle queue unlocks without a word; the decision after a start names what started.
        if (afterStart) eng::logInfo("UnlockedTouchesSignal = {}", name(startedType));
        signals::UnlockedTouchesSignal::dispatch();
    }
}

// A finish for a type that is not running is logged and ignored, so a late report cannot end an
// action of another type.
void MetaActionsSystem::finishByType(MetaActionType type) {
    if (!current_) {
        eng::logError("MetaActionsSystem ERROR queue. _currentAction = NULL. Type = {}", name(type));
        return;
    }
    if (current_->Type() != type) {
        eng::logError("MetaActionsSystem ERROR queue. Need = {}  _currentAction.Type = {}", name(type),
                      name(current_->Type()));
        return;
    }
    endRunning();
}

// A stale id matches nothing. A match goes out as a signal instead of a direct call, so other
// listeners of MetaActionFinish hear it as well.
void MetaActionsSystem::finishById(std::uint64_t id) {
    if (current_ && current_->id == id) signals::MetaActionFinish::dispatch(current_->Type());
}

// Needs a running action. Type and id are copied because removing the entry destroys what current_
// points to. current_ must be null before the next start, which otherwise returns as if an action
// were still running.
void MetaActionsSystem::endRunning() {
    const auto type = current_->Type();
    const auto id = current_->id;
    // Removed by id, since a higher priority may have arrived in front and the same type may be
    // queued twice.
    queue_.remove_if([id](const MetaActionData& a) { return a.id == id; });
    current_ = nullptr;
    leased_ = false;
    eng::logInfo("MetaAction Finish = {}", name(type));
    PrintQueue();
    StartNextAction(false);
}

void MetaActionsSystem::PrintQueue() const {
    std::string text = fmt::format("MetaActionsQueue: size = {}:\n", queue_.size());
    for (const auto& a : queue_) text += fmt::format("{}:               {}\n", name(a.Type()), payloadText(a.Data));
    eng::logInfo("{}", text);
}

}  // namespace quorbel::qarn::mg
