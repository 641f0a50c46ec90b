#pragma once
// Which of the two modes is shown: the merge board or the story map. On AppReadySignal the board
// root is made and rendered once unseen; when the board reports that first render the interface
// root is made and the map shown, without a curtain the first time. Later switches go behind
// the curtain. The three roots are made once under the selector and never destroyed by it.

#include <string>

#include "core/game_play_statistics.hpp"
#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

namespace quorbel::qarn {

class GameModeSelector : public eng::Component {
public:
    std::string mergeTemplate, metaTemplate, uiTemplate;
    /// The interface camera's node, by name or path tail in the scene.
    std::string uiCameraName;

    void load(const eng::Props& props) override;

    /// The map root exists and is itself active.
    static bool IsShowMeta();
    /// The board root exists and is itself active.
    static bool IsShowMerge();
    /// Read by popups that avoid opening mid-switch; the switch is instant here, so never true.
    static bool IsModeSwitchingInProgress() { return false; }
    static eng::Node* merge();
    static eng::Node* meta();
    eng::Node* ui() const { return ui_.get(); }
    bool isJustLoadedGame() const { return isJustLoadedGame_; }

    void Merge();
    void LoadMeta();
    void LoadMerge();
    void OpenMapStatistic();

protected:
    void onEnable() override;

private:
    void measureSwitch(services::SceneName from, services::SceneName to);
    void switchMeasured();
    void OnFieldInited();
    void SwitchToMetaHandler();
    void SwitchToMergeHandler();
    void buildMeta();
    eng::Task<> loadFirstMeta();
    eng::Camera* uiCamera() const;

    eng::Handle<eng::Node> ui_;
    bool isJustLoadedGame_ = true;
    bool measuringSwitch_ = false;
};

}  // namespace quorbel::qarn
