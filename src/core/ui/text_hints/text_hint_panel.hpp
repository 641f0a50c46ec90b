#pragma once
// The canvases of the floating hints, one per scene (the story task's hint action is performed
// beside it, by `mg::TaskTextHintPerformer`). The cameras given before the panel exists are kept
// and applied when it is created.

#include <string>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"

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
    std::string mergeMetaName_, overlayName_, uiName_;
};

}  // namespace quorbel::qarn::tutorial
