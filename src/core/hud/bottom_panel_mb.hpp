#pragma once
// The bottom HUD panel: back to the map, play on the board and the task buttons. Its buttons act
// after their click animation; it opens the task popup when the tutorial asks, once no popup
// and no meta action is under way. The storehouse button stands in the board's own panel.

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

    /// Moves the panel nearer the board on screens where the board camera had to widen, while the
    /// board is shown.
    void SnapBottomPanel();
    /// How far a bottom panel closes up on the board: its height below the screen's centre is
    /// multiplied by this (1 where the board is not drawn smaller).
    static float SnapFactor();
    /// Raises `panel` by SnapFactor(), its `backdrop` (a stretched child) keeping its lower edge
    /// where it was. The board's own panel closes up by the same rule.
    static void SnapPanel(eng::Node& panel, eng::Node* backdrop);
    /// The task buttons' action: the tasks aggregator popup.
    void OnClickTasksAggregator();
    /// The mode buttons show the way to the other mode.
    void showModeButtons(bool onMap);

protected:
    void onEnable() override;
    void onStart() override;
    void onUpdate(float dt) override;
    void onDisable() override;

private:
    void snapOnceFitKnown();
    void standRaised(bool raised);
    eng::Task<> readyNextFrame();
    eng::Task<> afterClick(eng::Handle<eng::Button> button, float factor, int what);
    eng::Task<> ShowTaskPopup(std::string taskTextID);

    eng::Handle<eng::Button> _backBtn, _playBtn, _pocketBtn;
    eng::Handle<eng::Node> _taskBtnMergeObject, _taskBtnMetaObject, _bar;
    std::vector<eng::Connection> clicks_;
    bool snapped_ = false;
    float raisedBy_ = 0, appliedRaise_ = 0;  // in the parent's units
};

}  // namespace quorbel::qarn
