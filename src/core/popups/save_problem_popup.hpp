#pragma once
// Tells the player that the save could not be opened or written, and why, in words: the file
// was left as it was. Opened at start-up it cannot be closed (loading stops under it); opened
// during play it can, since the game goes on without the undone action.

#include <string>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "state/db_signals.hpp"

namespace quorbel::qarn::ui {

class SaveProblemPopup : public eng::Component {
public:
    void load(const eng::Props& props) override;

    /// The save could not be opened: a blocking popup naming the problem.
    static void ShowUnusable(signals::SaveProblem problem);
    /// A write failed during play: the same popup with its overlay closing it.
    static void ShowWriteFailed();

private:
    static void show(const std::string& textKey, bool closable);

    eng::Handle<eng::Label> title_, text_;
};

}  // namespace quorbel::qarn::ui
