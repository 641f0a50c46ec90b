#pragma once
// The bottom HUD panel: back to the map, play on the board and the task buttons. Its buttons act
// after their click animation; it opens the task popup when the tutorial asks, once no popup
// and no meta action is under way. The storehouse button stands in the board's own panel.

#include "core/ui/board_bar_snap.hpp"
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

    /// Moves the panel nearer the board on screens where the board camera had to widen, once the
    /// board's fit is known and while the board is shown; on the map it stands where it is laid out.
    void SnapBottomPanel();
    /// The task buttons' action: the tasks aggregator popup.
    void OnClickTasksAggregator();
    /// The mode buttons show the way to the other mode.
    void showModeButtons(bool onMap);

protected:
    void onEnable() override;
    void onUpdate(float dt) override;
    void onDisable() override;

private:
    eng::Task<> readyNextFrame();
    eng::Task<> afterClick(eng::Handle<eng::Button> button, float factor, int what);
    eng::Task<> ShowTaskPopup(std::string taskTextID);

    eng::Handle<eng::Button> _backBtn, _playBtn, _pocketBtn;
    eng::Handle<eng::Node> _taskBtnMergeObject, _taskBtnMetaObject, _bar;
    std::vector<eng::Connection> clicks_;
    ui::BoardBarSnap snap_;
};

}  // namespace quorbel::qarn
