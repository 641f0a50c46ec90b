#pragma once
// The windows cut into the tutorial's dimmed screen around the board cells a finger points at:
// one per placed hint (each a TutorialCutoutMaskMerge), kept until the step ends. The newest window
// is the one left open, with a frame, and the step's message moves beside it. A map step that dims the screen gets a
// window, framed alike, around the interface element it lights.

#include <glm/vec2.hpp>

#include <string>
#include <vector>

#include <optional>

#include "engine/core/handle.hpp"
#include "engine/fwd.hpp"
#include "engine/render/draw_target.hpp"
#include "engine/scene/component.hpp"
#include "engine/signals/signal.hpp"
#include "state/records/board.hpp"

namespace eng {
class CutoutMask;
}  // namespace eng

namespace quorbel::qarn::tutorial {

class TutorialCutoutMasksController : public eng::Component {
public:
    using FCV = db::orm::FieldCellView;

    std::string mergeMaskTemplate = "tutorial/cutout_mask";
    std::string step_05_merge_tapGenerator = "step_05_merge_tapGenerator";
    std::string step_23_merge_meetBubble = "step_23_merge_meetBubble";
    std::string bigGeneratorChip = "workplace_04";
    /// Around an interface element, whose label may stand outside its rectangle.
    float elementPadding = 40;

    void CreateTapMask(const FCV& cell);
    /// A window over the cells from `first` to `second` (board columns and rows, inclusive).
    void CreateMergeMask(glm::ivec2 first, glm::ivec2 second);
    /// A window around an interface element on screen (the message stays where it is).
    void CreateElementMask(eng::Node& element);
    void HideOverlay();
    /// The windows made since the last step end.
    std::size_t maskCount() const;
    /// The window left open now, in world units (screen pixels), if any.
    std::optional<eng::Rect> openWindow() const;

    void load(const eng::Props& props) override;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void destroyMasks();
    void onElementHighlight(bool enabled, const std::string& id);
    eng::Node& newMask();
    void addMask(eng::Node& mask);

    eng::Handle<eng::Node> maskTransform, overlayGO;
    eng::Handle<eng::CutoutMask> cut_;
    std::vector<eng::Handle<eng::Node>> masks_;
    std::string masksPath_ = "Masks", overlayPath_ = "Overlay";
    std::vector<eng::Connection> conns_;
};

}  // namespace quorbel::qarn::tutorial
