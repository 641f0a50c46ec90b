#pragma once
// The choice between the local and the cloud save: two cards with chapter, tasks, coins, gems
// and the time of the save, each with its own button. A choice that fails keeps the popup open
// so the player may choose again; one that succeeds hides it. A tap beside the cards does nothing.

#include <functional>
#include <vector>

#include "core/popups/base_popup.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "state/records/profile.hpp"

namespace quorbel::qarn::services {

/// One save card.
class SaveSyncWidget : public eng::Component {
public:
    void load(const eng::Props& props) override;
    void Init(const db::GameStateProgressMeta& meta);
    void AddListener(std::function<void()> action);
    void ButtonClickHandler();

protected:
    void onDisable() override;

private:
    eng::Handle<eng::Label> expLevelLabel_, tasksLabel_, coinsLabel_, gemsLabel_, timeLabel_;
    eng::Handle<eng::Button> button_;
    std::function<void()> buttonAction_;
    eng::Connection click_;
};

class SaveSyncPopup : public ui::BasePopup<SaveSyncPopup> {
public:
    static constexpr std::string_view className = "SaveSyncPopup";

    /// Shows the popup with the two summaries (local first).
    static void Show(const db::GameStateProgressMeta& local, const db::GameStateProgressMeta& remote);
    static eng::Handle<SaveSyncPopup> current();

    void load(const eng::Props& props) override;
    void Init(const std::vector<db::GameStateProgressMeta>& saves);

protected:
    void onEnable() override;
    void OnShowAnimationStarted() override {}
    void OnShowAnimationFinished() override {}

private:
    void onSyncCompleted(bool success);

    eng::Handle<SaveSyncWidget> currentSaveWidget_, remoteSaveWidget_;
    eng::Handle<eng::Label> title_;
};

}  // namespace quorbel::qarn::services
