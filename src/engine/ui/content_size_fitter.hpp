#pragma once
// Sizes its node's rectangle to what it shows: a label to its text, an image to its sprite,
// a layout group to its children (the same as the group's own fitting). It runs during the
// canvas's layout, before the node's children are placed.

#include "engine/scene/component.hpp"

namespace eng {

class Props;
class RectTransform;

class ContentSizeFitter : public Component {
public:
    bool fitWidth = false, fitHeight = true;

    void fit(RectTransform& self) const;
    void load(const eng::Props& props) override;
};

}  // namespace eng
