#pragma once
// One rule's part of the save's unit of work. Units are shared by overlapping actions, and a
// part that ends without being done rolls the whole unit back, other actions' writes included.
// So a scope counts as done on every ordinary way out, a refusal included (it wrote nothing);
// only an error propagating through it rolls the unit back.

#include <exception>

#include "state/game_state.hpp"
#include "state/unit_of_work.hpp"

namespace quorbel::qarn::mergeSystem {

class ActionScope {
public:
    explicit ActionScope(db::GameState& state)
        : holder_(state.beginAction()), exceptions_(std::uncaught_exceptions()) {}
    ~ActionScope() { end(); }
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

    /// Ends this part now, committing when it was the last.
    void end() {
        if (ended_) return;
        ended_ = true;
        if (std::uncaught_exceptions() == exceptions_) holder_.done();
        holder_.end();
    }

private:
    db::UnitOfWork::Holder holder_;
    int exceptions_;
    bool ended_ = false;
};

}  // namespace quorbel::qarn::mergeSystem
