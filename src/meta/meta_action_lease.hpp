#pragma once
// The one owner of a running meta action. The handler that performs an action takes its lease
// when the action starts; finish() ends the action, and so does the lease's destruction, so an
// action ends exactly once whichever way its view goes away, and never ends another action.

#include <cstdint>

#include "core/meta_action_type.hpp"

namespace quorbel::qarn::mg {

class MetaActionLease {
public:
    MetaActionLease() = default;
    MetaActionLease(std::uint64_t id, MetaActionType type) : id_(id), type_(type) {}
    MetaActionLease(MetaActionLease&& o) noexcept : id_(o.id_), type_(o.type_) { o.id_ = 0; }
    MetaActionLease& operator=(MetaActionLease&& o) noexcept;
    MetaActionLease(const MetaActionLease&) = delete;
    MetaActionLease& operator=(const MetaActionLease&) = delete;
    ~MetaActionLease() { finish(); }

    /// Ends the action if it still runs; later calls do nothing.
    void finish();
    /// Lets go without ending the action (its end is then reported by type).
    void release() { id_ = 0; }
    bool holds() const { return id_ != 0; }
    MetaActionType type() const { return type_; }

private:
    std::uint64_t id_ = 0;
    MetaActionType type_ = MetaActionType::MOVE_CAMERA;
};

}  // namespace quorbel::qarn::mg
