#pragma once
// The one priority queue through which every visible meta effect runs. Higher priorities run
// first and equal ones in arrival order; one action runs at a time, and the popup queue goes
// first at every start point. After each start decision exactly one of LockedTouchesSignal and
// UnlockedTouchesSignal is sent, and an empty queue always ends unlocked. An action nobody takes
// (TakeCurrentAction) during its start ends at once, so a missing view never stalls the queue.

#include <any>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "core/meta_action_type.hpp"
#include "engine/signals/signal.hpp"
#include "meta/meta_action_lease.hpp"

namespace quorbel::qarn::mg {

struct MetaActionData {
    std::uint64_t id = 0;
    MetaActionConfig Config;
    std::any Data;
    MetaActionType Type() const { return Config.Type; }
};

class MetaActionsSystem {
public:
    explicit MetaActionsSystem(const std::vector<MetaActionConfig>& configs);
    ~MetaActionsSystem();
    MetaActionsSystem(const MetaActionsSystem&) = delete;
    MetaActionsSystem& operator=(const MetaActionsSystem&) = delete;

    static void AddedMetaAction(MetaActionType type, const std::any& data = {});
    static void FinishMetaAction(MetaActionType type);
    static void SetEnabled(bool enabled);
    /// True when nothing waits or runs.
    static bool isQueueEmpty();
    /// The running action, or null.
    static const MetaActionData* CurrentAction();
    /// Called by the performer inside MetaActionStart: the running action of that type, owned by
    /// the returned lease. An empty lease when another type (or nothing) runs.
    static MetaActionLease TakeCurrentAction(MetaActionType type);
    /// The live queue, or null when no meta layer exists.
    static MetaActionsSystem* instance();

    const MetaActionConfig* GetConfig(MetaActionType type) const;
    void StartNextAction(bool ignoreQueue);
    bool IsExistActionInQueue(MetaActionType type) const;
    void PrintQueue() const;
    std::size_t size() const { return queue_.size(); }
    /// The last touch decision: true between LockedTouchesSignal and the next unlock.
    bool touchesLocked() const { return touchesLocked_; }

    /// Ends the running action if it is the one with this id (the lease's path).
    void finishById(std::uint64_t id);

private:
    void toQueue(MetaActionType type, std::any data);
    void finishByType(MetaActionType type);
    void endRunning();
    void lockTouches(bool locked, MetaActionType startedType, bool afterStart);

    std::list<MetaActionData> queue_;
    const MetaActionData* current_ = nullptr;
    bool enabled_ = true;
    bool leased_ = false;
    bool touchesLocked_ = false;
    bool closing_ = false;
    std::uint64_t nextId_ = 1;
    std::map<MetaActionType, MetaActionConfig> configs_;
    std::vector<eng::Connection> conns_;
};

}  // namespace quorbel::qarn::mg
