/*
 * Counts overlapping holders and settles their shared transaction when the count returns to zero.
 * Each Holder passes its done flag to release() once, and a single missing flag turns the final
 * commit into a rollback.
 */
#include "state/unit_of_work.hpp"

#include "engine/core/log.hpp"

namespace quorbel::qarn::db {

namespace {
// SQLITE_READONLY, SQLITE_IOERR, SQLITE_FULL, SQLITE_CANTOPEN, SQLITE_PERM: the file cannot take writes.
bool isWriteFailure(int code) { return code == 8 || code == 10 || code == 13 || code == 14 || code == 3; }
}  // namespace

UnitOfWork::Holder& UnitOfWork::Holder::operator=(Holder&& o) noexcept {
    if (this != &o) {
        // In h = unit.hold() the new hold is counted before the old one ends, so the count goes 1,
        // 2, 1 and the same unit stays open.
        end();
        unit_ = std::exchange(o.unit_, nullptr);
        done_ = o.done_;
    }
    return *this;
}

void UnitOfWork::Holder::end() {
    if (!unit_) return;
    // Cleared first, so a later end() or the destructor cannot release twice.
    auto* unit = std::exchange(unit_, nullptr);
    unit->release(done_);
}

UnitOfWork::Holder UnitOfWork::hold() {
    if (holders_ == 0) {
        // Keeps an error from earlier work from being read as this unit's.
        connection_().clearLastError();
        tx_.emplace(connection_());
        failed_ = false;
        if (onOpened) onOpened();
    }
    ++holders_;
    return Holder(this);
}

void UnitOfWork::release(bool done) {
    if (!done) failed_ = true;
    if (--holders_ > 0) return;
    auto tx = std::move(tx_);
    // A moved-from optional still counts as filled, so it is emptied before the callbacks run.
    tx_.reset();
    if (!tx) return;
    if (failed_) {
        try {
            tx->rollback();
        } catch (const std::exception& e) {
            eng::logError("rolling back the unfinished action failed: {}", e.what());
        }
        if (onRolledBack) onRolledBack("an action did not finish");
        const int code = connection_().lastErrorCode();
        if (isWriteFailure(code) && onWriteFailed) onWriteFailed(code, "the save could not be written");
        return;
    }
    try {
        tx->commit();
    } catch (const std::exception& e) {
        eng::logError("saving the action failed, it was rolled back: {}", e.what());
        try {
            tx->rollback();
        } catch (const std::exception& rollbackError) {
            eng::logError("rolling back after the failed save failed too: {}", rollbackError.what());
        }
        if (onRolledBack) onRolledBack(e.what());
        if (onWriteFailed) onWriteFailed(connection_().lastErrorCode(), e.what());
    }
}

eng::detail::WaitAwaiter UnitOfWork::idle() {
    std::weak_ptr<char> alive = alive_;
    // Expiry is tested first, so holders_ is not read once the unit is destroyed.
    return eng::waitUntil([this, alive] { return alive.expired() || holders_ == 0; });
}

}  // namespace quorbel::qarn::db
