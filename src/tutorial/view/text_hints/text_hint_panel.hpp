#pragma once
// The canvases of the floating hints, one per scene, and the performer of the story task's
// hint action: it takes the action, shows the task's hint, and ends the action when the hint
// has faded (or at once when nothing can be shown). The cameras given before the panel exists
// are kept and applied when it is created.

#include <any>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"
#include "meta/meta_action_type.hpp"

namespace quorbel::qarn::tutorial {

class TextHintPanel : public eng::Component {
public:
    eng::Handle<eng::Canvas> mergeMetaCanvas, overlayCanvas, uiCanvas;

    static TextHintPanel* I();
    static void SetMergeCamera(eng::Camera* camera);
    static void SetUICamera(eng::Camera* camera);
    /// The board camera given last, or null.
    static eng::Camera* mergeCamera();
    static eng::Camera* uiCamera();
    eng::Canvas* GetOverlayCanvas() const { return overlayCanvas.get(); }

    void load(const eng::Props& props) override;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void onMetaActionStart(mg::MetaActionType type, const std::any& data);

    std::string mergeMetaName_, overlayName_, uiName_;
    std::vector<eng::Connection> conns_;
};

}  // namespace quorbel::qarn::tutorial
