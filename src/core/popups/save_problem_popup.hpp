#pragma once
// Tells the player that the save could not be opened or written, and why, in words. Opened at
// start-up it cannot be closed (loading stops under it): it offers the save's backup when one
// opens, and a way to quit; nothing in the data folder changes until the player chooses. Opened
// during play it closes on its overlay, since the game goes on without the undone action.

#include <string>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"
#include "state/db_signals.hpp"

namespace quorbel::qarn::ui {

class SaveProblemPopup : public eng::Component {
public:
    void load(const eng::Props& props) override;
    void onEnable() override;
    void onDisable() override;

    /// The save could not be opened: a blocking popup naming the problem, with a way on.
    static void ShowUnusable(signals::SaveProblem problem);
    /// A write failed during play: the same popup with its overlay closing it.
    static void ShowWriteFailed();

    /// The player's choices at start-up: the backup in place of the refused save, or quitting.
    void OnClickUseBackup();
    void OnClickQuit();

private:
    enum class WayOn { None, Quit, BackupOrQuit };
    static void show(const std::string& titleKey, const std::string& textKey, bool closable, WayOn way);

    eng::Handle<eng::Label> title_, text_, useBackupLabel_, quitLabel_;
    eng::Handle<eng::Button> useBackup_, quit_;
    eng::Connection useBackupClick_, quitClick_;
};

}  // namespace quorbel::qarn::ui
