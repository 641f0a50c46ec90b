#pragma once
// The bottom HUD panel: back to the map, play on the board, the storehouse and the task
// buttons, and the effects of chips dragged over or put into the storehouse. Its buttons act
// after their click animation; it opens the task popup when the tutorial asks, once no popup
// and no meta action is under way.

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn {

class BottomPanelMB : public eng::Component {
public:
    void load(const eng::Props& props) override;

    eng::Button* PlayButton() const { return _playBtn.get(); }
    eng::Button* PocketButton() const { return _pocketBtn.get(); }
    eng::Button* BackButton() const { return _backBtn.get(); }

    /// Moves the panel nearer the board on screens where the board camera had to widen.
    void SnapBottomPanel();
    void ActivateOnButtonEffect();
    void DeactivateOnButtonEffect();
    void ActivateInventoryEffect();
    /// The task buttons' action: the tasks aggregator popup.
    void OnClickTasksAggregator();
    /// The mode buttons show the way to the other mode.
    void showModeButtons(bool onMap);

protected:
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

private:
    eng::Task<> readyNextFrame();
    eng::Task<> afterClick(eng::Handle<eng::Button> button, float factor, int what);
    eng::Task<> ShowTaskPopup(std::string taskTextID);
    void onInventory();

    eng::Handle<eng::Button> _backBtn, _playBtn, _inventoryBtn, _pocketBtn;
    eng::Handle<eng::Animator> _inventoryBtnOSDAnimator;
    eng::Handle<eng::Node> _taskBtnMergeObject, _taskBtnMetaObject, _onButtonEffect, _bar;
    eng::Handle<eng::ParticleSystem> _inventoryButtonEffect;
    std::vector<eng::Connection> clicks_;
    bool snapped_ = false;
};

}  // namespace quorbel::qarn
