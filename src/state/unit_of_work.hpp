#pragma once
// One player action as one durable commit. A holder opens the save's transaction if none is
// open; holders may overlap and may be kept across co_await; the transaction commits when the
// last holder ends. A holder that ends without done() (an error, an early return, a stopped
// routine) makes the whole unit roll back, so the save holds each action entirely or not at all.
// Statements made while a unit is open run inside it; nested facade transactions become savepoints.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/scheduler.hpp"
#include "engine/sql/connection.hpp"

namespace quorbel::qarn::db {

class UnitOfWork {
public:
    explicit UnitOfWork(std::function<eng::sql::Connection&()> connection) : connection_(std::move(connection)) {}
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    class Holder {
    public:
        Holder() = default;
        Holder(Holder&& o) noexcept : unit_(std::exchange(o.unit_, nullptr)), done_(o.done_) {}
        Holder& operator=(Holder&& o) noexcept;
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
        ~Holder() { end(); }

        /// This holder's part of the action is complete; it counts towards the commit.
        void done() { done_ = true; }
        /// Ends the hold now (committing if it was the last and every part was done).
        void end();

    private:
        friend class UnitOfWork;
        explicit Holder(UnitOfWork* unit) : unit_(unit) {}
        UnitOfWork* unit_ = nullptr;
        bool done_ = false;
    };

    /// Takes part in the unit, opening it if needed.
    [[nodiscard]] Holder hold();

    bool isOpen() const { return holders_ > 0; }
    int holders() const { return holders_; }
    /// Resumes when no unit is open, at the earliest on the next frame.
    eng::detail::WaitAwaiter idle();

    /// Called when a unit opens, before any of its statements.
    std::function<void()> onOpened;
    /// Called after a unit rolled back (the profile in memory must be read again), with the reason.
    std::function<void(const std::string&)> onRolledBack;
    /// Called after the rollback when the save could not be written (the disk is full, the file
    /// read-only), whether a statement or the commit itself failed: the player must be told.
    std::function<void(int sqliteCode, const std::string& why)> onWriteFailed;

private:
    void release(bool done);
    std::function<eng::sql::Connection&()> connection_;
    std::optional<eng::sql::Transaction> tx_;
    int holders_ = 0;
    bool failed_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace quorbel::qarn::db
