#pragma once
// The tutorial's dimmed screen. A step that asks for it dims the screen it belongs to (board or
// map) once meta actions are done; switching screens shows or hides it accordingly, and every
// step end, like switching the tutorial off, takes it away. It also makes the steps' character
// messages from their templates.

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"

namespace quorbel::qarn::tutorial {

struct TutorialStepConfig;

class TutorialHighlightOverlayController : public eng::Component {
public:
    bool showIsPendingOnMerge = false;
    bool showIsPendingOnMeta = false;

    bool overlayShown() const;

    void load(const eng::Props& props) override;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    static eng::Task<> placeOverlay(eng::Handle<TutorialHighlightOverlayController> self,
                                    const TutorialStepConfig* config);
    void evaluate();
    void hide();

    eng::Handle<eng::Node> overlayImageGO;
    std::string overlayPath_ = "Overlay";
    std::string fingersPath_ = "Fingers";
    std::vector<eng::Connection> conns_;
};

}  // namespace quorbel::qarn::tutorial
