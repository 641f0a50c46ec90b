#include "state/unit_of_work.hpp"

#include "engine/core/log.hpp"

namespace quorbel::qarn::db {

UnitOfWork::Holder& UnitOfWork::Holder::operator=(Holder&& o) noexcept {
    if (this != &o) {
        end();
        unit_ = std::exchange(o.unit_, nullptr);
        done_ = o.done_;
    }
    return *this;
}

void UnitOfWork::Holder::end() {
    if (!unit_) return;
    auto* unit = std::exchange(unit_, nullptr);
    unit->release(done_);
}

UnitOfWork::Holder UnitOfWork::hold() {
    if (holders_ == 0) {
        tx_.emplace(connection_());
        failed_ = false;
    }
    ++holders_;
    return Holder(this);
}

void UnitOfWork::release(bool done) {
    if (!done) failed_ = true;
    if (--holders_ > 0) return;
    auto tx = std::move(tx_);
    tx_.reset();
    if (!tx) return;
    if (failed_) {
        try {
            tx->rollback();
        } catch (const std::exception& e) {
            eng::logError("rolling back the unfinished action failed: {}", e.what());
        }
        if (onRolledBack) onRolledBack("an action did not finish");
        return;
    }
    try {
        tx->commit();
    } catch (const std::exception& e) {
        eng::logError("saving the action failed, it was rolled back: {}", e.what());
        try {
            tx->rollback();
        } catch (...) {
        }
        if (onRolledBack) onRolledBack(e.what());
        if (onCommitFailed) onCommitFailed(e);
    }
}

eng::detail::WaitAwaiter UnitOfWork::idle() {
    std::weak_ptr<char> alive = alive_;
    return eng::waitUntil([this, alive] { return alive.expired() || holders_ == 0; });
}

}  // namespace quorbel::qarn::db
