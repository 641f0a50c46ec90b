#include "engine/ui/cutout_mask.hpp"

#include "engine/scene/node.hpp"
#include "engine/scene/props.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scaling_picture.hpp"

namespace eng {

std::optional<Rect> CutoutMask::holeWorld() const {
    if (!target && !targetName_.empty()) {
        auto& self = const_cast<CutoutMask&>(*this);
        self.target = world().root().findTail(targetName_);
    }
    Node* t = target.get();
    if (!t || !t->activeInHierarchy()) return std::nullopt;
    // A target held back unseen while its first picture is made (a popup about to grow in)
    // covers nothing yet: what is around it is drawn over it too.
    if (const auto* picture = t->component<ScalingPicture>(); picture && picture->enabled() && !picture->shown())
        return std::nullopt;
    auto* rt = t->component<RectTransform>();
    if (!rt) return std::nullopt;
    Rect r = rt->worldRect();
    const glm::vec2 grow = glm::abs(node().worldScale()) * padding;
    r.min -= grow;
    r.max += grow;
    return r;
}

void CutoutMask::load(const eng::Props& props) {
    targetName_ = props.get("target", targetName_);
    padding = props.get("padding", padding);
}

}  // namespace eng
