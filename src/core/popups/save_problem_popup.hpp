#pragma once
// Tells the player that the save could not be opened or written, and why, in words. Opened at
// start-up it cannot be closed (loading stops under it): it offers the save's backup when one
// opens, the signed-in account's cloud save when one was listed, and a way to quit; nothing in the
// data folder changes until the player chooses. Opened during play it closes on its overlay, since
// the game goes on without the undone action.

#include <string>

#include "core/popups/base_popup.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/signals/signal.hpp"
#include "state/db_signals.hpp"

namespace quorbel::qarn::ui {

class SaveProblemPopup : public BasePopup<SaveProblemPopup> {
public:
    static constexpr std::string_view className = "SaveProblemPopup";

    void load(const eng::Props& props) override;

    /// The save could not be opened: a blocking popup naming the problem, with a way on.
    static void ShowUnusable(signals::SaveProblem problem);
    /// A write failed during play: the same popup with its overlay closing it.
    static void ShowWriteFailed();
    /// Whether the signed-in account's cloud save may take the refused save's place; the refusal
    /// on screen, if any, offers it from now on (or no longer).
    static void OfferCloudSave(bool offered);
    /// The cloud save the player chose is in place (the game starts again on it), or could not be.
    static void CloudSaveTaken(bool ok);

    /// The player's choices at start-up: the backup or the cloud save in place of the refused
    /// save, or quitting.
    void OnClickUseBackup();
    void OnClickUseCloud();
    void OnClickQuit();

protected:
    void onEnable() override;
    void onDisable() override;
    void OnShowAnimationFinished() override;

private:
    struct WaysOn {
        bool backup = false, cloud = false, quit = false;
    };
    static void show(const std::string& titleKey, const std::string& textKey, bool closable, WaysOn ways);
    /// The refusal at start-up as it stands, shown or shown again.
    static void showRefusal();
    /// The refusal on screen, if one is.
    static SaveProblemPopup* shownRefusal();
    void layOutButtons(WaysOn ways);
    void setChoicesEnabled(bool enabled);

    static inline signals::SaveProblem problem_ = signals::SaveProblem::Failed;
    static inline bool refused_ = false;       // a refusal at start-up is what the popup says
    static inline bool cloudOffered_ = false;  // the account's cloud save may replace the refused one
    static inline bool cloudFailed_ = false;   // it was tried and could not be fetched or used
    static inline bool backupFailed_ = false;  // the backup was tried and could not be put in place

    bool closable_ = false;
    eng::Handle<eng::Label> title_, text_, useBackupLabel_, useCloudLabel_, quitLabel_;
    eng::Handle<eng::Button> useBackup_, useCloud_, quit_;
    std::vector<eng::Connection> clicks_;
};

}  // namespace quorbel::qarn::ui
